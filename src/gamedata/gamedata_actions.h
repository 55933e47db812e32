#pragma once

namespace Taviolo {

/// The game data lookups were rebuilt, for a new version or for other variants. Whatever was derived from
/// them is out of date.
struct DGamedataDomainLoadedAction {};

}  // namespace Taviolo

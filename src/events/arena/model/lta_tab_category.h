#pragma once

namespace Taviolo {

/// What an arena's tab popup shows: one of its three boards, or its units.
enum class LtaTabCategory { Global, Club, Contest, Units };

}  // namespace Taviolo

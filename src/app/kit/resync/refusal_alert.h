#pragma once

#include <cstdint>

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

/// Flashes why the server refused a call that the player tapped: its word for the code, or the code itself
/// where it has none. A call that had no answer says nothing here: its screen reads the record again
/// instead. Says whether it showed anything.
bool AlertRefusal(Tessark::DispatchSystem& dispatch, Tessark::LocalizationManager& lm, int64_t code);

}  // namespace Taviolo

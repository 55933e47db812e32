#pragma once

#include <cstdint>
#include <string>

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

/// Flashes why the server refused a call that the player tapped: its word for the code, or the code itself
/// where it has none. A call that had no answer says nothing here: its screen reads the record again
/// instead. Says whether it showed anything.
bool AlertRefusal(Tessark::DispatchSystem& dispatch, Tessark::LocalizationManager& lm, int64_t code);

/// Flashes that a call failed whose screen has nothing to read again, as a load that a popup needs: the
/// server's word for a refusal that has one of its own, and otherwise, for a generic refusal or no answer at
/// all, the text of `fallbackKey`, the screen's words for what could not be had.
void AlertFailure(Tessark::DispatchSystem& dispatch, Tessark::LocalizationManager& lm, int64_t code,
                  const std::string& fallbackKey);

}  // namespace Taviolo

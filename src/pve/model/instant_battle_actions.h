#pragma once

namespace Taviolo {

/// The instant battle popups have shown what their battles won; screens that list item counts refresh.
struct DInstantBattleRewardsShownAction {};

}  // namespace Taviolo

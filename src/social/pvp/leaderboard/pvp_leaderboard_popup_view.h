#pragma once

#include <optional>

#include "framework/tabs/tab.h"
#include "framework/tabs/tab_group.h"
#include "proto/serverproto.h"
#include "social/pvp/leaderboard/player_leaderboard_view.h"

namespace Taviolo {

/// The arena's ladder, with its global and local tabs and a heading for each.
class PvpLeaderboardPopupView final : public APlayerLeaderboardView {
public:
    VIEW_FIELDS(APlayerLeaderboardView) {
        SERIALIZED(Ref<Tab>, GlobalTab);
        SERIALIZED(Ref<Tab>, LocalTab);
        SERIALIZED(Ref<UI::TabGroup>, TabGroup);
        SERIALIZED(Ref<SceneObject>, TabGroupInputBlocker);
        SERIALIZED(Ref<Label>, HeadingLabel);
    };

    /// Selects the first tab.
    void Initialize();
    void IgnoreTabInput(bool ignore);
    void SetLeaderboardType(Serverproto::PlayerLeaderboardType type);
    /// None hides the countdown.
    void SetWeekEndEta(std::optional<DateTime> weekEnd) { SetPayoutEta(weekEnd); }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
};

}  // namespace Taviolo

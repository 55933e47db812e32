#pragma once

#include "social/pvp/leaderboard/player_leaderboard_view.h"

namespace Taviolo {

/// The hill's ladder: its rows carry their rank icons.
class KothLeaderboardView final : public APlayerLeaderboardView {
public:
    VIEW_FIELDS(APlayerLeaderboardView) {};

private:
    void DecorateRow(const Ref<PlayerListItem>& row, int index) override;
};

}  // namespace Taviolo

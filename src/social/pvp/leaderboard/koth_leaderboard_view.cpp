/*
 * Adds a rank icon to each row of the shared leaderboard view.
 */
#include "social/pvp/leaderboard/koth_leaderboard_view.h"

#include "home/widgets/player_list_item.h"

namespace Taviolo {

REGISTER_VIEW(KothLeaderboardView);

void KothLeaderboardView::DecorateRow(const Ref<PlayerListItem>& row, int index) {
    // The index counts from 0 and ranks from 1, so row 0 gets rank 1.
    row->ShowRankIcon(true);
    row->ConfigureRankIcon(index + 1);
}

}  // namespace Taviolo

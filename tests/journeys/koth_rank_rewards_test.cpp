// The hill's daily rewards per band of leaderboard places, as the hill's lobby opens them.

#include "engine/core/lists.h"
#include "engine/ui/button.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "player/widgets/inventory_item_list_item.h"
#include "social/pvp/rewards/koth_rank_rewards_controller.h"
#include "social/pvp/widgets/koth_rank_reward_list_item.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using Popup = KothRankRewardsController;

class KothRankRewards : public Journey {
protected:
    std::vector<Ref<KothRankRewardListItem>> Rows() const {
        const auto list = Cast<WrappedScrollRect>(Find("KothRankRewardsView.RewardsScrollRect"));
        std::vector<Ref<KothRankRewardListItem>> rows;
        for (int index = 0; index < list->DataCount(); ++index) {
            if (const auto row = Cast<KothRankRewardListItem>(list->GetItem(index))) {
                rows.push_back(row);
            }
        }
        return rows;
    }
};

TEST_F(KothRankRewards, ThePlayersBandIsMarkedAndTheLastBandReadsAsTheBottom) {
    // The hill opens at level 10.
    SetLevel(10);
    StartAtHome();
    OpenPopup<Popup>(New<Popup::Context>(4));
    WaitForView("KothRankRewardsView");
    Settle();
    EXPECT_THAT(Server().Calls(), testing::Contains("koth_rank_reward_preview"));
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]->Title(), "Place 1");
    EXPECT_EQ(rows[1]->Title(), "Places 2 to 5");
    // The last band is the rest of the paid places, down to its lowest one.
    EXPECT_EQ(rows[4]->Title(), "Top 500");
    const auto marked = Lists::Filter(rows, [](const auto& row) { return row->IsPlayerRank(); });
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked.front(), rows[1]);
    // The lowest band pays gold alone: one slot filled.
    EXPECT_EQ(std::ranges::count_if(rows[4]->RewardSlots(),
                                    [](const auto& slot) { return slot->GetSceneObject()->IsActiveSelf(); }),
              1);
    PhotographAtEveryShape("koth_rank_rewards");
}

// A band's row shows its rewards in full, as the rows of a leaderboard challenge's and an arena's bands do.
TEST_F(KothRankRewards, ABandsRowShowsItsRewardsInFull) {
    SetLevel(10);
    StartAtHome();
    OpenPopup<Popup>(New<Popup::Context>(4));
    WaitForView("KothRankRewardsView");
    Settle();
    const auto rows = Rows();
    ASSERT_GE(rows.size(), 2u);
    const std::string title = rows[1]->Title();
    Tap(rows[1]->GetComponentInChildren<Button>());
    WaitForView("ItemCountInfoPopupView");
    EXPECT_TRUE(Shows(title));
    EXPECT_TRUE(IsShowing("KothRankRewardsView"));
}

TEST_F(KothRankRewards, AFailedPreviewClosesThePopupUnseen) {
    StartAtHome();
    ExpectError("Failed to get koth rank reward previews");
    Server().Inject("koth_rank_reward_preview", Fault::Fail(Serverproto::Error));
    OpenPopup<Popup>(New<Popup::Context>(0));
    // The player is told why nothing opens.
    WaitForText(Localize("KOTH_RANK_REWARDS_ERROR"));
    Settle();
    EXPECT_FALSE(View("KothRankRewardsView"));
}

}  // namespace
}  // namespace Taviolo

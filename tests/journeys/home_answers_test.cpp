// What home's reply tells against what the screens it leads to then show: a sign or a countdown of home that
// its own screen, or the next day's home, contradicts.

#include <string>
#include <vector>

#include "engine/ui/text_graphic.h"
#include "framework/time/chronos.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/selector/campaign_selector_view.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

constexpr uint64_t VILLAIN = 10003;
constexpr int64_t DAY_S = 24 * 60 * 60;

class HomeAnswers : public BattleJourney {
protected:
    /// Home's Battle button, then the campaigns' card.
    void OpenTheCampaigns() {
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.GrandButton");
        WaitForState<CampaignSelectorGameState>();
        Settle();
    }

    /// The texts that the campaign's row of the list shows.
    std::vector<std::string> RowTexts(uint64_t campaignId) {
        for (const auto& row :
             FindAll<CampaignSelectorListItem>("CampaignSelectorView.CampaignScrollGroup")) {
            if (!row->Campaign() || row->Campaign()->Campaign->Id() != campaignId) {
                continue;
            }
            std::vector<std::string> texts;
            for (const Ref<TextGraphic>& label : row->GetComponentsInChildren<TextGraphic>()) {
                if (label->IsEnabled() && label->GetSceneObject()->IsActiveInHierarchy() &&
                    !label->Text().empty()) {
                    texts.push_back(label->Text());
                }
            }
            return texts;
        }
        ADD_FAILURE() << "the campaign is not listed";
        return {};
    }
};

// The villain campaign is held until the day it is first offered is over, and its row counts down to that.
// Once that day has ended, home's next reply holds it no longer: the countdown does not start again at a
// day's length.
TEST_F(HomeAnswers, ACampaignHeldUntilTheDayIsOverOpensOnceThatDayHasEnded) {
    StartAtHome();
    OpenTheCampaigns();
    ASSERT_THAT(RowTexts(VILLAIN), Contains(Localize("CAMPAIGN_UNLOCKS_IN")));

    const DateTime opens =
        Chronos::FromServerTimestampS((Chronos::SyncedRealTimeUtc().ToUnixSeconds() / DAY_S + 1) * DAY_S);
    Skip(opens - Chronos::SyncedRealTimeUtc() + TimeSpan::FromHours(1));
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    // The new day's login reward comes first.
    if (View("DailyLoginAndRewardTabView")) {
        PressBack();
        WaitUntilGone("DailyLoginAndRewardTabView");
    }
    OpenTheCampaigns();
    EXPECT_THAT(RowTexts(VILLAIN), Not(Contains(Localize("CAMPAIGN_UNLOCKS_IN"))));
    EXPECT_THAT(RowTexts(VILLAIN), Contains(Localize("CAMPAIGN_LOCKED_MORE_INFO")));
}

}  // namespace
}  // namespace Taviolo

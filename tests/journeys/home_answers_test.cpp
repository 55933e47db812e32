// What home's reply tells against what the screens it leads to then show: a sign or a countdown of home that
// its own screen, or the next day's home, contradicts.

#include <string>
#include <vector>

#include "engine/ui/text_graphic.h"
#include "framework/time/chronos.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/model/campaign_model.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/selector/campaign_selector_view.h"
#include "sandbox/pve/campaign_content.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

constexpr uint64_t HERO = 10001;
constexpr uint64_t VILLAIN = 10003;
/// The level from which the villains' campaign is open, once the heroes' road is behind the player.
constexpr int VILLAINS_LEVEL = 12;
constexpr int64_t DAY_S = 24 * 60 * 60;

class HomeAnswers : public BattleJourney {
protected:
    /// Home's Battle button, then the campaigns' card.
    void OpenTheCampaigns() { OpenCampaignsFromHome(); }

    /// The day after the one that home first answered on, an hour into it, and home again from another
    /// screen.
    void ComeHomeTheNextDay() {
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
    }

    Ref<CampaignSelectorListItem> Row(uint64_t campaignId) {
        for (const auto& row :
             FindAll<CampaignSelectorListItem>("CampaignSelectorView.CampaignScrollGroup")) {
            if (row->Campaign() && row->Campaign()->Campaign->Id() == campaignId) {
                return row;
            }
        }
        ADD_FAILURE() << "the campaign is not listed";
        return nullptr;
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

    ComeHomeTheNextDay();
    OpenTheCampaigns();
    EXPECT_THAT(RowTexts(VILLAIN), Not(Contains(Localize("CAMPAIGN_UNLOCKS_IN"))));
    EXPECT_THAT(RowTexts(VILLAIN), Contains(Localize("CAMPAIGN_LOCKED_MORE_INFO")));
}

// The list of campaigns marks those whose battles pay bonus loot, as home's battle choice names them; a
// campaign whose battles pay it, once open, is marked as well, and one that is marked pays it.
TEST_F(HomeAnswers, EveryCampaignWhoseBattlesPayBonusLootIsMarkedSoInTheList) {
    SetLevel(VILLAINS_LEVEL);
    Server().Edit([](Sandbox::World& world) {
        RaiseToWinning(world);
        for (const serverproto::CampaignIdentifier& battle : Sandbox::BattlesToWin(world, HERO, 100)) {
            Sandbox::WinOutright(world, battle, 3);
        }
    });
    StartAtHome();
    OpenTheCampaigns();
    ComeHomeTheNextDay();
    OpenTheCampaigns();
    ASSERT_THAT(RowTexts(VILLAIN), Not(Contains(Localize("CAMPAIGN_LOCKED_MORE_INFO"))));
    const bool marked = Row(VILLAIN)->Campaign()->HasBonus();
    EXPECT_TRUE(Row(HERO)->Campaign()->HasBonus());

    Tap(Row(VILLAIN));
    WaitForState<CampaignGameState>();
    // The first visit brings the campaign's introduction, which opens on its first battle once closed.
    WaitForView("CampaignInfoPopupView");
    Tap("CampaignInfoPopupView.CloseHandlers[0]");
    WaitUntilGone("CampaignInfoPopupView");
    Settle();
    const Ref<CampaignWorld> world = CampaignWorldShown();
    ASSERT_TRUE(world);
    const auto tile = world->FindMarker({VILLAIN, 0, 0, 0})->BattleTile();
    ASSERT_TRUE(tile);
    const Ref<Transform> label = tile->GetTransform()->FindDescendant("_bonusLootContainer");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetSceneObject()->IsActiveInHierarchy(), marked)
        << "the list " << (marked ? "marks" : "does not mark") << " the campaign's bonus loot";
}

}  // namespace
}  // namespace Taviolo

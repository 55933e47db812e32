// The season pass: its frame and level track, bought levels, the information popup and the upgrade preview.

#include <gmock/gmock.h>

#include "events/season_pass/screen/passport_season_game_state.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/inventory.h"
#include "store/screen/store_game_state.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

constexpr uint64_t SEASON_POINTS = 41;
constexpr uint64_t GEMS = 2;

class SeasonPass : public Journey {
protected:
    /// A player past the level that opens the season pass, with `xp` season points.
    void StartWithPoints(int64_t xp, int level = 8) {
        SetLevel(level);
        Give(SEASON_POINTS, xp);
        StartAtHome();
    }

    void OpenFromHome() {
        Tap("HomeView.PassportActivityButton");
        WaitForState<PassportSeasonGameState>();
        WaitForView("PassportSeasonLevelsView");
    }

    int64_t Count(uint64_t itemId) { return Get<PlayerDomainController>()->GetItemCount(itemId); }
};

TEST_F(SeasonPass, TheTrackOpensFromHomeAtTheLevelReached) {
    StartWithPoints(350);
    OpenFromHome();
    EXPECT_EQ(Text("PassportSeasonTabView.SeasonNameLabel"), Localize("PASSPORT_SEASON_TIDES_NAME"));
    EXPECT_TRUE(Shows("Week 3"));
    EXPECT_TRUE(Shows("Level 4"));
    EXPECT_TRUE(Shows("50/100"));
    EXPECT_TRUE(IsShowing("PassportSeasonTabView.UpgradeToGoldButton"));
    PhotographAtEveryShape("season_pass_levels");
}

TEST_F(SeasonPass, BuyingALevelPaysGemsAndCelebratesTheNewLevel) {
    StartWithPoints(350);
    OpenFromHome();
    const int64_t gems = Count(GEMS);
    Server().ClearCalls();
    TapText("Buy");
    Settle();
    EXPECT_THAT(Server().Calls(), Not(Contains("buy_passport_season_level")));
    TapText(Localize("BUTTON_CONFIRM"));
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("buy_passport_season_level"));
    EXPECT_EQ(Count(SEASON_POINTS), 450);
    EXPECT_EQ(Count(GEMS), gems - 100);
}

TEST_F(SeasonPass, ABoughtLevelBringsItsRewardsInTheLevelUpPopup) {
    StartWithPoints(350);
    OpenFromHome();
    TapText("Buy");
    TapText(Localize("BUTTON_CONFIRM"));
    WaitForView("PassportSeasonLevelUpView");
    EXPECT_EQ(Text("PassportSeasonLevelUpView.LevelLabel"), "Level 5");
    EXPECT_TRUE(IsShowing("PassportSeasonLevelUpView.MissingGoldRewardsParent"));
    EXPECT_FALSE(Get<PlayerDomainController>()->PendingPassportSeasonLevelUp());
    PhotographAtEveryShape("season_pass_level_up");
    Tap("PassportSeasonLevelUpView.GoldUpgradeButton");
    WaitForState<StoreGameState>();
}

TEST_F(SeasonPass, SeveralGoldRewardsOpenTheirOwnPopup) {
    StartWithPoints(350);
    OpenFromHome();
    Tap("PassportSeasonLevelsView.LevelsScrollRect/PassportSeasonLevelListItem[3]._premiumReward.Button");
    WaitForView("PassportSeasonLevelMultiRewardView");
    EXPECT_EQ(Text("PassportSeasonLevelMultiRewardView.CannotBuyLevelLabel"),
              Localize("PASSPORT_SEASON_MULTIREWARD_EARNED_TIER_NOT_PREMIUM"));
    PhotographAtEveryShape("season_pass_multi_reward");
}

TEST_F(SeasonPass, TheInformationAndTheGoldPreviewLeadToTheStore) {
    StartWithPoints(350);
    OpenFromHome();
    Tap("PassportSeasonTabView.InfoButton");
    WaitForView("PassportSeasonInfoView");
    PhotographAtEveryShape("season_pass_info");
    PressBack();
    WaitUntilGone("PassportSeasonInfoView");
    Tap("PassportSeasonTabView.UpgradeToGoldButton");
    WaitForView("PassportSeasonUpgradePreviewView");
    PhotographAtEveryShape("season_pass_gold_preview");
    Tap("PassportSeasonUpgradePreviewView.PurchaseButton");
    WaitForState<StoreGameState>();
}

TEST_F(SeasonPass, AFailedPurchaseLeavesTheTrackAsItWas) {
    StartWithPoints(350);
    OpenFromHome();
    Server().Inject("buy_passport_season_level", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Failed to purchase passport season level");
    TapText("Buy");
    TapText(Localize("BUTTON_CONFIRM"));
    Settle();
    EXPECT_TRUE(IsIn<PassportSeasonGameState>());
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_EQ(Count(SEASON_POINTS), 350);
    EXPECT_TRUE(Shows("50/100"));
}

}  // namespace
}  // namespace Taviolo

// Dialogs that hold the game up, raised where the game opens popups by itself: the level-up after the first
// victory, the name question after it, and the daily rewards that home opens on entry. Whichever of the two
// comes first, the dialog stands on top of the popup and its button takes the player's tap.

#include <string>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/services/splash_screen.h"
#include "engine/core/lists.h"
#include "engine/scene/scene_object.h"
#include "home/screen/home_game_state.h"
#include "support/battle_journey.h"
#include "support/engine/ui_driver.h"
#include "support/holding_dialogs.h"

namespace Taviolo {
namespace {

constexpr const char* HELD_BUTTON = "SystemDialogView.ButtonOne";

class HeldPopups : public BattleJourney, public testing::WithParamInterface<std::string> {
protected:
    HoldingDialog Holding() const { return HoldingDialogNamed(GetParam()); }

    void WinTheFirstBattle() {
        Launch();
        Tap("TitleView.SkipIntroCinematicButton");
        TapText("Play as guest");
        WaitForText("Tap to continue");
        Wait(3);
        Tap("TitleView.TapToContinueButton");
        ASSERT_TRUE(WaitForTurn());
        FightToTheEnd();
    }

    void WaitForTheLevelUp() {
        WaitForView("PlayerLevelUpView");
        WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the level-up card");
    }

    /// The held dialog shows, stays on top of whatever popup was on its way, and its button takes a tap.
    void ExpectHeldOnTop(const std::string& where) {
        const HoldingDialog holding = Holding();
        WaitUntil([this] { return IsShowing(HELD_BUTTON); }, "the held dialog");
        // Long enough for a popup on its way to have opened over it, were it let.
        Wait(2);
        EXPECT_TRUE(Get<SystemDialogManager>()->IsShowing(holding.Id)) << where;
        EXPECT_TRUE(UiDriver::CanReach(Find(HELD_BUTTON))) << where << "\n" << DescribeScreen();
        if (holding.ClosesOnTap) {
            Tap(HELD_BUTTON);
            Settle();
            EXPECT_FALSE(Get<SystemDialogManager>()->IsShowing(holding.Id)) << where;
        }
    }
};

TEST_P(HeldPopups, ADialogRaisedOverTheLevelUpStandsOnTopOfIt) {
    WinTheFirstBattle();
    WaitForTheLevelUp();
    Holding().Raise(*Get<DispatchSystem>());
    ExpectHeldOnTop("over the level-up");
}

TEST_P(HeldPopups, ADialogRaisedAsTheVictoryEndsIsNotCoveredByTheLevelUp) {
    WinTheFirstBattle();
    Holding().Raise(*Get<DispatchSystem>());
    ExpectHeldOnTop("before the level-up");
}

TEST_P(HeldPopups, ADialogRaisedOverTheNameQuestionStandsOnTopOfIt) {
    WinTheFirstBattle();
    WaitForTheLevelUp();
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    WaitUntilGone("PlayerLevelUpView");
    Tap("BattleVictoryView.ContinueButton");
    WaitUntil([this] { return IsShowing("AgeGateNameView.AcceptButton"); }, "the name question");
    Holding().Raise(*Get<DispatchSystem>());
    ExpectHeldOnTop("over the name question");
}

TEST_P(HeldPopups, ADialogRaisedAsHomeLoadsIsNotCoveredByTheDailyRewards) {
    LeaveTodaysLoginsOpen();
    BecomeReturningPlayer();
    Launch();
    SplashScreen::Instance()->GetSceneObject()->Destroy();
    WaitForState<HomeGameState>();
    Holding().Raise(*Get<DispatchSystem>());
    ExpectHeldOnTop("before home's daily rewards");
}

TEST_P(HeldPopups, ADialogRaisedOverHomesDailyRewardsStandsOnTopOfThem) {
    LeaveTodaysLoginsOpen();
    BecomeReturningPlayer();
    Launch();
    SplashScreen::Instance()->GetSceneObject()->Destroy();
    WaitUntil([&] { return IsShowing("DailyLoginAndRewardTabView"); }, "the daily rewards");
    Holding().Raise(*Get<DispatchSystem>());
    ExpectHeldOnTop("over home's daily rewards");
}

// A lost connection's retry takes its dialog away, and the level-up that opened under it is still the
// player's to close: neither hides nor loses the other.
TEST_F(HeldPopups, TheLevelUpOpenedUnderALostConnectionIsClosedAfterTheRetry) {
    WinTheFirstBattle();
    HoldingDialogNamed("ConnectionLost").Raise(*Get<DispatchSystem>());
    WaitUntil([this] { return IsShowing(HELD_BUTTON); }, "the lost connection");
    WaitForView("PlayerLevelUpView");
    Wait(2);
    EXPECT_TRUE(UiDriver::CanReach(Find(HELD_BUTTON))) << DescribeScreen();
    Tap(HELD_BUTTON);
    WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the level-up card");
    Tap("PlayerLevelUpView.CloseHandlers[0]");
    WaitUntilGone("PlayerLevelUpView");
    Tap("BattleVictoryView.ContinueButton");
    WaitUntil([this] { return IsShowing("AgeGateNameView.AcceptButton"); }, "the name question");
}

INSTANTIATE_TEST_SUITE_P(Dialogs, HeldPopups,
                         testing::ValuesIn(Lists::Transform(
                             HoldingDialogs(), [](const HoldingDialog& dialog) { return dialog.Name; })),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace Taviolo

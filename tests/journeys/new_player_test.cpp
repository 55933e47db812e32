// A new player's first hours, from a new device: no dead end, no silent button, no screen that hides what it
// gives.

#include "app/kit/dialogs/system_dialog_manager.h"
#include "engine/scene/runtime.h"
#include "support/battle_journey.h"

namespace Taviolo {

class HomeGameState;

namespace {

using namespace testing;

class NewPlayer : public BattleJourney {
protected:
    /// Plays the first start as a new player does: past the intro as a guest, through the first battle and
    /// the age gate to home.
    void StartAsNewPlayer() {
        Launch();
        Tap("TitleView.SkipIntroCinematicButton");
        TapText("Play as guest");
        WaitForText("Tap to continue");
        Tap("TitleView.TapToContinueButton");
        ASSERT_TRUE(WaitForTurn());
        FightToTheEnd();
        WaitForView("PlayerLevelUpView");
        Tap("PlayerLevelUpView.CloseHandlers[0]");
        Tap("BattleVictoryView.ContinueButton");
        Tap("AgeGateNameView.AcceptButton");
        WaitForHome();
        // The day's login rewards come first; they stay for later.
        WaitForView("DailyLoginAndRewardTabView");
        PressBack();
        WaitUntilGone("DailyLoginAndRewardTabView");
    }

    bool IsDialogShowing() const { return Get<SystemDialogManager>()->IsAnyDialogShowing(); }
};

TEST_F(NewPlayer, EscapeAtHomeAsksWhetherToQuitAndDoesNothingElse) {
    StartAsNewPlayer();
    PressBack();
    WaitForText("Quit the game?");
    PhotographAtEveryShape("new_player_quit_dialog");
    EXPECT_FALSE(Runtime::IsQuitting());
    // A second Escape closes the question; the game goes on at home, drawing.
    PressBack();
    WaitUntil([&] { return !IsDialogShowing(); }, "the question to close");
    EXPECT_FALSE(Runtime::IsQuitting());
    EXPECT_TRUE(IsIn<HomeGameState>());

    PressBack();
    TapText("Keep Playing");
    EXPECT_FALSE(IsDialogShowing());
    EXPECT_FALSE(Runtime::IsQuitting());

    PressBack();
    TapText("Quit");
    EXPECT_TRUE(Runtime::IsQuitting());
}

}  // namespace
}  // namespace Taviolo

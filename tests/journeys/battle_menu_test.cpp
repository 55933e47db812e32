// The battle's menu and its quit, in a battle that goes on behind it.

#include "battle/services/battle.h"
#include "support/action_log.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

class BattleMenu : public BattleJourney {};

TEST_F(BattleMenu, AQuitConfirmedAfterTheBattleHasEndedChangesNothing) {
    // A battle on the server does not stand still for the menu.
    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    Tap("BattleAutoBattleView.PlayToggle");
    Tap("BattleAutoBattleView.MenuButton");
    Tap("BattleMenuView.QuitButton");
    WaitForView("DialogView");

    const auto ended = Watch<DBattleEndedAction>();
    PlayUntil([&] { return !ended->All<DBattleEndedAction>().empty(); });
    ASSERT_TRUE(ended->All<DBattleEndedAction>().front().Victory);
    // The question is still up; its confirm, where cancel usually stands, comes too late.
    ASSERT_TRUE(IsShowing("DialogView.CancelButton"));
    Tap("DialogView.CancelButton");
    EXPECT_FALSE(IsShowing("LoadingScrimView")) << "Nothing is left to quit";
    WaitForTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

}  // namespace
}  // namespace Taviolo

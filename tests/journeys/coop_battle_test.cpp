// A co-op battle on the battle server, and what its end asks of the game server.

#include "battle/services/battle.h"
#include "battle/services/remote_battle_state_transition_controller.h"
#include "social/pvp/coop/coop_battle_game_state.h"
#include "support/battle_journey.h"

namespace Taviolo {

// Named here only as the template argument of IsIn, in the test of the late outcome.
class HomeGameState;

namespace {

using testing::Contains;

constexpr const char* VERSUS = "RemoteBattleStateTransitionView";
/// What the sandbox grants for a co-op victory.
constexpr int64_t VICTORY_GOLD = 300;

// Enters the battle straight through the transition controller, without matchmaking, so these
// tests cover only the battle and the handling of its end.
class CoopBattle : public BattleJourney {
protected:
    /// Matched with Wren, through the versus screen, as squad select enters it.
    void EnterCoopBattle() {
        // Two waves of one enemy each, marked remote. The ticket then fills the reply that a
        // search for a match would have returned.
        const Sandbox::BattleTicket ticket =
            ArrangeFight({.Waves = {{MUDLING}, {CINDERLING}}, .IsRemote = true});
        const auto reply = NewMessage<Serverproto::CoopFindMatchResponse>();
        ticket.WriteTo(*reply);
        // The versus screen is later searched for this name.
        reply->mutable_ally()->set_username("Wren");
        reply->mutable_ally()->set_club_name("Lantern Keepers");
        const auto context = New<CoopBattleGameState::TransitionContext>();
        context->FindMatchResponse = reply;
        context->BattleData = Setup();
        // The reply and the set-up are handed over twice: once to the transition itself, and once
        // in the context meant for CoopBattleGameState.
        Get<RemoteBattleStateTransitionController>()->EnterState<CoopBattleGameState>({*reply, Setup()},
                                                                                      context);
        WaitForView(VERSUS);
    }
};

TEST_F(CoopBattle, AWonBattleAsksForItsOutcomeAndShowsItsRewards) {
    EnterCoopBattle();
    Wait(1);
    PhotographAtEveryShape("coop_versus");
    EXPECT_THAT(Texts(VERSUS), Contains("Wren"));
    WaitForState<CoopBattleGameState>();
    WaitUntilGone(VERSUS);
    // Forgets the calls made so far, so that the result call found later must come from this
    // battle's end.
    Server().ClearCalls();

    // Both players set the pace together, and neither may walk away.
    ASSERT_TRUE(WaitForTurn());
    // The auto-battle view is still there, since its menu button is tapped next; just the speed
    // button is missing.
    EXPECT_FALSE(IsShowing("BattleAutoBattleView.SpeedButton"));
    Tap("BattleAutoBattleView.MenuButton");
    // The menu still opens in a co-op battle and can be resumed, but offers no way to quit.
    EXPECT_FALSE(IsShowing("BattleMenuView.QuitButton"));
    Tap("BattleMenuView.ResumeButton");

    FightToTheEnd();
    EXPECT_THAT(Server().Calls(), Contains("multiplayer_battle_result"));
    ASSERT_TRUE(View("BattleVictoryView"));
    // Contains compares whole texts, so the reward must read exactly "300"; a label such as "x300"
    // would not match.
    EXPECT_THAT(Texts("BattleVictoryView.RewardsScrollRect"), Contains(std::to_string(VICTORY_GOLD)));
    Tap("BattleVictoryView.ContinueButton");
    WaitForHome();
}

TEST_F(CoopBattle, AnOutcomeThatCannotBeFetchedLeavesTheBattleForHome) {
    EnterCoopBattle();
    WaitForState<CoopBattleGameState>();
    WaitUntilGone(VERSUS);
    Server().Inject("multiplayer_battle_result", Fault::Fail(Serverproto::NotFound));
    // The unary plus turns the enum value into an integer, so the expected message holds the
    // code's number.
    ExpectError(Format("Request battle results call failed, code: {0}", +Serverproto::NotFound));
    ExpectError("Failed to retrieve results for coop battle");

    FightToTheRefusedResult();
    // With no outcome there are no rewards to show, so the victory screen must not appear.
    EXPECT_FALSE(View("BattleVictoryView"));
    PhotographAtEveryShape("coop_results_lost");
    // Home is whole and answers taps.
    Tap("HomeView.BattleButton");
    // This view opening from a tap shows that nothing left over from the battle blocks home.
    WaitForView("HomeBattleSelectionView");
}

TEST_F(CoopBattle, AnOutcomeThatArrivesAfterTheBattleHasGoneLeadsNowhere) {
    EnterCoopBattle();
    WaitForState<CoopBattleGameState>();
    WaitUntilGone(VERSUS);
    // The player is already out of the battle when the answer comes, so it must neither move them
    // from home nor open the victory screen.
    LeaveWhileTheEndIsReported("multiplayer_battle_result", 5.0f);
    EXPECT_TRUE(IsIn<HomeGameState>());
    EXPECT_FALSE(View("BattleVictoryView"));
}

TEST_F(CoopBattle, AnEndThatIsNotTheBattleServersAsksNothingAndGoesHome) {
    // Both errors are announced before the battle starts: the first for the wrong battle type, the
    // second for the missing results that follow from it.
    ExpectError("Tried to handle the end of a remote battle, but battle was of type [LocalBattle]");
    ExpectError("Failed to retrieve results for coop battle");
    // IsRemote is left out while EndsAsCoop is set, so the co-op ending meets a LocalBattle.
    StartBattle({.Waves = {{MUDLING}}, .EndsAsCoop = true});
    Server().ClearCalls();
    FightToTheEnd();
    WaitForHome();
    // The calls were cleared just before the fight, so this covers the fight, its end and the way
    // home.
    EXPECT_THAT(Server().Calls(), testing::Not(Contains("multiplayer_battle_result")));
}

}  // namespace
}  // namespace Taviolo

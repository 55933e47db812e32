// The popup of the arena's search for an opponent: it only asks for a cancel, and closes when the squad
// screen reports how the search ended.

#include "app/kit/system_message_util.h"
#include "battle/model/squad_select_actions.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/ui/button.h"
#include "social/pvp/arena/matchmaking_popup_controller.h"
#include "social/pvp/arena/pvp_battle_game_state.h"
#include "social/pvp/services/pvp_lobby_controller.h"
#include "support/action_log.h"
#include "support/battle_invitations.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

using Popup = MatchmakingPopupController;
using Outcome = DSquadSelectMatchmakingAction::Type;

// The popup opens straight over home here, with no squad screen behind it, so the test itself has
// to send the outcome that the squad screen would report.
class Matchmaking : public Journey {
protected:
    void OpenSearch() {
        OpenPopup<Popup>(New<Popup::Context>(Localize("PVP_FINDING_MATCH")));
        WaitForView("MatchmakingPopupView");
    }

    // Counts each logged action of this type without looking at what it holds, so the number means
    // cancels only as long as the popup's view sends nothing else of the type.
    size_t CancelsAsked(const ActionLog<DMatchmakingPopupViewAction>& log) const {
        return log.All<DMatchmakingPopupViewAction>().size();
    }
};

TEST_F(Matchmaking, CancellingOnlyAsksAndTheSearchsEndClosesThePopup) {
    // Both ways a search can end without a match must close the popup, so each gets a full round
    // from home, and Quit at the end lets the next round start afresh.
    for (const Outcome outcome : {Outcome::MatchmakingFailed, Outcome::MatchmakingCanceled}) {
        StartAtHome();
        OpenSearch();
        EXPECT_EQ(Text("MatchmakingPopupView.Label"), "Looking for an opponent of your league…");
        PhotographAtEveryShape("matchmaking_popup");

        // Watched anew in each round, after the popup is up, so the counts below start from zero:
        // one after the button, two after the back key.
        const auto cancels = Watch<DMatchmakingPopupViewAction>();
        Tap("MatchmakingPopupView.CancelButton");
        EXPECT_EQ(CancelsAsked(*cancels), 1u);
        EXPECT_FALSE(Cast<Button>(Find("MatchmakingPopupView.CancelButton"))->Interactable());
        // The button can be pressed no more; the back key asks again, and the squad screen sends only one.
        PressBack();
        EXPECT_EQ(CancelsAsked(*cancels), 2u);
        // Gives a popup that wrongly closes on a cancel the time to go; checked at once, it might
        // still be standing.
        Settle();
        EXPECT_TRUE(View("MatchmakingPopupView"));

        Dispatch(DSquadSelectMatchmakingAction{outcome});
        WaitUntilGone("MatchmakingPopupView");
        Quit();
    }
}

TEST_F(Matchmaking, WithoutItsTextThePopupClosesAtOnce) {
    StartAtHome();
    // Announced before the popup opens, because opening it without a context is what logs the
    // error.
    ExpectError("Invalid context provided to MatchmakingPopupController");
    OpenPopup<Popup>(nullptr);
    Settle();
    EXPECT_FALSE(View("MatchmakingPopupView"));
}

/// The squad screen's part of the arena, over a lobby that shows nothing.
class BareLobby final : public PvpLobbyController {
public:
    // Completes within the call, so the caller's continuation runs at once; if it were dropped,
    // whatever waits for the lobby would never go on.
    void Initialize(Action completed) override { completed(); }
    void FinishFeatureInitialization(const Message<Serverproto::PvpLobbyResponse>&) override {}
    void TickUpdate() override {}
    void Shutdown() override {}
};

class ArenaSearch : public BattleJourney {
protected:
    void OpenArenaSquad() {
        SetLevel(30);
        // Bound while the game starts, so the replacement is in place before the squad screen is
        // entered.
        StartAtHome([](Container& game) { game.Bind<PvpLobbyController, BareLobby>(); });
        Enter<SquadSelectGameState>(New<SquadSelectGameState::PvpContext>());
        WaitForView("SquadSelectView");
        Wait(1);
    }
};

TEST_F(ArenaSearch, AFoundMatchLeadsThroughTheVersusScreenToARankedBattle) {
    OpenArenaSquad();
    // Has to listen before Battle is tapped, or the search's event could be missed.
    const auto analytics = WatchAnalytics();
    Tap("SquadSelectView.BattleButton");
    WaitUntil(
        [this] {
            // Being in the battle's state is not enough: either transition view may still cover
            // the screen.
            return IsIn<PvpBattleGameState>() && !View("BattleStateTransitionView") &&
                   !View("RemoteBattleStateTransitionView");
        },
        "the ranked battle");
    const auto request = Server().LastRequest<Serverproto::PvpFindMatchRequest>("pvp_find_match");
    EXPECT_EQ(request.squad_save().game_mode(), static_cast<int32_t>(Gamedata::GameMode::GAME_MODE_PVP));
    EXPECT_FALSE(request.units().empty());
    const auto& events = analytics->All<DKelvoSdkLogEventAction>();
    const auto found =
        std::ranges::find_if(events, [](const auto& event) { return event.St2 == "BATTLE_FIND"; });
    // Stops the test here, since the next lines dereference the iterator.
    ASSERT_NE(found, events.end());
    EXPECT_EQ(found->St3, "ARENA");
    // Searching backwards from position 0 can match only at the start: "match-7" gives 0, while
    // "rematch-7" gives npos.
    EXPECT_EQ(found->Data.at("MATCH_ID").As<std::string>().rfind("match-", 0), 0u);
    FightToTheEnd();
    WaitUntil(
        [this] {
            // Any of the three will do, as the test does not ask who wins.
            return View("PvpBattleResultsVictoryView") || View("PvpBattleResultsDefeatView") ||
                   View("PvpBattleResultsRankView");
        },
        "the ranked results");
}

TEST_F(ArenaSearch, AFailedSearchClosesThePopupAndSaysSo) {
    OpenArenaSquad();
    // Injected before the tap, so that the search's own request meets it.
    Server().Inject("pvp_find_match", Fault::Fail(Serverproto::Error));
    Tap("SquadSelectView.BattleButton");
    WaitForText(Localize("PVP_FAILED_TO_FIND_MATCH"));
    EXPECT_FALSE(View("MatchmakingPopupView"));
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
}

// A friend's invitation that comes while the arena looks for an opponent would lead into a second battle:
// it is declined as it comes, and the ranked battle starts alone. Once a search has failed, the next
// invitation shows again.
TEST_F(ArenaSearch, AnInvitationThatComesDuringTheSearchIsDeclinedUntilTheSearchFails) {
    OpenArenaSquad();
    BattleInvitations invitations(Server(), *Get<SystemMessageUtil>());
    constexpr const char* MESSAGE = "BattleInviteMessageView.AcceptButton";

    Server().Inject("pvp_find_match", Fault::Fail(Serverproto::Error));
    Tap("SquadSelectView.BattleButton");
    WaitForText(Localize("PVP_FAILED_TO_FIND_MATCH"));
    TapText(Localize("DIALOG_OK"));
    invitations.Send("friend-bramble", "Bramble");
    WaitForText("Bramble");
    // This invitation is left open on purpose: the next tap on Battle must decline it.
    EXPECT_TRUE(IsShowing(MESSAGE)) << "a failed search holds nothing off";

    // Forgets the first search's calls, so the counts at the end cover only what follows.
    Server().ClearCalls();
    // Holds the answer back for two seconds, which keeps the search open while the second
    // invitation arrives; the 0.3 s wait below falls well inside that.
    Server().Inject("pvp_find_match", Fault::Delay(TimeSpan::FromSeconds(2)));
    Tap("SquadSelectView.BattleButton");
    WaitForView("MatchmakingPopupView");
    EXPECT_FALSE(IsShowing(MESSAGE)) << "Battle declines the open invitation";
    invitations.Send("friend-sorrel", "Sorrel");
    Wait(0.3f);
    EXPECT_FALSE(IsShowing(MESSAGE));
    WaitUntil([this] { return IsIn<PvpBattleGameState>() && !View("RemoteBattleStateTransitionView"); },
              "the ranked battle");
    Settle();
    const std::vector<std::string> calls = Server().Calls();
    // One for Bramble's open invitation, declined by the tap on Battle, and one for Sorrel's,
    // declined during the search.
    EXPECT_EQ(std::ranges::count(calls, std::string("decline_match")), 2);
    EXPECT_EQ(std::ranges::count(calls, std::string("coop_accept_match")), 0);
    // The last decline names Sorrel, which shows that the later invitation was refused too, not
    // the first one twice.
    EXPECT_EQ(
        Server().LastRequest<Serverproto::DeclineMatchRequest>("decline_match").invite().sender_public_id(),
        "friend-sorrel");
}

}  // namespace
}  // namespace Taviolo

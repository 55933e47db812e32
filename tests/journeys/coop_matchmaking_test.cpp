// The co-op event's squad screen, reached from home: the search for a partner and the invitation of a
// friend or the club, each waiting in the matchmaking popup, and how each ends: in the battle, on a dialog,
// or with a toast.

#include "battle/model/squad_select_actions.h"
#include "battle/results/battle_results_game_state.h"
#include "journeys/coop_journey.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

/// The sample friends: the first answers every invitation, the second declines.
constexpr const char* WILLING_FRIEND = "Quillfeather";
constexpr const char* BUSY_FRIEND = "Bramblewick";

class CoopMatchmaking : public CoopJourney {
protected:
    /// The search answers with what the test gives, as the server does once it has stopped or matched.
    void AnswerSearchWith(Serverproto::CoopFindMatchResponse answer) {
        Server().Override<Serverproto::CoopFindMatchRequest, Serverproto::CoopFindMatchResponse>(
            "coop_find_match", [answer](Sandbox::World&, const auto&, auto& response) { response = answer; });
    }
};

TEST_F(CoopMatchmaking, AFoundPartnerFightsBesideThePlayerToTheEnd) {
    OpenCoopSquad();
    Server().Inject("coop_find_match", Fault::Delay(TimeSpan::FromSeconds(1.5)));
    Tap("SquadSelectView.BattleButton");
    WaitForView(POPUP);
    EXPECT_EQ(Text("MatchmakingPopupView.Label"), Localize("COOP_FINDING_MATCH"));
    PhotographAtEveryShape("coop_finding_match");

    WaitForView(VERSUS);
    EXPECT_THAT(Texts(VERSUS), Contains("Wren"));
    WaitForCoopBattle();
    const auto asked = Server().LastRequest<Serverproto::CoopFindMatchRequest>("coop_find_match");
    EXPECT_EQ(asked.event_id().event_content_id(), Sandbox::TWIN_LANTERNS_ID);
    EXPECT_EQ(asked.event_id().tier_index(), 0u);
    EXPECT_FALSE(asked.has_campaign_identifier());
    EXPECT_FALSE(asked.units().empty());
    EXPECT_EQ(asked.squad_save().game_mode(), static_cast<int32_t>(Gamedata::GameMode::GAME_MODE_EVENT));

    FightToTheEnd();
    EXPECT_THAT(Server().Calls(), Contains("multiplayer_battle_result"));
    WaitForView("BattleVictoryView");
    Tap("BattleVictoryView.ContinueButton");
    WaitUntil([this] { return !IsIn<CoopBattleGameState>() && !IsIn<BattleResultsGameState>(); },
              "the way out");
}

// A co-op battle uses one of the event's battles of the day, though neither the match nor the battle's result
// tells the event's status: the server tells it beside the match, so that after the day's last battle the
// event's tiers say so and send the player to no search, which the server would refuse.
TEST_F(CoopMatchmaking, AfterTheDaysLastBattleTheTiersOfferNoMore) {
    Server().Edit([](Sandbox::World& world) {
        Sandbox::StatusOf(world, *Sandbox::FindEvent(world, Sandbox::TWIN_LANTERNS_ID))
            .set_battles_remaining(1);
    });
    OpenCoopSquad();
    Tap("SquadSelectView.BattleButton");
    WaitForCoopBattle();
    FightToTheEnd();
    WaitForView("BattleVictoryView");
    Tap("BattleVictoryView.ContinueButton");
    WaitForHome();
    const std::string battle = OpenTheLanternsTiers(false);
    EXPECT_THAT(Texts("ScheduledEventView"), Contains("5 / 5")) << "the day's battles are all used";
    Server().ClearCalls();
    Tap(battle);
    Settle();
    EXPECT_FALSE(IsIn<SquadSelectGameState>());
    EXPECT_THAT(Server().Calls(), Not(Contains("coop_find_match")));
}

TEST_F(CoopMatchmaking, AFailedSearchClosesThePopupOnADialogAndKeepsTheSquad) {
    OpenCoopSquad();
    Server().Inject("coop_find_match", Fault::Fail(Serverproto::Error));
    Tap("SquadSelectView.BattleButton");
    WaitForText(Localize("COOP_FAILED_TO_FIND_MATCH"));
    PhotographAtEveryShape("coop_search_failed");
    EXPECT_FALSE(View(POPUP));
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
}

TEST_F(CoopMatchmaking, ACancelledSearchClosesThePopupWithAToast) {
    OpenCoopSquad();
    // The server stops the search that the player asked it to stop, and answers while the popup is up.
    Serverproto::CoopFindMatchResponse stopped;
    stopped.set_result(Serverproto::MATCHMAKER_RESULT_CANCELED);
    AnswerSearchWith(stopped);
    Server().Inject("coop_find_match", Fault::Delay(TimeSpan::FromSeconds(2)));
    Server().Inject("cancel_matchmaking", Fault::Delay(TimeSpan::FromSeconds(1)));
    Tap("SquadSelectView.BattleButton");
    WaitForView(POPUP);
    Server().ClearCalls();
    Tap("MatchmakingPopupView.CancelButton");
    PressBack();
    WaitForText(Localize("COOP_CANCELED_FIND_MATCH"));
    EXPECT_EQ(std::ranges::count(Server().Calls(), "cancel_matchmaking"), 1) << "one cancel for two asks";
    WaitUntilGone(POPUP);
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
    EXPECT_FALSE(View("DialogView"));
}

TEST_F(CoopMatchmaking, AMatchWhoseSetUpDoesNotParseIsAFailedSearch) {
    OpenCoopSquad();
    Serverproto::CoopFindMatchResponse garbled;
    garbled.set_result(Serverproto::MATCHMAKER_RESULT_SUCCESS);
    garbled.set_bootstrap_bytes("\xff\xff\xff\xff");
    AnswerSearchWith(garbled);
    ExpectError("no valid serverproto.BattleLib_Bootstrap");
    ExpectError("Failed to parse coop battledata");
    Tap("SquadSelectView.BattleButton");
    WaitForText(Localize("COOP_FAILED_TO_FIND_MATCH"));
    EXPECT_FALSE(View(POPUP));
    EXPECT_FALSE(IsIn<CoopBattleGameState>());
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
}

TEST_F(CoopMatchmaking, AnInvitedFriendWhoAnswersFightsBesideThePlayer) {
    OpenCoopSquad();
    PhotographAtEveryShape("coop_squad");
    OpenInvitePopup();
    PhotographAtEveryShape("coop_invite_popup");
    Server().Inject("coop_invite_to_match", Fault::Delay(TimeSpan::FromSeconds(1.5)));
    Tap(std::string(INVITE) + ".InviteFriendButton");
    WaitForView(POPUP);
    EXPECT_EQ(Text("MatchmakingPopupView.Label"), Localize("COOP_WAITING_FOR_FRIEND"));
    PhotographAtEveryShape("coop_waiting_for_friend");
    WaitForView(VERSUS);
    EXPECT_THAT(Texts(VERSUS), Contains(WILLING_FRIEND));
    WaitForCoopBattle();
    const auto asked = Server().LastRequest<Serverproto::CoopInviteToMatchRequest>("coop_invite_to_match");
    EXPECT_FALSE(asked.friend_id().empty());
    EXPECT_EQ(asked.event_id().event_content_id(), Sandbox::TWIN_LANTERNS_ID);
    EXPECT_FALSE(asked.units().empty());
    EXPECT_THAT(Server().Calls(), Not(Contains("coop_find_match")));
}

TEST_F(CoopMatchmaking, AFriendWhoDeclinesEndsTheWaitOnADialog) {
    OpenCoopSquad();
    OpenInvitePopup();
    TapText(BUSY_FRIEND);
    Tap(std::string(INVITE) + ".InviteFriendButton");
    WaitForText(Localize("COOP_INVITE_DECLINED_MATCH"));
    PhotographAtEveryShape("coop_invite_declined");
    EXPECT_FALSE(View(POPUP));
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
}

/// Friends that cannot be loaded are said so over the squad, which stays as it was; the next tap asks again.
TEST_F(CoopMatchmaking, FriendsThatCannotBeLoadedAreSaidSoAndTheNextTapAsksAgain) {
    OpenCoopSquad();
    Server().Inject("friends_list", Fault::Fail(Serverproto::Error));
    ExpectError("request friends failed");
    Tap("SquadSelectView.InviteFriendButton");
    WaitForText(Localize("COOP_INVITE_FRIENDS_LOAD_FAILED"));
    PhotographAtEveryShape("coop_invite_friends_failed", 1080, 0.1f);
    Settle();
    EXPECT_FALSE(View(INVITE));
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
    EXPECT_THAT(Server().Calls(), Not(Contains("coop_invite_to_match")));

    OpenInvitePopup();
    EXPECT_TRUE(IsShowing(std::string(INVITE) + ".InviteFriendButton"));
}

TEST_F(CoopMatchmaking, TheClubIsCalledWithNoFriendAndAClubmateAnswers) {
    Server().Edit([](Sandbox::World& world) {
        Serverproto::AutoJoinClubResponse joined;
        Sandbox::Answer(world, "autojoin_club", Serverproto::AutoJoinClubRequest(), joined);
    });
    OpenCoopSquad();
    OpenInvitePopup();
    Server().Inject("coop_invite_to_match", Fault::Delay(TimeSpan::FromSeconds(1.5)));
    Tap(std::string(INVITE) + ".InviteClubButton");
    WaitForView(POPUP);
    EXPECT_EQ(Text("MatchmakingPopupView.Label"), Localize("COOP_WAITING_FOR_CLUB"));
    WaitForCoopBattle();
    const auto asked = Server().LastRequest<Serverproto::CoopInviteToMatchRequest>("coop_invite_to_match");
    EXPECT_TRUE(asked.friend_id().empty());
}

TEST_F(CoopMatchmaking, OutsideAClubTheClubsCallFindsNobody) {
    OpenCoopSquad();
    OpenInvitePopup();
    // The popup offers the club only to a member; a call that reaches the server all the same finds nobody.
    EXPECT_FALSE(Cast<Button>(Find(std::string(INVITE) + ".InviteClubButton"))->Interactable());
    PressBack();
    WaitUntilGone(INVITE);
    Dispatch(DBattleSendInviteAction{DBattleSendInviteAction::Type::InviteFriend, ""});
    WaitForText(Localize("COOP_FAILED_TO_FIND_MATCH"));
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
}

}  // namespace
}  // namespace Taviolo

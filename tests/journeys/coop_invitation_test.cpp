// A friend's invitation to a co-op battle, pushed by the server while the player is about: the message shows
// over any screen, and its answer leads into the battle beside the friend or back to where the player was.

#include "battle/results/battle_results_game_state.h"
#include "battle/services/battle_invite_message_controller.h"
#include "engine/ui/selectable.h"
#include "journeys/coop_journey.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "sandbox/core/fault.h"
#include "support/battle_invitations.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

constexpr const char* MESSAGE = "BattleInviteMessageView";
/// The friend who is too busy when asked, and asks back a little later.
constexpr const char* BUSY_FRIEND = "Bramblewick";
/// A little longer than the busy friend takes.
constexpr float CALL_BACK_S = 11.0f;

class CoopInvitation : public CoopJourney {
protected:
    CoopInvitation() {
        // The squad that an accepted invitation brings along: the one the lanterns were last fought with,
        // since no screen keeps a squad for co-op battles in general.
        Server().Edit([](Sandbox::World& world) {
            Serverproto::PlayerSquadSelection& squad = *world.Player().add_squad_selections();
            squad.set_game_mode(static_cast<int32_t>(Gamedata::GameMode::GAME_MODE_EVENT));
            squad.set_slot(Sandbox::TWIN_LANTERNS_ID);
            for (const uint64_t unit : {1001, 1002, 1003}) {
                squad.add_unit_ids(unit);
            }
            squad.set_leader_unit_id(1001);
        });
    }

    /// The busy friend declines the player's invitation, and their own arrives a little later.
    void AskTheBusyFriend() {
        OpenCoopSquad();
        OpenInvitePopup();
        TapText(BUSY_FRIEND);
        Tap(std::string(INVITE) + ".InviteFriendButton");
        WaitForText(Localize("COOP_INVITE_DECLINED_MATCH"));
        TapText(Localize("DIALOG_OK"));
        Wait(CALL_BACK_S);
        WaitUntil([this] { return IsShowing(std::string(MESSAGE) + ".AcceptButton"); }, "the invitation");
    }
};

// A player without friends or a club sees both invitations greyed: a tap on either says why, and sends no
// invitation.
TEST_F(CoopInvitation, AGreyedInvitationSaysWhoIsLacking) {
    Server().Edit([](Sandbox::World& world) {
        world.Record<Serverproto::FriendsListResponse>("friends").clear_friends();
    });
    OpenCoopSquad();
    ASSERT_FALSE(PlayerExtensions::IsInAnyClub(Get<PlayerDomainController>()->Record()));
    OpenInvitePopup();
    for (const auto& [button, says] : {std::pair{".InviteFriendButton", "COOP_INVITE_FRIEND_NONE"},
                                       std::pair{".InviteClubButton", "COOP_INVITE_CLUB_NONE"}}) {
        SCOPED_TRACE(button);
        const std::string path = std::string(INVITE) + button;
        EXPECT_FALSE(Cast<Selectable>(Find(path))->IsInteractable());
        Tap(path);
        EXPECT_TRUE(Shows(Localize(says)));
        EXPECT_TRUE(IsShowing(INVITE));
    }
    EXPECT_THAT(Server().Calls(), Not(Contains("coop_invite_to_match")));
}

TEST_F(CoopInvitation, AnAcceptedInvitationLeadsIntoTheBattleBesideTheFriend) {
    AskTheBusyFriend();
    EXPECT_EQ(Text(std::string(MESSAGE) + ".SenderNameLabel"), BUSY_FRIEND);
    PhotographAtEveryShape("coop_invitation");
    Server().ClearCalls();
    Tap(std::string(MESSAGE) + ".AcceptButton");
    WaitForView(VERSUS);
    EXPECT_THAT(Texts(VERSUS), Contains(BUSY_FRIEND));
    WaitForCoopBattle();
    const auto accepted = Server().LastRequest<Serverproto::CoopAcceptMatchRequest>("coop_accept_match");
    EXPECT_EQ(accepted.invite().event_id().event_content_id(), Sandbox::TWIN_LANTERNS_ID);
    EXPECT_THAT(accepted.units(), testing::ElementsAre(1001, 1002, 1003));
    EXPECT_FALSE(IsShowing(MESSAGE));

    FightToTheEnd();
    EXPECT_THAT(Server().Calls(), Contains("multiplayer_battle_result"));
    WaitForView("BattleVictoryView");
    Tap("BattleVictoryView.ContinueButton");
    WaitUntil([this] { return !IsIn<CoopBattleGameState>() && !IsIn<BattleResultsGameState>(); },
              "the way out");
}

TEST_F(CoopInvitation, ADeclinedInvitationTellsTheFriendAndLeavesThePlayerWhereTheyWere) {
    AskTheBusyFriend();
    Server().ClearCalls();
    Tap(std::string(MESSAGE) + ".DeclineButton");
    WaitUntil([this] { return !IsShowing(MESSAGE); }, "the message gone");
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("decline_match"));
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
    EXPECT_EQ(Get<BattleInviteMessageController>()->PendingInvites().Count(), 0u);
}

// The server takes the decline but its answer never comes: the record is read again, the invitation is not
// offered again, and the next friend's invitation is accepted on the record as the server has it.
TEST_F(CoopInvitation, ADeclineWhoseAnswerIsLostIsNotOfferedAgainOnceTheRecordIsRead) {
    // A squad kept for co-op battles in general, which an invitation for no event brings along.
    Server().Edit([](Sandbox::World& world) {
        Serverproto::PlayerSquadSelection& squad = *world.Player().add_squad_selections();
        squad.set_game_mode(static_cast<int32_t>(Gamedata::GameMode::GAME_MODE_COOP));
        for (const uint64_t unit : {1001, 1002, 1003}) {
            squad.add_unit_ids(unit);
        }
        squad.set_leader_unit_id(1001);
    });
    AskTheBusyFriend();
    ExpectError("Failed to decline invite");
    LoseTheAnswer({.Call = "decline_match"}, [this] { Tap(std::string(MESSAGE) + ".DeclineButton"); });
    EXPECT_FALSE(IsShowing(MESSAGE));
    EXPECT_EQ(Get<BattleInviteMessageController>()->PendingInvites().Count(), 0u);
    EXPECT_TRUE(IsIn<SquadSelectGameState>());

    Server().ClearCalls();
    BattleInvitations(Server(), *Get<SystemMessageUtil>()).Send("friend-sorrel", "Sorrel");
    WaitUntil([this] { return IsShowing(std::string(MESSAGE) + ".AcceptButton"); }, "Sorrel's invitation");
    EXPECT_EQ(Text(std::string(MESSAGE) + ".SenderNameLabel"), "Sorrel");
    Tap(std::string(MESSAGE) + ".AcceptButton");
    WaitForCoopBattle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), std::string("coop_accept_match")), 1);
    EXPECT_EQ(Server()
                  .LastRequest<Serverproto::CoopAcceptMatchRequest>("coop_accept_match")
                  .invite()
                  .sender_public_id(),
              "friend-sorrel");
}

TEST_F(CoopInvitation, AnAcceptThatFindsTheBattleGoneStartsNothing) {
    AskTheBusyFriend();
    // The friend has given up by the time the answer arrives: the server names no battle.
    Server().Override<Serverproto::CoopAcceptMatchRequest, Serverproto::CoopFindMatchResponse>(
        "coop_accept_match", [](Sandbox::World&, const auto&, auto& response) {
            response.set_result(Serverproto::MATCHMAKER_RESULT_FAILED);
        });
    ExpectError("Failed to accept invite");
    Tap(std::string(MESSAGE) + ".AcceptButton");
    Settle();
    Wait(1);
    EXPECT_FALSE(IsIn<CoopBattleGameState>());
    EXPECT_FALSE(View(VERSUS));
    EXPECT_FALSE(View("LoadingScrimView"));
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
    // The squad screen still answers taps.
    Tap("SquadSelectView.InviteFriendButton");
    WaitForView(INVITE);
}

TEST_F(CoopInvitation, AnAcceptThatFailsLeavesThePlayerWhereTheyWere) {
    AskTheBusyFriend();
    Server().Inject("coop_accept_match", Fault::Fail(Serverproto::NotFound));
    ExpectError("Failed to accept invite");
    Tap(std::string(MESSAGE) + ".AcceptButton");
    Settle();
    EXPECT_FALSE(IsIn<CoopBattleGameState>());
    EXPECT_FALSE(View("LoadingScrimView"));
    EXPECT_FALSE(IsShowing(MESSAGE));
    EXPECT_TRUE(IsIn<SquadSelectGameState>());
}

// A friend's invitation is open when the player invites another, and its decline, which the invitation
// waits for, is answered late. Battle pressed meanwhile would set out a search beside the invitation: only
// the invitation goes out.
TEST_F(CoopInvitation, BattlePressedWhileTheInvitationsDeclineIsAnsweredSetsOutNoSearch) {
    AskTheBusyFriend();
    Server().ClearCalls();
    OpenInvitePopup();
    TapText(BUSY_FRIEND);
    Server().Inject("decline_match", Fault::Delay(TimeSpan::FromSeconds(2)));
    Tap(std::string(INVITE) + ".InviteFriendButton");
    WaitUntilGone(INVITE);
    Tap("SquadSelectView.BattleButton");
    WaitForCoopBattle();
    Settle();
    const auto calls = Server().Calls();
    EXPECT_EQ(std::ranges::count(calls, std::string("decline_match")), 1);
    EXPECT_EQ(std::ranges::count(calls, std::string("coop_invite_to_match")), 1);
    EXPECT_THAT(calls, Not(Contains("coop_find_match")));
}

// A second friend's invitation comes while the answer to the accept of the first is on its way: it would
// lead into a second battle, so it is not offered but declined, and the player goes into the first one.
TEST_F(CoopInvitation, AnInvitationThatComesWhileAnAcceptIsAnsweredIsDeclined) {
    AskTheBusyFriend();
    Server().ClearCalls();
    Server().Inject("coop_accept_match", Fault::Delay(TimeSpan::FromSeconds(2)));
    Tap(std::string(MESSAGE) + ".AcceptButton");
    Wait(0.3f);
    BattleInvitations(Server(), *Get<SystemMessageUtil>()).Send("friend-sorrel", "Sorrel");
    Wait(0.3f);
    EXPECT_FALSE(IsShowing(MESSAGE));
    WaitForCoopBattle();
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), std::string("coop_accept_match")), 1);
    EXPECT_EQ(
        Server().LastRequest<Serverproto::DeclineMatchRequest>("decline_match").invite().sender_public_id(),
        "friend-sorrel");
    EXPECT_EQ(Get<BattleInviteMessageController>()->PendingInvites().Count(), 0u);
    EXPECT_FALSE(IsShowing(MESSAGE));
}

// The server takes the accept of one friend's invitation but its answer never comes, and the player's record
// cannot be read again at first. The next friend's invitation then stays offered until the record is read:
// its Accept reads it first, and its Decline is sent.
TEST_F(CoopInvitation, AnInvitationAfterALostAcceptStaysOfferedUntilTheRecordIsRead) {
    /// A little longer than the client waits for an answer.
    constexpr float GIVE_UP_S = 61.0f;
    AskTheBusyFriend();
    Server().LoseNextChangeOf("coop_accept_match");
    Server().Inject("player", Fault::Fail(Serverproto::Error));
    ExpectError("Failed to accept invite");
    AllowErrors();
    Tap(std::string(MESSAGE) + ".AcceptButton");
    Wait(GIVE_UP_S);
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the scrim of the reading to go");
    Settle();
    ASSERT_EQ(Server().LostChanges(), 1u);
    Server().ClearCalls();
    BattleInvitations(Server(), *Get<SystemMessageUtil>()).Send("friend-sorrel", "Sorrel");
    WaitUntil([this] { return IsShowing(std::string(MESSAGE) + ".AcceptButton"); }, "Sorrel's invitation");
    Tap(std::string(MESSAGE) + ".AcceptButton");
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("player")) << "the record is read before an accept goes out";
    EXPECT_THAT(Server().Calls(), Not(Contains("coop_accept_match")));
    ASSERT_TRUE(IsShowing(std::string(MESSAGE) + ".DeclineButton")) << "the invitation is still offered";
    EXPECT_EQ(Text(std::string(MESSAGE) + ".SenderNameLabel"), "Sorrel");
    Tap(std::string(MESSAGE) + ".DeclineButton");
    WaitUntil([this] { return !IsShowing(MESSAGE); }, "the message gone");
    Settle();
    EXPECT_EQ(
        Server().LastRequest<Serverproto::DeclineMatchRequest>("decline_match").invite().sender_public_id(),
        "friend-sorrel");
    EXPECT_EQ(Get<BattleInviteMessageController>()->PendingInvites().Count(), 0u);
}

}  // namespace
}  // namespace Taviolo

// The app-wide drop-down of friendly challenges and what it keeps for the squad screen.

#include "social/pvp/services/social_pvp_battle_invite_message_controller.h"
#include "battle/squad/squad_select_game_state.h"
#include "framework/states/game_state_machine.h"
#include "home/screen/home_game_state.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using State = SquadSelectGameState;
using Sandbox::World;

// Starts at home with a challenge that the sandbox's second friend has already sent, so a push can
// name a challenge that the server knows. Tests that need no answer from the server make up their
// own ids.
class FriendlyChallengeMessages : public Journey {
protected:
    void SetUp() override {
        SetLevel(8);
        StartAtHome();
        Server().Edit([this](World& world) {
            // Only a reference into the world's record; the assignments below copy what the tests
            // need after the edit has ended.
            const auto& away = world.Record<Serverproto::FriendsListResponse>("friends").friends(1);
            _challenger = away.profile();
            _challengeId = away.socialpvpstats().activeinvitereceived();
        });
    }

    Ref<SocialPvpBattleInviteMessageController> Messages() const {
        return Get<SocialPvpBattleInviteMessageController>();
    }

    // Sends a status change the way the server would. The player is _challenger whatever the id,
    // so a made-up challenge still arrives with a name to show.
    void PushStatus(Serverproto::SocialPvpInviteActions status, const std::string& challengeId) {
        Serverproto::SocialPvpInviteStatusDynamicMessage push;
        push.set_challenge_id(challengeId);
        push.set_status(status);
        *push.mutable_player() = _challenger;
        Server().Push(Serverproto::SOCIAL_PVP_INVITE_STATUS_UPDATE_DYNAMIC_MESSAGE, push);
    }

    Serverproto::PlayerProfileSimple _challenger;
    std::string _challengeId;
};

// The test itself asks for nothing: starting the game at home must already have sent the request
// and changed the server's record.
TEST_F(FriendlyChallengeMessages, TheGameTellsTheServerThatThePlayerMayBeChallenged) {
    EXPECT_THAT(Server().Calls(), testing::Contains("update_player_availability"));
    EXPECT_EQ(Server().Player().availibility_status(), Serverproto::PLAYER_AVAILABLE);
}

TEST_F(FriendlyChallengeMessages, AnIncomingChallengeDropsDownAndItsAcceptOpensTheSquadScreen) {
    // Watching begins before the push, because the receipt of the invite is itself one of the
    // logged events.
    const auto log = Watch<DSocialPvpBattleKelvoSdkLogs>();
    PushStatus(Serverproto::CHALLENGE_INVITE, _challengeId);
    WaitUntil([this] { return IsShowing("SocialPvpBattleInviteMessageView.MessageObjectRoot"); },
              "the drop-down");
    EXPECT_EQ(Text("SocialPvpBattleInviteMessageView.MessageText"), _challenger.username());
    Wait(0.5f);
    PhotographAtEveryShape("friendly_invite_drop_down");
    // Stops the test on an empty log, where calling front() would be undefined behaviour.
    ASSERT_FALSE(log->All<DSocialPvpBattleKelvoSdkLogs>().empty());
    EXPECT_EQ(log->All<DSocialPvpBattleKelvoSdkLogs>().front().St2, "BATTLE_INVITE_RECIEVED");

    Tap("SocialPvpBattleInviteMessageView.AcceptChallenge");
    WaitForState<SquadSelectGameState>();
    WaitForView("SocialPvpLobbyView");
    const auto context =
        Cast<State::SocialPvpContext>(Get<GameStateMachine>()->Current()->GetCurrentContext());
    // The context was cast to the base type above; this tells an accepted challenge from one that
    // was sent or resumed. As an ASSERT it also keeps the next line from reading a context of the
    // wrong kind.
    ASSERT_TRUE(Is<State::SocialPvpChallengAcceptContext>(context));
    EXPECT_EQ(context->ChallengeId, _challengeId);
    // The last entry is read here, since the first one is the receipt checked above.
    EXPECT_EQ(log->All<DSocialPvpBattleKelvoSdkLogs>().back().Src,
              DSocialPvpBattleKelvoSdkLogs::Source::DROP_DOWN_MESSAGE);
}

// Two different challenges are pushed back to back, so the second has to line up behind the first.
TEST_F(FriendlyChallengeMessages, ADismissedChallengeClosesAtOnceAndTheNextOneFollows) {
    PushStatus(Serverproto::CHALLENGE_INVITE, _challengeId);
    PushStatus(Serverproto::CHALLENGE_INVITE, "challenge-later");
    WaitUntil([this] { return IsShowing("SocialPvpBattleInviteMessageView.MessageObjectRoot"); },
              "the drop-down");
    // Watching begins only once the drop-down is up, which leaves the dismissal as the event of
    // interest.
    const auto log = Watch<DSocialPvpBattleKelvoSdkLogs>();
    Tap("SocialPvpBattleInviteMessageView.DismissInviteMessage");
    // Read straight after the tap, with no wait between: the dismissal has to be logged at once
    // and not when the drop-down has finished closing.
    const auto logs = log->All<DSocialPvpBattleKelvoSdkLogs>();
    EXPECT_EQ(
        std::ranges::count_if(logs, [](const auto& entry) { return entry.St2 == "BATTLE_INVITE_IGNORED"; }),
        1);
    // Ignoring an invite is a local matter. The server gets no request, so the challenge is
    // neither rejected nor cancelled there.
    EXPECT_THAT(Server().Calls(), testing::Not(testing::Contains("modify_social_pvp_invite")));
    // The second waits for the first to finish, which the dismissal hurries; then it shows.
    WaitUntil([this] { return Messages()->AreQueuesEmpty(); }, "the second challenge");
    // Neither the dismissal nor the second challenge may move the player away from home.
    EXPECT_TRUE(IsIn<HomeGameState>());
}

// A network tells a push twice, or a withdrawal before the invite it withdraws: each challenge drops down
// once at most, a withdrawn one not at all, and a friend's coming online once.
TEST_F(FriendlyChallengeMessages, AChallengeToldTwiceOrAfterItsWithdrawalDropsDownOnceAtMost) {
    const auto showing = [this] { return IsShowing("SocialPvpBattleInviteMessageView.MessageObjectRoot"); };
    PushStatus(Serverproto::CHALLENGE_INVITE, _challengeId);
    PushStatus(Serverproto::CHALLENGE_INVITE, _challengeId);
    WaitUntil(showing, "the drop-down");
    Tap("SocialPvpBattleInviteMessageView.DismissInviteMessage");
    // Gives a repeated invite the time to come up again before the queues are looked at.
    Settle();
    EXPECT_TRUE(Messages()->AreQueuesEmpty()) << "the invite told again waits to drop down again";

    // The withdrawal comes first, for a challenge not heard of until then. The invite that follows
    // can be turned away only if the withdrawn id was remembered.
    PushStatus(Serverproto::CHALLENGE_CANCELED, "challenge-withdrawn");
    PushStatus(Serverproto::CHALLENGE_INVITE, "challenge-withdrawn");
    Settle();
    EXPECT_TRUE(Messages()->AreQueuesEmpty());
    EXPECT_FALSE(showing());

    // Withdrawn while it waits behind another, it drops out of the line.
    PushStatus(Serverproto::CHALLENGE_INVITE, "challenge-first");
    WaitUntil(showing, "the first drop-down");
    // The first challenge is on screen, so this one is still in line when its withdrawal arrives.
    // After the tap nothing may follow.
    PushStatus(Serverproto::CHALLENGE_INVITE, "challenge-waiting");
    PushStatus(Serverproto::CHALLENGE_CANCELED, "challenge-waiting");
    Tap("SocialPvpBattleInviteMessageView.DismissInviteMessage");
    Settle();
    EXPECT_TRUE(Messages()->AreQueuesEmpty());

    Serverproto::PlayerOnlineDynamicMessage online;
    *online.mutable_player() = _challenger;
    // Notices of a friend coming online have a display root of their own, so the rule against
    // repeats is checked for them separately.
    Server().Push(Serverproto::PLAYER_ONLINE_DYNAMIC_MESSAGE, online);
    Server().Push(Serverproto::PLAYER_ONLINE_DYNAMIC_MESSAGE, online);
    WaitUntil([this] { return IsShowing("SocialPvpBattleInviteMessageView.PlayerOnlineObjectRoot"); },
              "the friend's notice");
    // No tap closes the notice; it goes by itself. Only then can a repeat show itself as something
    // still waiting.
    WaitUntil([this] { return !IsShowing("SocialPvpBattleInviteMessageView.PlayerOnlineObjectRoot"); },
              "the notice to go");
    Settle();
    EXPECT_TRUE(Messages()->AreQueuesEmpty()) << "the notice told again waits to show again";
}

TEST_F(FriendlyChallengeMessages, AMessageCutOffByReloadingTheViewShowsAgainAfterwards) {
    PushStatus(Serverproto::CHALLENGE_INVITE, _challengeId);
    WaitUntil([this] { return IsShowing("SocialPvpBattleInviteMessageView.MessageObjectRoot"); },
              "the drop-down");
    // Takes the view away while the invite is on screen, neither accepted nor dismissed.
    Messages()->ReleaseAssets();
    Settle();
    // The view is gone but its message is not: the queue has to outlive the view for the invite to
    // return.
    EXPECT_FALSE(View("SocialPvpBattleInviteMessageView"));
    EXPECT_FALSE(Messages()->AreQueuesEmpty()) << "the cut-off invite is still to be shown";
    Messages()->LoadAssets(nullptr);
    WaitUntil([this] { return IsShowing("SocialPvpBattleInviteMessageView.MessageObjectRoot"); },
              "the drop-down again");
    // The name is back as well, so the content of the message survived the reload and not just its
    // place in line.
    EXPECT_EQ(Text("SocialPvpBattleInviteMessageView.MessageText"), _challenger.username());
    Tap("SocialPvpBattleInviteMessageView.DismissInviteMessage");
    WaitUntil([this] { return Messages()->AreQueuesEmpty(); }, "the invite to finish");
}

// The same challenge is resumed, accepted and then rejected, and the controller is asked after
// each push what it has recorded.
TEST_F(FriendlyChallengeMessages, PushesTellTheSquadScreenWhatBecameOfAChallenge) {
    PushStatus(Serverproto::CHALLENGE_RESUME, _challengeId);
    // A fixed wait, because the expected outcome is that nothing changes and there is no condition
    // to wait for.
    Wait(0.5f);
    EXPECT_FALSE(Messages()->IsBattleInviteAccpted(_challengeId)) << "a resumed challenge is no acceptance";
    PushStatus(Serverproto::CHALLENGE_ACCEPTED, _challengeId);
    Wait(0.5f);
    EXPECT_TRUE(Messages()->IsBattleInviteAccpted(_challengeId));
    // Acceptance is kept by challenge id, so one accepted challenge says nothing about another.
    EXPECT_FALSE(Messages()->IsBattleInviteAccpted("another"));

    // A challenge counts as valid until a push ends it. Rejection puts it among the invalid ones,
    // and clearing that list makes the same id valid again.
    EXPECT_TRUE(Messages()->IsValidChallenge(_challengeId));
    PushStatus(Serverproto::CHALLENGE_REJECTED, _challengeId);
    Wait(0.5f);
    EXPECT_FALSE(Messages()->IsValidChallenge(_challengeId));
    // Home forgets the withdrawn challenges when it starts again.
    Dispatch(DSocialPvpClearInvalidChallengeList{});
    EXPECT_TRUE(Messages()->IsValidChallenge(_challengeId));

    // The squad belongs to "another", so asking for _challengeId must give an empty message and
    // not a stranger's squad. The order of the two queries matters: the mismatched one comes
    // first, and afterwards even the squad's own id finds nothing.
    Serverproto::SocialPvpSquadUpdateDynamicMessage squad;
    squad.set_challenge_id("another");
    squad.set_username(_challenger.username());
    Server().Push(Serverproto::SOCIAL_PVP_PLAYER_SQUAD_UPDATE_DYNAMIC_MESSAGE, squad);
    Wait(0.5f);
    const DSocialPvpSquadUpdateDynamicMessage none = Messages()->GetOpponentsSquad(_challengeId);
    EXPECT_TRUE(none.ChallengeId.empty());
    EXPECT_TRUE(none.Username.empty());
    EXPECT_TRUE(Messages()->GetOpponentsSquad("another").Username.empty()) << "the other squad was dropped";
}

// The counterpart of the settings test below: the request is made to fail, and the client must not
// act as if it had succeeded.
TEST_F(FriendlyChallengeMessages, AFailedAvailabilityChangeKeepsTheRecordAndHidesTheScrim) {
    Server().Inject("update_player_availability", Sandbox::Fault::Fail(Serverproto::Error));
    Dispatch(DSocialPvpPlayerAvailabilityStatus{Serverproto::PLAYER_TEMP_UNAVAILABLE, true});
    WaitUntil([this] { return Server().Calls().back() == "update_player_availability"; }, "the request");
    Settle();
    EXPECT_FALSE(View("LoadingScrimView"));
    // The player's record on the client follows a successful answer only, so after the failure it
    // still says available.
    EXPECT_EQ(Get<PlayerDomainController>()->Record().availibility_status(), Serverproto::PLAYER_AVAILABLE);
}

TEST_F(FriendlyChallengeMessages, TheSettingsSwitchesReachTheServerAndThePlayersRecord) {
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    // The game already sent an availability request when it started. Without clearing the list,
    // the wait below could be satisfied by that old call.
    Server().ClearCalls();
    Tap("SettingsView.SocialPvpOffline");
    WaitUntil(
        [this] {
            // The list was just cleared, and back() on an empty list is undefined, so emptiness is
            // tested first.
            return !Server().Calls().empty() && Server().Calls().back() == "update_player_availability";
        },
        "the availability");
    Settle();
    // The server and the client's record are checked apart, since either could change without the
    // other.
    EXPECT_EQ(Server().Player().availibility_status(), Serverproto::PLAYER_TEMP_UNAVAILABLE);
    EXPECT_EQ(Get<PlayerDomainController>()->Record().availibility_status(),
              Serverproto::PLAYER_TEMP_UNAVAILABLE);
    EXPECT_FALSE(View("LoadingScrimView"));

    Tap("SettingsView.SocialPvpOnlineNotifs");
    WaitUntil([this] { return Server().Calls().back() == "update_receive_player_online_popups_status"; },
              "the online notices");
    Settle();
    // Compared with the server's value and not with a fixed one, so the test does not depend on
    // how the switch stood before the tap.
    EXPECT_EQ(Get<PlayerDomainController>()->Record().receive_player_online_popups(),
              Server().Player().receive_player_online_popups());
    EXPECT_FALSE(View("LoadingScrimView"));
}

}  // namespace
}  // namespace Taviolo

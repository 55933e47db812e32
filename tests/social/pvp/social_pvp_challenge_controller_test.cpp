// The friendly challenge's requests, from the call to the squad screen, against the sandbox's friends.

#include "social/pvp/services/social_pvp_challenge_controller.h"
#include "battle/squad/squad_select_controller.h"
#include "battle/squad/squad_select_game_state.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/chronos.h"
#include "home/screen/home_game_state.h"
#include "sandbox/core/fault.h"
#include "social/pvp/services/social_pvp_lobby_controller.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using State = SquadSelectGameState;
using Source = DSocialPvpBattleKelvoSdkLogs::Source;
using Sandbox::Fault;
using Sandbox::World;

/// The lobby over the squad screen is not what is tested here.
class QuietSocialPvpLobby final : public SocialPvpLobbyController {
public:
    // Reports completion at once, so whatever waits for the lobby to be ready can go on without
    // it.
    void Initialize(const Ref<State::SocialPvpContext>&, Action completed) override { completed(); }
    void FinishFeatureInitialization() override {}
    void TickUpdate() override {}
    void Shutdown() override {}
};

REGISTER_TYPE(QuietSocialPvpLobby);

// Drives a controller of its own against the running game. Most tests follow one path: call the
// controller, let the request be answered, then read through SquadContext what the squad screen
// was opened with, and compare the logged events.
class FriendlyChallengeController : public Journey {
protected:
    void SetUp() override {
        SetLevel(8);
        // The quiet lobby is bound while the game is being set up, before a squad screen can ask
        // for a lobby.
        StartAtHome(
            [](Container& game) { game.Bind<SocialPvpLobbyController, QuietSocialPvpLobby>().Transient(); });
        Server().Edit([this](World& world) {
            // The first friend can be challenged; the second is away, has already challenged the
            // player and refuses new invites. Share copies both profiles, so they do not depend on
            // the world's record after the edit.
            const auto& friends = world.Record<Serverproto::FriendsListResponse>("friends");
            _online = Share(friends.friends(0).profile());
            _offline = Share(friends.friends(1).profile());
        });
        _controller = Game().Instantiate<SocialPvpChallengeController>();
        _controller->Initialize();
    }

    void TearDown() override {
        // The controller goes before the game it was built from. In the test that shuts it down
        // itself this is the second call, so Shutdown has to bear being called twice.
        _controller->Shutdown();
        _controller = nullptr;
        Journey::TearDown();
    }

    /// The context that the squad screen was opened with.
    Ref<State::SocialPvpContext> SquadContext() {
        WaitForState<SquadSelectGameState>();
        const auto state = Cast<SquadSelectGameState>(Get<GameStateMachine>()->Current());
        // The state is reached before its view is up. Waiting for both means that the screen has
        // opened by the time a test looks at the context.
        WaitForView("SquadSelectView");
        return Cast<State::SocialPvpContext>(state->GetCurrentContext());
    }

    static Message<Serverproto::PlayerProfileSimple> Share(const Serverproto::PlayerProfileSimple& profile) {
        auto copy = NewMessage<Serverproto::PlayerProfileSimple>();
        copy->CopyFrom(profile);
        return copy;
    }

    // Replaces the sandbox's answer to invite requests, so that a test decides the status and the
    // battle start. A start of 0 leaves the reply without a time of its own.
    void AnswerInvitesWith(Serverproto::SocialPvpInviteStatus status, int64_t battleStart) {
        // Worked out once when the answer is installed, ten minutes ahead of the synced clock;
        // later replies repeat the same value.
        const int64_t inviteExpiry = Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 600;
        Server()
            .Override<Serverproto::ModifySocialPvpInviteRequest, Serverproto::ModifySocialPvpInviteResponse>(
                "modify_social_pvp_invite",
                [status, battleStart, inviteExpiry](World&, const auto& request, auto& response) {
                    // A new invite carries no id and is given "challenge-90", the id that pushes
                    // in the tests can name in advance. A request about an existing challenge gets
                    // its own id back: resuming "challenge-5" answers "challenge-5".
                    response.set_challenge_id(request.challenge_id().empty() ? "challenge-90"
                                                                             : request.challenge_id());
                    response.set_status(status);
                    response.set_battle_start_expiration_timestamp(battleStart);
                    response.set_invite_expiration_timestamp(inviteExpiry);
                    // A challenger unlike the profile the caller passes in, which shows whether
                    // the opponent on the squad screen came from the reply or from the caller.
                    response.mutable_challenger()->set_id("marlo");
                    response.mutable_challenger()->set_username("Marlo");
                });
        // The squad screen sends the squad of a challenge that is made up here.
        Server()
            .Override<Serverproto::SocialPvpSquadUpdateRequest, Serverproto::SocialPvpSquadUpdateResponse>(
                "social_pvp_squad_update", [](World&, const auto&, auto&) {});
    }

    Ref<SocialPvpChallengeController> _controller;
    Message<Serverproto::PlayerProfileSimple> _online;
    Message<Serverproto::PlayerProfileSimple> _offline;
};

// Runs against the sandbox's own answer, without AnswerInvitesWith, so the id and the expiry are
// whatever the server gave.
TEST_F(FriendlyChallengeController, AnInviteWaitsOnTheSquadScreenForTheFriendsAnswer) {
    const auto log = Watch<DSocialPvpBattleKelvoSdkLogs>();
    std::string sentId;
    // Starts as true, so the false expected below can only have been written by the callback.
    bool sentAccepted = true;
    _controller->SendChallenge(_online,
                               {Unowned,
                                [&](const std::string& id, bool accepted) {
                                    sentId = id;
                                    sentAccepted = accepted;
                                }},
                               nullptr, Source::FRIENDS_VIEW, "");
    const auto context = SquadContext();
    ASSERT_TRUE(Is<State::SocialPvpChallengeSendContext>(context));
    EXPECT_FALSE(sentAccepted);
    // The id is not known beforehand. The callback and the context must agree on the one the
    // server assigned, and the logged event carries it too.
    EXPECT_EQ(context->ChallengeId, sentId);
    EXPECT_FALSE(context->IsChallengeAccepted);
    EXPECT_EQ(context->OpponentProfile->id(), _online->id());
    EXPECT_GT(context->InviteExpiryTimeStamp, Chronos::SyncedRealTimeUtc().ToUnixSeconds());
    EXPECT_EQ(context->BolsterCost->count(), 20);
    const auto request =
        Server().LastRequest<Serverproto::ModifySocialPvpInviteRequest>("modify_social_pvp_invite");
    EXPECT_EQ(request.action(), Serverproto::CHALLENGE_INVITE);
    EXPECT_EQ(request.opponent_id(), _online->id());
    // The request names the opponent and no challenge, which is what makes it a new invite.
    EXPECT_TRUE(request.challenge_id().empty());
    const auto events = log->All<DSocialPvpBattleKelvoSdkLogs>();
    // An ASSERT, because the lines after it index the first event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Name, sentId);
    EXPECT_EQ(events[0].St2, "BATTLE_INVITE_SENT");
    EXPECT_EQ(events[0].Src, Source::FRIENDS_VIEW);
    EXPECT_FALSE(events[0].Val.has_value());
}

TEST_F(FriendlyChallengeController, AnInviteAcceptedBeforeItsReplyFightsTheChallengerAtThePushedTime) {
    // The reply by itself says that the invite is still open and gives no start. The acceptance
    // and its time are found only in the push.
    AnswerInvitesWith(Serverproto::CHALLENGE_STATUS_INVITE, 0);
    const int64_t pushedStart = Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 300;
    // The friend took the invite up before its reply arrived: the push names the reply's challenge.
    Dispatch(DSocialPvpInviteStatusUpdatedDynamicMessageAction{.ChallengeId = "challenge-90",
                                                               .Status = Serverproto::CHALLENGE_ACCEPTED,
                                                               .BattleStartExpiryUtc = pushedStart});
    // The push was dispatched before the request was made, so the controller has to remember it
    // until a reply names the same challenge.
    const auto log = Watch<DSocialPvpBattleKelvoSdkLogs>();
    // Both callbacks are left out: the squad screen must open without them.
    _controller->SendChallenge(_online, nullptr, nullptr, Source::CHAT_CLUB, "post-4");
    const auto context = SquadContext();
    ASSERT_TRUE(Is<State::SocialPvpChallengAcceptContext>(context));
    EXPECT_TRUE(context->IsChallengeAccepted);
    EXPECT_EQ(context->OpponentProfile->username(), "Marlo") << "the reply's challenger";
    // The reply's start was 0, so this value proves that the pushed time was taken over.
    EXPECT_EQ(context->BattleStartCountDownExpiryTimeStamp, pushedStart);
    const auto events = log->All<DSocialPvpBattleKelvoSdkLogs>();
    // A single event: an invite already taken up is logged as accepted, and not as sent
    // beforehand.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].St2, "BATTLE_INVITE_ACCEPTED");
    EXPECT_EQ(events[0].ChallengePostId, "post-4");
    EXPECT_EQ(events[0].Src, Source::CHAT_CLUB);
}

TEST_F(FriendlyChallengeController, AnAcceptanceOfAnEarlierChallengeLeavesANewInviteWaiting) {
    // The same set-up as in the test above except for the id in the push: "challenge-41" was
    // accepted, while the reply is about "challenge-90". The ids differ, so the push must not
    // count.
    AnswerInvitesWith(Serverproto::CHALLENGE_STATUS_INVITE, 0);
    const int64_t pushedStart = Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 300;
    Dispatch(DSocialPvpInviteStatusUpdatedDynamicMessageAction{.ChallengeId = "challenge-41",
                                                               .Status = Serverproto::CHALLENGE_ACCEPTED,
                                                               .BattleStartExpiryUtc = pushedStart});
    const auto log = Watch<DSocialPvpBattleKelvoSdkLogs>();
    _controller->SendChallenge(_online, nullptr, nullptr, Source::FRIENDS_VIEW, "");
    const auto context = SquadContext();
    ASSERT_TRUE(Is<State::SocialPvpChallengeSendContext>(context));
    EXPECT_EQ(context->ChallengeId, "challenge-90");
    EXPECT_FALSE(context->IsChallengeAccepted);
    EXPECT_EQ(context->OpponentProfile->id(), _online->id()) << "the friend challenged, not a challenger";
    // The time belongs to the earlier challenge and must not leak into the new one.
    EXPECT_NE(context->BattleStartCountDownExpiryTimeStamp, pushedStart);
    const auto events = log->All<DSocialPvpBattleKelvoSdkLogs>();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].St2, "BATTLE_INVITE_SENT");
}

TEST_F(FriendlyChallengeController, AResumedChallengeIsAcceptedOnlyWhenItsReplySaysSo) {
    // The first pass expects a challenge not yet accepted, the second an accepted one. The rest of
    // the outcome is the same for both.
    for (const auto status : {Serverproto::CHALLENGE_STATUS_INVITE, Serverproto::CHALLENGE_STATUS_ACCEPTED}) {
        SCOPED_TRACE(status);
        const int64_t battleStart = Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 600;
        AnswerInvitesWith(status, battleStart);
        const auto log = Watch<DSocialPvpBattleKelvoSdkLogs>();
        bool resumed = false;
        _controller->ResumeChallenge(_online, "challenge-5",
                                     {Unowned, [&](const std::string&, bool) { resumed = true; }}, nullptr);
        const auto context = SquadContext();
        EXPECT_TRUE(resumed);
        // Compares the exact type, because the contexts for sending and accepting are also handled
        // as a SocialPvpContext.
        EXPECT_EQ(context->GetType(), TypeOf<State::SocialPvpContext>()) << "neither sent nor accepted";
        EXPECT_EQ(context->IsChallengeAccepted, status == Serverproto::CHALLENGE_STATUS_ACCEPTED);
        // Resuming keeps the profile passed in, although the reply names a different challenger.
        EXPECT_EQ(context->OpponentProfile->id(), _online->id()) << "the caller's opponent";
        EXPECT_EQ(context->BattleStartCountDownExpiryTimeStamp, battleStart);
        // A resumed challenge was logged when it was sent or accepted, so resuming adds no event.
        EXPECT_TRUE(log->All<DSocialPvpBattleKelvoSdkLogs>().empty());
        // Back to home before the next pass; otherwise SquadContext would find the squad screen of
        // this pass and return its old context.
        Tap("HudView.HomeButton");
        WaitForHome();
    }
}

TEST_F(FriendlyChallengeController, AcceptingTakesTheOpponentFromTheReply) {
    bool accepted = false;
    const auto log = Watch<DSocialPvpBattleKelvoSdkLogs>();
    // The sandbox's friend who is away has challenged the player already.
    std::string received;
    // The id is read from the sandbox's world, since the server must recognise the challenge being
    // accepted.
    Server().Edit([&](World& world) {
        received = world.Record<Serverproto::FriendsListResponse>("friends")
                       .friends(1)
                       .socialpvpstats()
                       .activeinvitereceived();
    });
    // An empty id would name no challenge at all, so the test ends here if the sandbox holds none.
    ASSERT_FALSE(received.empty());
    // No profile is passed, as when only the id is at hand. The opponent expected below, the
    // friend who is away, can then come only from the reply.
    _controller->AcceptChallenge(nullptr, received, {Unowned, [&] { accepted = true; }}, nullptr,
                                 Source::DROP_DOWN_MESSAGE);
    const auto context = SquadContext();
    EXPECT_TRUE(accepted);
    ASSERT_TRUE(Is<State::SocialPvpChallengAcceptContext>(context));
    EXPECT_EQ(context->OpponentProfile->id(), _offline->id());
    EXPECT_GT(context->BattleStartCountDownExpiryTimeStamp, Chronos::SyncedRealTimeUtc().ToUnixSeconds());
    const auto events = log->All<DSocialPvpBattleKelvoSdkLogs>();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Name, received);
    EXPECT_EQ(events[0].St2, "BATTLE_INVITE_ACCEPTED");
    EXPECT_EQ(events[0].Src, Source::DROP_DOWN_MESSAGE);
    EXPECT_TRUE(events[0].ClubID.empty());
}

// Uses up the one received challenge by rejecting it, then cancels the same id to provoke a
// refusal from the server.
TEST_F(FriendlyChallengeController, CancelAndRejectTellTheCallerAndHideTheScrim) {
    std::string received;
    Server().Edit([&](World& world) {
        received = world.Record<Serverproto::FriendsListResponse>("friends")
                       .friends(1)
                       .socialpvpstats()
                       .activeinvitereceived();
    });
    const auto log = Watch<DSocialPvpBattleKelvoSdkLogs>();
    // One counter for three callbacks: a success adds 1 and the error adds 10. The rejection
    // brings it to 1 and the refused cancellation to 11, whereas a cancellation that succeeded
    // would have made it 2.
    int answered = 0;
    _controller->RejectChallenge(_offline->id(), received, {Unowned, [&] { ++answered; }}, nullptr);
    WaitUntil([&] { return answered == 1; }, "the rejection");
    Settle();
    EXPECT_FALSE(View("LoadingScrimView"));
    // Rejecting opens no squad screen; the player stays where the challenge was turned down.
    EXPECT_TRUE(IsIn<HomeGameState>());
    _controller->CancelChallenge(_offline->id(), received, {Unowned, [&] { ++answered; }},
                                 {Unowned, [&] { answered += 10; }});
    // Already withdrawn: the sandbox says so with a code that has no text of its own; the dialog then
    // speaks of a general failure rather than showing nothing.
    WaitForView("SystemDialogView");
    EXPECT_TRUE(Shows(Localize("RPC_ERROR_GENERIC")));
    EXPECT_EQ(answered, 1) << "the error callback waits for the dialog";
    Tap("SystemDialogView.ButtonOne");
    WaitUntil([&] { return answered == 11; }, "the error callback");
    const auto events = log->All<DSocialPvpBattleKelvoSdkLogs>();
    // Only the rejection is logged. The refused cancellation leaves no event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].St2, "BATTLE_INVITE_REJECTED");
    EXPECT_EQ(events[0].Src, Source::FRIENDS_VIEW);
    // Shows that the cancellation really reached the server, so the dialog came from its answer.
    EXPECT_EQ(
        Server().LastRequest<Serverproto::ModifySocialPvpInviteRequest>("modify_social_pvp_invite").action(),
        Serverproto::CHALLENGE_CANCELED);
}

// The invite goes to the friend who is away, so the refusal comes from the sandbox's own rules and
// not from an injected fault.
TEST_F(FriendlyChallengeController, ARefusedInviteExplainsItselfAndStaysWhereItWas) {
    bool failed = false;
    _controller->SendChallenge(_offline, nullptr, {Unowned, [&] { failed = true; }}, Source::FRIENDS_VIEW,
                               "");
    WaitForView("SystemDialogView");
    EXPECT_TRUE(Shows(Localize("RPC_ERROR_OPPONENT_PLAYER_NOT_AVAILABLE_FOR_SOCIAL_PVP")));
    // The dialog is up but not yet answered; the error callback runs once the player has closed
    // it.
    EXPECT_FALSE(failed);
    Tap("SystemDialogView.ButtonOne");
    WaitUntil([&] { return failed; }, "the error callback");
    EXPECT_TRUE(IsIn<HomeGameState>());
    EXPECT_FALSE(View("LoadingScrimView"));
}

TEST_F(FriendlyChallengeController, ACodeWithoutATextOfItsOwnSpeaksOfAGeneralFailure) {
    for (const auto code : {Serverproto::SocialChallengeInvalidModifyRequestError,
                            Serverproto::SocialChallengeInviteAlreadyModifiedError}) {
        SCOPED_TRACE(code);
        // Injected anew in each pass, since each pass tries another code.
        Server().Inject("modify_social_pvp_invite", Fault::Fail(code));
        bool failed = false;
        _controller->SendChallenge(_online, nullptr, {Unowned, [&] { failed = true; }}, Source::FRIENDS_VIEW,
                                   "");
        WaitForView("SystemDialogView");
        EXPECT_TRUE(Shows(Localize("RPC_ERROR_GENERIC")));
        EXPECT_FALSE(failed);
        Tap("SystemDialogView.ButtonOne");
        WaitUntil([&] { return failed; }, "the error callback");
        // Leaves time for a late change of state, so that being at home is checked once things are
        // quiet and the next pass starts from there.
        Settle();
        EXPECT_TRUE(IsIn<HomeGameState>());
    }
}

// Unlike a refusal by the server, this failure brings no dialog and no error callback, so a caller
// cannot count on hearing back from each request.
TEST_F(FriendlyChallengeController, ATransportFailureShowsNothingAndDoesNotCallBack) {
    Server().Inject("modify_social_pvp_invite", Fault::Fail(1000));
    bool failed = false;
    _controller->SendChallenge(_online, nullptr, {Unowned, [&] { failed = true; }}, Source::FRIENDS_VIEW, "");
    WaitUntil([&] { return Server().Calls().back() == "modify_social_pvp_invite"; }, "the call");
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives a wrong
    // dialog or callback the time to appear.
    Wait(1);
    EXPECT_FALSE(View("SystemDialogView"));
    EXPECT_FALSE(View("LoadingScrimView"));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(IsIn<HomeGameState>());
}

TEST_F(FriendlyChallengeController, AReplyAfterShutdownChangesNothing) {
    // The delay keeps the reply under way while the controller is shut down. The wait of two
    // seconds outlasts it, so the checks are made after the reply was due.
    Server().Inject("modify_social_pvp_invite", Fault::Delay(TimeSpan::FromSeconds(1)));
    const auto log = Watch<DSocialPvpBattleKelvoSdkLogs>();
    bool sent = false;
    _controller->SendChallenge(_online, {Unowned, [&](const std::string&, bool) { sent = true; }}, nullptr,
                               Source::FRIENDS_VIEW, "");
    _controller->Shutdown();
    Wait(2);
    // The success callback, the log and the change of screen are each checked, because a late
    // reply would normally bring all three.
    EXPECT_FALSE(sent);
    EXPECT_TRUE(log->All<DSocialPvpBattleKelvoSdkLogs>().empty());
    EXPECT_TRUE(IsIn<HomeGameState>());
}

}  // namespace
}  // namespace Taviolo

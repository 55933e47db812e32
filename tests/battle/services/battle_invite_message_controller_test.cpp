// A friend's co-op battle invitations: which of them are kept and shown, and what each answer, battle and
// withdrawal does with them and tells the server.

#include "battle/services/battle_invite_message_controller.h"
#include "battle/services/battle_invite_message_view.h"
#include "home/screen/home_game_state.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/social/coop_invites.h"
#include "social/pvp/coop/coop_battle_game_state.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using Sample::PASK;
using Sample::WRENNA;
using testing::ElementsAre;
using Stack = BattleInviteMessageController::InviteMessageStack;

// How many seconds an invitation stays open unless a test says otherwise. Tests skip this long to
// let it run out.
constexpr int64_t OPEN_S = 300;

// Plays invitations between the sandbox server and the running client. Arrive and Withdraw hand
// the client what the server would send, a test answers by tapping or through Invites(), and the
// outcome is read from the view, the stack and the calls that reached the server.
class BattleInvites : public Journey {
protected:
    void SetUp() override {
        SetLevel(8);
        Server().Edit([this](World& world) {
            // Starts every test without squads, so that accepting can only find those a test
            // saves. The tests save them before StartAtHome.
            world.Player().clear_squad_selections();
            const auto& friends = world.Record<Serverproto::FriendsListResponse>("friends");
            _alba = friends.friends(0).profile();
            _brin = friends.friends(1).profile();
        });
    }

    // The last unit becomes the leader, so {WRENNA, PASK} is led by PASK. The list must not be
    // empty, since back() needs an element.
    void SaveSquad(Gamedata::GameMode mode, std::vector<uint64_t> units) {
        Server().Edit([=](World& world) {
            auto& squad = *world.Player().add_squad_selections();
            squad.set_game_mode(static_cast<int32_t>(mode));
            squad.set_slot(0);
            for (const uint64_t unit : units) {
                squad.add_unit_ids(unit);
            }
            squad.set_leader_unit_id(units.back());
        });
    }

    Ref<BattleInviteMessageController> Invites() const { return Get<BattleInviteMessageController>(); }

    /// An invitation to the player from a friend, open for `openS` more seconds by the server's clock.
    Serverproto::BattleInviteMsg InviteFrom(const Serverproto::PlayerProfileSimple& sender,
                                            int64_t openS = OPEN_S) {
        Serverproto::BattleInviteMsg msg;
        msg.mutable_invite()->set_sender_public_id(sender.id());
        // Names the player as the one invited. A test clears this field to make a club invitation,
        // which is handled differently.
        msg.mutable_invite()->set_friend_public_id(Get<PlayerDomainController>()->PlayerId());
        msg.mutable_invite()->set_match_type(Serverproto::COOP);
        msg.mutable_invite()->mutable_event_id()->set_event_content_id(7);
        uint64_t now = 0;
        Server().Edit([&now](World& world) { now = world.Now(); });
        // Zero is sent as a timestamp of 0 and not as "now". A negative value ends in the past:
        // the unsigned sum wraps around, so -5 gives now - 5.
        msg.mutable_invite()->set_expire_timestamp(openS == 0 ? 0 : static_cast<uint64_t>(now + openS));
        *msg.mutable_sender_profile() = sender;
        return msg;
    }

    /// The server sends the invitation, and keeps it as sent: only then can it be taken up.
    void Arrive(const Serverproto::BattleInviteMsg& msg) {
        Server().Edit([&msg](World& world) { Sandbox::KeepSentInvite(world, msg.invite()); });
        // Sends a new copy each time, so an invitation told twice can be recognised only by its
        // contents.
        Dispatch(DSystemMessageAction<Serverproto::BattleInviteMsg>{CopyMessage(msg)});
        Settle();
    }

    // Tells only the client. What Arrive stored in the sandbox server stays there.
    void Withdraw(const Serverproto::BattleInvite& invite) {
        auto cancel = NewMessage<Serverproto::CancelBattleInviteMsg>();
        *cancel->mutable_invite() = invite;
        Dispatch(DSystemMessageAction<Serverproto::CancelBattleInviteMsg>{cancel});
        Settle();
    }

    bool IsMessageShowing() const { return View("BattleInviteMessageView") != nullptr; }
    std::string ShownSender() const { return Text("BattleInviteMessageView.SenderNameLabel"); }

    // Counts from the last ClearCalls, so tests clear the calls just before the step they check.
    int CallsOf(const std::string& rpc) {
        const auto calls = Server().Calls();
        return static_cast<int>(std::ranges::count(calls, rpc));
    }

    Serverproto::PlayerProfileSimple _alba;
    Serverproto::PlayerProfileSimple _brin;
};

// The invitations form a stack: the last to arrive is on top and shown, and an answer uncovers the
// one below.
TEST_F(BattleInvites, TheNewestIsShownAndDecliningItShowsTheOneBefore) {
    StartAtHome();
    EXPECT_FALSE(IsMessageShowing());
    const auto first = InviteFrom(_alba);
    Arrive(first);
    Arrive(InviteFrom(_brin));
    ASSERT_TRUE(IsMessageShowing());
    EXPECT_EQ(ShownSender(), _brin.username());
    EXPECT_EQ(Text("BattleInviteMessageView.MessageLabel"), Localize("COOP_BATTLE_INVITE_MSG"));
    Wait(0.5f);
    PhotographAtEveryShape("coop_battle_invite_message");

    Server().ClearCalls();
    Tap("BattleInviteMessageView.DeclineButton");
    // The request goes out some time after the tap, so the test waits for it to reach the server
    // before it looks at the next message.
    WaitUntil([this] { return CallsOf("decline_match") == 1; }, "the decline");
    Settle();
    EXPECT_EQ(
        Server().LastRequest<Serverproto::DeclineMatchRequest>("decline_match").invite().sender_public_id(),
        _brin.id());
    EXPECT_EQ(ShownSender(), _alba.username());
    EXPECT_EQ(Invites()->PendingInvites().Count(), 1u);
    EXPECT_FALSE(View("LoadingScrimView"));

    Tap("BattleInviteMessageView.DeclineButton");
    Settle();
    EXPECT_FALSE(IsMessageShowing());
    EXPECT_EQ(Invites()->PendingInvites().Count(), 0u);
    // The decline has to carry the invitation back with every field as it came, not just its
    // sender.
    EXPECT_TRUE(Serverproto::Equals(
        Server().LastRequest<Serverproto::DeclineMatchRequest>("decline_match").invite(), first.invite()));
}

TEST_F(BattleInvites, AnInvitationFromThePlayerOrWithoutTimeLeftIsIgnored) {
    StartAtHome();
    Serverproto::PlayerProfileSimple self;
    self.set_id(Get<PlayerDomainController>()->PlayerId());
    self.set_username("Me");
    // Three reasons to ignore one: the player is its sender, it has no expiry time, or it ended
    // five seconds ago.
    for (const auto& msg : {InviteFrom(self), InviteFrom(_alba, 0), InviteFrom(_alba, -5)}) {
        Arrive(msg);
        EXPECT_FALSE(IsMessageShowing()) << msg.ShortDebugString();
        EXPECT_EQ(Invites()->PendingInvites().Count(), 0u);
    }
}

TEST_F(BattleInvites, AnExpiredInvitationLeavesInTheNextFrameWithoutTellingTheServer) {
    StartAtHome();
    Arrive(InviteFrom(_alba, OPEN_S));
    Arrive(InviteFrom(_brin, 20));
    EXPECT_EQ(ShownSender(), _brin.username());
    Server().ClearCalls();
    // The upper invitation had 20 seconds and is over; the lower one had 300 and still has about
    // 270.
    Skip(TimeSpan::FromSeconds(30));
    Step(2);
    EXPECT_EQ(ShownSender(), _alba.username());
    EXPECT_EQ(Invites()->PendingInvites().Count(), 1u);
    // 330 seconds have passed by now, which is past the end of the remaining one too.
    Skip(TimeSpan::FromSeconds(OPEN_S));
    Step(2);
    EXPECT_FALSE(IsMessageShowing());
    EXPECT_EQ(CallsOf("decline_match"), 0);
}

TEST_F(BattleInvites, AWithdrawalRemovesEveryCopyOfItsInvitation) {
    StartAtHome();
    const auto alba = InviteFrom(_alba);
    Arrive(alba);
    Arrive(InviteFrom(_brin));
    EXPECT_EQ(ShownSender(), _brin.username());

    // One that is not kept, or differs in a single field, changes nothing but shows the top again.
    Serverproto::BattleInvite other = alba.invite();
    // The sender stays the same and only the expiry moves by one second: a withdrawal matches on
    // the whole invitation, not on who sent it.
    other.set_expire_timestamp(other.expire_timestamp() + 1);
    Withdraw(other);
    EXPECT_EQ(Invites()->PendingInvites().Count(), 2u);
    EXPECT_EQ(ShownSender(), _brin.username());

    Server().ClearCalls();
    // Takes out the lower entry, so the message on top does not change. The server withdrew it
    // itself and needs no decline.
    Withdraw(alba.invite());
    EXPECT_EQ(Invites()->PendingInvites().Count(), 1u);
    EXPECT_EQ(ShownSender(), _brin.username());
    EXPECT_EQ(CallsOf("decline_match"), 0);

    // A stack filled by hand, because the controller keeps only one copy of an invitation that
    // arrives twice. Both copies around the other entry have to go, which leaves one.
    Stack stack;
    stack.Push(CopyMessage(alba));
    stack.Push(CopyMessage(InviteFrom(_brin)));
    stack.Push(CopyMessage(alba));
    stack.RemoveInvite(alba.invite());
    ASSERT_EQ(stack.Count(), 1u);
    EXPECT_EQ(stack.Peek()->invite().sender_public_id(), _brin.id());
}

// The server may tell of an invitation twice, or again after it was answered or withdrawn: it is offered
// once, as the newest, and each answer goes out once.
TEST_F(BattleInvites, AnInvitationToldAgainIsOfferedOnceAndNotAfterItsAnswer) {
    StartAtHome();
    const auto alba = InviteFrom(_alba);
    const auto brin = InviteFrom(_brin);
    Arrive(alba);
    Arrive(alba);
    EXPECT_EQ(Invites()->PendingInvites().Count(), 1u);
    Arrive(brin);
    // Moves the invitation already kept to the top instead of adding another, so the count stays
    // at 2 and the shown sender changes.
    Arrive(alba);
    EXPECT_EQ(Invites()->PendingInvites().Count(), 2u);
    EXPECT_EQ(ShownSender(), _alba.username());

    Server().ClearCalls();
    Tap("BattleInviteMessageView.DeclineButton");
    WaitUntil([this] { return CallsOf("decline_match") == 1; }, "the decline");
    Settle();
    EXPECT_EQ(ShownSender(), _brin.username());
    // Its answer is remembered, so the same invitation is neither kept nor shown again.
    Arrive(alba);
    EXPECT_EQ(ShownSender(), _brin.username()) << "a declined invitation told again";
    EXPECT_EQ(Invites()->PendingInvites().Count(), 1u);

    Withdraw(brin.invite());
    EXPECT_FALSE(IsMessageShowing());
    Arrive(brin);
    EXPECT_FALSE(IsMessageShowing()) << "a withdrawn invitation told late";
    EXPECT_EQ(Invites()->PendingInvites().Count(), 0u);
    // Still the one decline from the tap: the withdrawn invitation and the late repeats sent
    // nothing.
    EXPECT_EQ(CallsOf("decline_match"), 1);

    // Once it has expired it is forgotten; a new invitation of the same friend is offered.
    Skip(TimeSpan::FromSeconds(OPEN_S + 1));
    Step(2);
    // Built from the clock as it stands now, it has a later expiry and so is not the same
    // invitation as the declined one.
    Arrive(InviteFrom(_alba));
    EXPECT_EQ(ShownSender(), _alba.username());
}

TEST_F(BattleInvites, AnAcceptedInvitationToldTwiceIsNotDeclinedOnTheWayIn) {
    SaveSquad(Gamedata::GameMode::GAME_MODE_BATTLE, {WRENNA, PASK});
    StartAtHome();
    const auto alba = InviteFrom(_alba);
    Arrive(alba);
    // Accepting has to use up the repeated invitation as a whole. A copy left on the stack would
    // be declined with the others on the way into the battle.
    Arrive(alba);
    Server().ClearCalls();
    Tap("BattleInviteMessageView.AcceptButton");
    WaitForState<CoopBattleGameState>();
    WaitForView("BattlePlayerHandView");
    WaitUntilGone("BattleStateTransitionView");
    // Told once more when the battle is up. Invitations that come then are declined, but this is
    // the one being played and must be left alone.
    Arrive(alba);
    Settle();
    EXPECT_EQ(CallsOf("coop_accept_match"), 1);
    EXPECT_EQ(CallsOf("decline_match"), 0);
    EXPECT_FALSE(IsMessageShowing());
}

TEST_F(BattleInvites, ABattleDeclinesTheOpenOnesAndThoseThatComeWhileItRuns) {
    StartAtHome();
    Arrive(InviteFrom(_alba));
    Arrive(InviteFrom(_brin));
    Server().ClearCalls();
    // Switches on directly what a battle relies on, with no battle started. The two on the stack
    // are declined at once, and the next one as it arrives, which makes three.
    Invites()->EnableAutoDecline(true);
    Settle();
    EXPECT_FALSE(IsMessageShowing());
    EXPECT_EQ(CallsOf("decline_match"), 2);
    Arrive(InviteFrom(_alba));
    EXPECT_EQ(CallsOf("decline_match"), 3);
    EXPECT_EQ(Invites()->PendingInvites().Count(), 0u);
    // Nothing comes back when it is switched off, since the declined invitations were not kept.
    Invites()->EnableAutoDecline(false);
    Settle();
    EXPECT_FALSE(IsMessageShowing());
}

TEST_F(BattleInvites, DeclineAllCallsBackOnceEveryDeclineHasFinishedEvenAFailedOne) {
    StartAtHome();
    Arrive(InviteFrom(_alba));
    Arrive(InviteFrom(_brin));
    auto club = InviteFrom(_alba);
    // Without a friend's id it counts as a club invitation. It leaves the stack with the others,
    // but no decline is sent for it.
    club.mutable_invite()->clear_friend_public_id();
    Arrive(club);
    Server().ClearCalls();
    // Makes a decline fail, to show that the callback does not depend on every answer being good.
    // The error logged for it is announced next, as part of the test.
    Server().Inject("decline_match", Fault::Fail(Serverproto::Error));
    ExpectError("Failed to decline invite");
    int finished = 0;
    Invites()->DeclineAllInvites({Invites(), [&finished] { ++finished; }});
    EXPECT_EQ(Invites()->PendingInvites().Count(), 0u) << "the stack empties before anything is sent";
    // The stack is empty as soon as the call returns, while the callback waits for the two
    // requests.
    EXPECT_EQ(finished, 0);
    WaitUntil([&finished] { return finished > 0; }, "the declines");
    Settle();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(CallsOf("decline_match"), 2) << "a club invitation is not declined";

    // With nothing open it calls back at once.
    Invites()->DeclineAllInvites({Invites(), [&finished] { ++finished; }});
    // Goes from 1 to 2 without any waiting, so here the callback runs inside the call.
    EXPECT_EQ(finished, 2);
}

TEST_F(BattleInvites, DecliningAClubInvitationSendsNothingAndShowsTheNext) {
    StartAtHome();
    Arrive(InviteFrom(_alba));
    auto club = InviteFrom(_brin);
    club.mutable_invite()->clear_friend_public_id();
    Arrive(club);
    Server().ClearCalls();
    // With no request to wait for, the loading scrim must not stay up and the next invitation has
    // to appear all the same.
    Tap("BattleInviteMessageView.DeclineButton");
    Settle();
    EXPECT_EQ(CallsOf("decline_match"), 0);
    EXPECT_FALSE(View("LoadingScrimView"));
    EXPECT_EQ(ShownSender(), _alba.username());
}

TEST_F(BattleInvites, AcceptingWithOnlyABattleSquadJoinsWithItAndDeclinesTheOthers) {
    // With no co-op squad saved, the battle squad is the one to fall back on.
    SaveSquad(Gamedata::GameMode::GAME_MODE_BATTLE, {WRENNA, PASK});
    StartAtHome();
    Arrive(InviteFrom(_brin));
    const auto alba = InviteFrom(_alba);
    Arrive(alba);
    Server().ClearCalls();
    Tap("BattleInviteMessageView.AcceptButton");
    WaitForState<CoopBattleGameState>();
    WaitForView("BattlePlayerHandView");
    WaitUntilGone("BattleStateTransitionView");
    const auto accept = Server().LastRequest<Serverproto::CoopAcceptMatchRequest>("coop_accept_match");
    EXPECT_TRUE(Serverproto::Equals(accept.invite(), alba.invite()));
    // The units go out in the order they were saved in, with the leader that was saved and not the
    // first unit.
    EXPECT_THAT(accept.units(), ElementsAre(WRENNA, PASK));
    EXPECT_EQ(accept.leader_unit(), PASK);
    EXPECT_EQ(CallsOf("decline_match"), 1) << "the other invitation is declined before the battle";
    EXPECT_FALSE(IsMessageShowing());
}

TEST_F(BattleInvites, TheCoopSquadComesBeforeTheBattleSquad) {
    SaveSquad(Gamedata::GameMode::GAME_MODE_BATTLE, {WRENNA, PASK});
    // The same two units in reverse, so their order in the request tells which squad was taken.
    SaveSquad(Gamedata::GameMode::GAME_MODE_COOP, {PASK, WRENNA});
    StartAtHome();
    // Lets the request go out but fail, so its contents can be read without entering a battle.
    Server().Inject("coop_accept_match", Fault::Fail(Serverproto::Error));
    ExpectError("Failed to accept invite");
    Arrive(InviteFrom(_alba));
    Tap("BattleInviteMessageView.AcceptButton");
    Settle();
    EXPECT_THAT(Server().LastRequest<Serverproto::CoopAcceptMatchRequest>("coop_accept_match").units(),
                ElementsAre(PASK, WRENNA));
    // The failed invitation is gone and nothing else shows.
    EXPECT_FALSE(View("LoadingScrimView"));
    EXPECT_FALSE(IsMessageShowing());
    EXPECT_EQ(Invites()->PendingInvites().Count(), 0u);
}

// No squad is saved here. Nothing can be sent to join with, so the accept request never goes out
// and the player stays at home.
TEST_F(BattleInvites, AcceptingWithoutAnySquadDeclinesEveryInvitation) {
    StartAtHome();
    Arrive(InviteFrom(_brin));
    Arrive(InviteFrom(_alba));
    Server().ClearCalls();
    Tap("BattleInviteMessageView.AcceptButton");
    Settle();
    EXPECT_EQ(CallsOf("coop_accept_match"), 0);
    EXPECT_EQ(CallsOf("decline_match"), 1) << "the accepted one left the stack; the other is declined";
    EXPECT_FALSE(View("LoadingScrimView"));
    EXPECT_FALSE(IsMessageShowing());
    EXPECT_TRUE(IsIn<HomeGameState>());
}

TEST_F(BattleInvites, TheOutsideEntryRemovesOrAcceptsWithoutTouchingTheRest) {
    SaveSquad(Gamedata::GameMode::GAME_MODE_BATTLE, {WRENNA});
    StartAtHome();
    const auto alba = InviteFrom(_alba);
    Arrive(alba);
    Arrive(InviteFrom(_brin));
    // Removes an entry from below the top by its contents; the one shown stays.
    Dispatch(DBattleInviteAction{DBattleInviteAction::Type::Remove, CopyMessage(alba.invite())});
    Settle();
    EXPECT_EQ(Invites()->PendingInvites().Count(), 1u);
    EXPECT_EQ(ShownSender(), _brin.username());

    Server().Inject("coop_accept_match", Fault::Fail(Serverproto::Error));
    ExpectError("Failed to accept invite");
    // This invitation has just been removed from the stack. Accepting through this entry works on
    // the message it is given and does not look for it there.
    Dispatch(DBattleInviteAction{DBattleInviteAction::Type::Accept, CopyMessage(alba.invite())});
    Settle();
    EXPECT_TRUE(Serverproto::Equals(
        Server().LastRequest<Serverproto::CoopAcceptMatchRequest>("coop_accept_match").invite(),
        alba.invite()));
    // The open one stays, hidden until the next change shows it.
    EXPECT_EQ(Invites()->PendingInvites().Count(), 1u);
    EXPECT_FALSE(IsMessageShowing());
    EXPECT_FALSE(View("LoadingScrimView"));
}

TEST_F(BattleInvites, InvitationsOutliveAReloadOfTheMessage) {
    StartAtHome();
    Arrive(InviteFrom(_alba));
    // Takes away the message view only. The stack belongs to the controller and keeps its entry.
    Invites()->ReleaseAssets();
    Settle();
    EXPECT_FALSE(IsMessageShowing());
    bool loaded = false;
    // Loading finishes later and reports through the callback, so the test waits for that before
    // it asks for the kept invitation to be shown.
    Invites()->LoadAssets({Invites(), [&loaded] { loaded = true; }});
    WaitUntil([&loaded] { return loaded; }, "the message view");
    Invites()->ShowPendingInvites();
    Settle();
    EXPECT_EQ(ShownSender(), _alba.username());
}

}  // namespace
}  // namespace Taviolo

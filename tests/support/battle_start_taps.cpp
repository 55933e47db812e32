/*
 * Plays one battle start through taps, delayed or lost answers, back keys and invitations, then
 * checks what the client sent, what the server took and whether the battle runs. A scenario notes
 * counts of calls, faults, exceptions and held costs before its first tap, and its checks compare
 * later readings with those notes, so earlier traffic in the same test does not count. The
 * snapshots must therefore come before the tap, and the closing checks after the answers have
 * landed. Delays and faults are set on the shared sandbox server, so they affect later calls too
 * until they are lifted.
 */
#include "support/battle_start_taps.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "app/kit/system_message_util.h"
#include "engine/core/format.h"
#include "framework/states/game_state_machine.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "support/battle_invitations.h"

namespace Taviolo {
namespace {

// Must lie between the other two times: longer than the 0.1 s gap, so that the second press comes
// while the answer is still out, and shorter than the 3 s patience, so that the answer lands
// within the wait.
constexpr TimeSpan REPLY_DELAY = TimeSpan::FromSeconds(1);
// Counted from the start of one press to the start of the next, which is why the waits between two
// presses take two frames off. With frames of 0.02 s the wait would be 0.06 s; frames of 0.05 s or
// longer would leave nothing to wait.
constexpr float TAP_GAP_S = 0.1f;
/// Time for a late answer to come, and for a second start, had one gone, to come after it.
constexpr float ANSWER_PATIENCE_S = 3.0f;

}  // namespace

// Needs the button on the screen when it is called. The snapshots come first, then the two taps,
// then a wait that outlasts the late answers, so that a second start would have shown itself
// before anything is counted.
void BattleStartTaps::TapTwice(const Start& start) {
    const std::string where = Format("{0}, tapped twice: ", start.Button);
    const std::vector<int64_t> before = HeldOnTheServer(start);
    const size_t sent = CallsOf(start.Call);
    // Remembered as a position in the server's list, so that only the calls added after it are
    // searched below.
    const size_t changes = Server().ChangingCalls().size();
    const size_t faults = ClientFaults().size();
    const size_t exceptions = Exceptions().size();

    // Worked out before the first tap, since the button may be covered or gone by the second. Both
    // taps go to this point, and the second hits whatever lies there by then.
    const Vector2 point = UiDriver::PointOn(Find(start.Button));
    Server().DelayReplies(REPLY_DELAY);
    User().TapAt(point);
    // A tap takes a frame to press and one to let go.
    Wait(TAP_GAP_S - 2 * FRAME_S);
    User().TapAt(point);
    Wait(ANSWER_PATIENCE_S);
    WaitUntil([this] { return IsFighting(); }, "the battle");
    // Lifted only once the battle shows, so that the whole start runs under the delay and the
    // battle's own calls are answered at once.
    Server().DelayReplies(TimeSpan::Zero());

    EXPECT_EQ(CallsOf(start.Call), sent + 1) << where << start.Call << " is sent once";
    const std::vector<std::string> changed = Server().ChangingCalls();
    // At most one rather than exactly one: a start that the server does not list among its
    // changing calls counts zero here and passes. The check above already demands that it was
    // sent.
    EXPECT_LE(std::count(changed.begin() + static_cast<std::ptrdiff_t>(changes), changed.end(), start.Call),
              1)
        << where << start.Call << " changes the game once";
    ExpectPaidFor(where, start, before, 1);
    ExpectTheBattleToPlay(where);
    ExpectNoFault(where, faults, exceptions);
}

void BattleStartTaps::OpenAPopupWhilePending(const Start& start) {
    const std::string where =
        Format("{0}, under a popup that opened while it was on its way: ", start.Button);
    const std::vector<int64_t> before = HeldOnTheServer(start);
    const size_t faults = ClientFaults().size();
    const size_t exceptions = Exceptions().size();

    const Vector2 point = UiDriver::PointOn(Find(start.Button));
    // The tap is handed over as a lambda, so the helper decides when it happens. The point is
    // taken beforehand, while the button can still be found uncovered.
    OpenAPopupUnderALateAnswer({.Call = start.Call}, [&] { Tap(start.Button); }, point);
    WaitUntil([this] { return IsFighting(); }, "the battle");
    ExpectPaidFor(where, start, before, 1);
    ExpectTheBattleToPlay(where);
    ExpectNoFault(where, faults, exceptions);
}

// Runs in two halves: the lost start, after which server and client must agree, and a second tap
// if the screen still offers the battle. It ends early where the button is gone or cannot be used,
// or where the start was used up.
void BattleStartTaps::TapAgainAfterALostAnswer(const Start& start) {
    const std::string where = Format("{0}, with its answer lost: ", start.Button);
    const std::vector<int64_t> before = HeldOnTheServer(start);
    const size_t faults = ClientFaults().size();
    const size_t exceptions = Exceptions().size();
    // The client says in its log that the start had no answer.
    AllowErrors();

    LoseTheAnswer({.Call = start.Call}, [&] { Tap(start.Button); });
    // The price is due although the client never heard back: only the answer is lost, and the
    // server has carried the start out.
    ExpectPaidFor(where, start, before, 1);
    const std::vector<int64_t> held = HeldOnTheServer(start);
    for (size_t index = 0; index < start.Costs.size(); ++index) {
        const Cost& cost = start.Costs[index];
        // A cost without an item id, such as an attempt, has no client count to compare and is
        // passed over. The index pairs each cost with its amount, as both lists keep the same
        // order.
        if (cost.ItemId != 0) {
            EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(cost.ItemId), held[index])
                << where << "the client counts " << cost.What << " as the server does. " << DescribeScreen();
        }
    }
    AnswerDialogs();
    ASSERT_FALSE(IsShowing("LoadingScrimView")) << where << "a scrim stays up. " << DescribeScreen();
    ASSERT_TRUE(CanTapAnything()) << where << "nothing can be tapped. " << DescribeScreen();
    if (!IsShowing(start.Button) || !IsInteractable(start.Button)) {
        // The screen has led the player on, as a results screen does after a failed start, or no longer
        // offers the battle, as when the lost start was the last that the day allows.
        ExpectNoFault(where, faults, exceptions);
        return;
    }
    ASSERT_TRUE(UiDriver::IsReachable(Find(start.Button)))
        << where << "the battle is offered again: " << UiDriver::CanReach(Find(start.Button)).message()
        << ". " << DescribeScreen();

    // Counted afresh, so that the lost start is not part of it and one more call means the second
    // tap's alone.
    const size_t sent = CallsOf(start.Call);
    Tap(start.Button);
    if (start.IsUsedUpByItsStart) {
        // Zero calls are fine too, as the client may refuse the used-up battle by itself; one call
        // means that the server was asked and refused. No battle is waited for on this path.
        EXPECT_LE(CallsOf(start.Call), sent + 1) << where << "the next tap sends " << start.Call << " once";
        AnswerDialogs();
        EXPECT_TRUE(CanTapAnything()) << where << "nothing can be tapped. " << DescribeScreen();
        ExpectNoFault(where, faults, exceptions);
        return;
    }
    WaitUntil([this] { return IsFighting(); }, "the battle");
    EXPECT_EQ(CallsOf(start.Call), sent + 1) << where << "the next tap sends " << start.Call << " once";
    // Still measured from the amounts before the lost start, hence two battles. With a price of 6
    // and 100 held at first, 94 are left after the lost start and 88 now.
    ExpectPaidFor(where, start, before, 2);
    ExpectTheBattleToPlay(where);
    ExpectNoFault(where, faults, exceptions);
}

void BattleStartTaps::BackKeyTwiceWhilePending(const Start& start) {
    const std::string where = Format("{0}, then the back key twice while it is on its way: ", start.Button);
    const std::vector<int64_t> before = HeldOnTheServer(start);
    const size_t sent = CallsOf(start.Call);
    const size_t faults = ClientFaults().size();
    const size_t exceptions = Exceptions().size();

    Server().DelayReplies(REPLY_DELAY);
    User().Tap(Find(start.Button));
    // The start need not go out in the frame of the tap, so frames are stepped one by one until
    // the call is counted. The back key then comes as early as it can within the pending second.
    // After 3 s the loop gives up and the assertion below reports it.
    for (float waitedS = 0; CallsOf(start.Call) == sent && waitedS < ANSWER_PATIENCE_S; waitedS += FRAME_S) {
        Step();
    }
    ASSERT_EQ(CallsOf(start.Call), sent + 1) << where << start.Call << " is sent. " << DescribeScreen();
    User().PressBack();
    Wait(TAP_GAP_S - 2 * FRAME_S);
    User().PressBack();
    Wait(ANSWER_PATIENCE_S);
    Server().DelayReplies(TimeSpan::Zero());
    AnswerDialogs();
    // A battle of another player's joining loads for a while before its first frame.
    WaitUntil(
        [this] {
            // Either outcome is accepted, since the back key may or may not have taken the player
            // out. Outside a battle, the state machine must be at rest and the scrim and both
            // transition views gone; otherwise the checks below would judge a screen that is still
            // changing.
            return IsFighting() ||
                   (!Get<GameStateMachine>()->IsTransitioning() && !View("LoadingScrimView") &&
                    !View("BattleStateTransitionView") && !View("RemoteBattleStateTransitionView"));
        },
        "the battle, or a screen that can be used");

    EXPECT_EQ(CallsOf(start.Call), sent + 1) << where << start.Call << " is sent once";
    // One price is due whether or not the client went into the battle, because the start had
    // reached the server before the back key was pressed.
    ExpectPaidFor(where, start, before, 1);
    const std::vector<int64_t> held = HeldOnTheServer(start);
    for (size_t index = 0; index < start.Costs.size(); ++index) {
        const Cost& cost = start.Costs[index];
        if (cost.ItemId != 0) {
            EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(cost.ItemId), held[index])
                << where << "the client counts " << cost.What << " as the server does. " << DescribeScreen();
        }
    }
    if (IsFighting()) {
        ExpectTheBattleToPlay(where);
        ExpectNoFault(where, faults, exceptions);
        return;
    }
    ASSERT_FALSE(IsShowing("LoadingScrimView")) << where << "a scrim stays up. " << DescribeScreen();
    ASSERT_TRUE(CanTapAnything()) << where << "nothing can be tapped. " << DescribeScreen();
    // The player who stayed on the battle's screen, or came back to it, starts it after all.
    if (!start.IsUsedUpByItsStart && IsShowing(start.Button) && IsInteractable(start.Button) &&
        UiDriver::IsReachable(Find(start.Button))) {
        Tap(start.Button);
        WaitUntil([this] { return IsFighting(); }, "the battle");
        // Two more than at the beginning, as `sent` dates from before the first tap: one for the
        // start that was left and one for this tap.
        EXPECT_EQ(CallsOf(start.Call), sent + 2) << where << "the next tap sends " << start.Call << " once";
        ExpectTheBattleToPlay(where);
    }
    ExpectNoFault(where, faults, exceptions);
}

// Splits three ways after the tap: a start that is already out is skipped, one under a scrim must
// still lead to its battle, and any other must never be sent.
void BattleStartTaps::LeftWhileAnOpenInvitationIsDeclined(const Start& start) {
    const std::string where = Format(
        "{0} with an invitation open, then the back key before its decline is answered: ", start.Button);
    const std::vector<int64_t> before = HeldOnTheServer(start);
    const size_t faults = ClientFaults().size();
    const size_t exceptions = Exceptions().size();

    const auto [sent, declines] = TapWithAnInvitationOpen(start);
    // A moment after the tap the decline's answer is still out, so a start counted by now did not
    // wait for it. The fault is cleared first because the skip returns from here.
    if (CallsOf(start.Call) > sent) {
        // This start does not wait for the invitation's decline: the back key after it is played above.
        Server().ClearFaults();
        GTEST_SKIP() << start.Call << " goes out without waiting for the invitation's decline";
    }
    // A screen that covers its start from the tap on keeps the player on it: the back key goes to the scrim.
    const bool isCovered = IsShowing("LoadingScrimView");
    User().PressBack();
    Wait(TAP_GAP_S - 2 * FRAME_S);
    User().PressBack();
    Wait(ANSWER_PATIENCE_S);
    // Expected on both paths below: leaving the screen does not take back the decline that the tap
    // had sent.
    EXPECT_EQ(CallsOf("decline_match"), declines + 1) << where << "the open invitation is declined";
    if (isCovered) {
        WaitUntil([this] { return IsFighting(); }, "the battle the player stayed for");
        EXPECT_EQ(CallsOf(start.Call), sent + 1) << where << start.Call << " is sent once";
        ExpectPaidFor(where, start, before, 1);
        ExpectTheBattleToPlay(where);
        ExpectNoFault(where, faults, exceptions);
        return;
    }
    AnswerDialogs();
    WaitUntil(
        [this] {
            return !Get<GameStateMachine>()->IsTransitioning() && !View("LoadingScrimView") &&
                   !View("BattleStateTransitionView") && !View("RemoteBattleStateTransitionView");
        },
        "a screen that can be used");

    EXPECT_EQ(CallsOf(start.Call), sent) << where << start.Call << " is not sent";
    EXPECT_FALSE(IsFighting()) << where << "a battle starts behind the screen the player went back to";
    // Zero battles means that each cost must stand exactly where it stood before the tap.
    ExpectPaidFor(where, start, before, 0);
    EXPECT_TRUE(CanTapAnything()) << where << "nothing can be tapped. " << DescribeScreen();
    ExpectNoFault(where, faults, exceptions);
}

// Returns with the decline still pending: 0.1 s has passed of its 1 s delay. Callers rely on that
// to act, or to look, before the start may go.
BattleStartTaps::CallsBefore BattleStartTaps::TapWithAnInvitationOpen(const Start& start) {
    BattleInvitations(Server(), *Get<SystemMessageUtil>()).Send("friend-sorrel", "Sorrel");
    WaitUntil([this] { return IsShowing("BattleInviteMessageView.AcceptButton"); }, "the invitation");
    // Counted after the invitation shows and before the tap, so that any rise is owed to the tap.
    const CallsBefore before{.Starts = CallsOf(start.Call), .Declines = CallsOf("decline_match")};
    // Only the decline is slowed; the start's own answer comes without this delay.
    Server().Inject("decline_match", Sandbox::Fault::Delay(REPLY_DELAY));
    User().Tap(Find(start.Button));
    Wait(TAP_GAP_S);
    return before;
}

void BattleStartTaps::DeclinesAnOpenInvitationFirst(const Start& start) {
    const std::string where = Format("{0} with an invitation open: ", start.Button);
    const std::vector<int64_t> before = HeldOnTheServer(start);
    const size_t faults = ClientFaults().size();
    const size_t exceptions = Exceptions().size();

    const auto [sent, declines] = TapWithAnInvitationOpen(start);
    EXPECT_EQ(CallsOf("decline_match"), declines + 1) << where << "the open invitation is declined";
    EXPECT_EQ(CallsOf(start.Call), sent) << where << start.Call << " waits for the decline's answer";
    EXPECT_FALSE(IsShowing("BattleInviteMessageView.AcceptButton"))
        << where << "the invitation can still be accepted beside the battle. " << DescribeScreen();
    // The invitation's return also ends the wait, so that a start which failed and brought it back
    // is reported by the assertion below with the screen described, not as a wait that ran out.
    WaitUntil([this] { return IsFighting() || IsShowing("BattleInviteMessageView.AcceptButton"); },
              "the battle");
    Server().ClearFaults();
    ASSERT_TRUE(IsFighting()) << where << "no battle after the decline. " << DescribeScreen();
    EXPECT_EQ(CallsOf(start.Call), sent + 1) << where << start.Call << " is sent once";
    EXPECT_EQ(CallsOf("decline_match"), declines + 1) << where << "the invitation is declined once";
    ExpectPaidFor(where, start, before, 1);
    ExpectTheBattleToPlay(where);
    ExpectNoFault(where, faults, exceptions);
}

// The lambda copies the id, since the cost is kept and asked long after this call has returned.
// Setting `ItemId` as well turns on the comparison with the client's own count.
BattleStartTaps::Cost BattleStartTaps::Item(uint64_t itemId, int64_t perStart) {
    return {.What = Format("item {0}", itemId),
            .Held = [itemId](Sandbox::World& world) { return Sandbox::CountOf(world, itemId); },
            .PerStart = perStart,
            .ItemId = itemId};
}

// Gives the amounts in the order of the start's costs, which the checks rely on to pair them by
// index. A start without costs gives an empty list, and its payment checks then compare nothing.
std::vector<int64_t> BattleStartTaps::HeldOnTheServer(const Start& start) {
    std::vector<int64_t> held;
    Server().Edit([&](Sandbox::World& world) {
        for (const Cost& cost : start.Costs) {
            held.push_back(cost.Held(world));
        }
    });
    return held;
}

// Here the start goes first and the invitation second, so it is the start's answer that is
// delayed. The price is not checked.
void BattleStartTaps::AnInvitationWhilePendingWaits(const Start& start) {
    const std::string where = Format("{0}, with an invitation come while it was on its way: ", start.Button);
    const size_t faults = ClientFaults().size();
    const size_t exceptions = Exceptions().size();
    const size_t sent = CallsOf(start.Call);
    const size_t declines = CallsOf("decline_match");

    Server().Inject(start.Call, Sandbox::Fault::Delay(REPLY_DELAY));
    User().Tap(Find(start.Button));
    Wait(TAP_GAP_S);
    ASSERT_EQ(CallsOf(start.Call), sent + 1) << where << start.Call << " goes out";
    BattleInvitations(Server(), *Get<SystemMessageUtil>()).Send("friend-sorrel", "Sorrel");
    const auto offered = [this] { return IsShowing("BattleInviteMessageView.AcceptButton"); };
    // Looks every 0.1 s until the battle shows or 3 s have passed, as an offer that came and went
    // would be missed by a single look at the end. The first sighting ends the loop, so it is
    // reported once.
    for (float waited = 0.0f; waited < ANSWER_PATIENCE_S && !IsFighting(); waited += TAP_GAP_S) {
        if (offered()) {
            ADD_FAILURE() << where << "the invitation is offered beside the start. " << DescribeScreen();
            break;
        }
        Wait(TAP_GAP_S);
    }
    WaitUntil([this] { return IsFighting(); }, "the battle");
    Server().ClearFaults();
    // Lets the decline that follows the battle's start go out before the calls are counted.
    Settle();
    EXPECT_EQ(CallsOf(start.Call), sent + 1) << where << start.Call << " is sent once";
    EXPECT_EQ(CallsOf("decline_match"), declines + 1)
        << where << "the invitation is declined with the battle";
    EXPECT_FALSE(offered()) << where << "the invitation is offered in the battle";
    ExpectTheBattleToPlay(where);
    ExpectNoFault(where, faults, exceptions);
}

// The order matters: the refusal is awaited, its dialogs answered and the fault cleared before the
// invitation is sent, so that only something left over from the failed start could hold it back.
// It ends with the invitation still open.
void BattleStartTaps::AnInvitationAfterARefusalIsOffered(const Start& start) {
    const std::string where = Format("{0}, refused: ", start.Button);
    const size_t faults = ClientFaults().size();
    const size_t exceptions = Exceptions().size();

    Server().Inject(start.Call, Sandbox::Fault::Fail(Serverproto::Error));
    // Each mode logs its refusal in words of its own.
    AllowErrors();
    User().Tap(Find(start.Button));
    WaitUntil([this, &start] { return Server().Unanswered(start.Call) == 0; }, "the refusal");
    Settle();
    AnswerDialogs();
    Server().ClearFaults();
    BattleInvitations(Server(), *Get<SystemMessageUtil>()).Send("friend-sorrel", "Sorrel");
    WaitUntil([this] { return IsShowing("BattleInviteMessageView.AcceptButton"); },
              where + "the invitation offered");
    ExpectNoFault(where, faults, exceptions);
}

std::vector<std::string> BattleStartTaps::SilentRefusals(const Start& start, int code) {
    // The base class's name is spelled out because this method hides the one it calls.
    return RefusedActions::SilentRefusals(
        {.Taps = {start.Button}, .Call = start.Call, .IsTappedAgain = false}, code);
}

// `WaitForTurn` gives false when the battle ends without a turn for the player. The failure does
// not stop the scenario, so the fault check after it still runs.
void BattleStartTaps::ExpectTheBattleToPlay(const std::string& where) {
    EXPECT_TRUE(WaitForTurn()) << where << "the battle ends before the player's first turn";
}

// `before` must come from `HeldOnTheServer` for the same start. The difference must match exactly,
// so taking too little fails as well as taking too much: at 6 a start, one battle must move 100 to
// 94.
void BattleStartTaps::ExpectPaidFor(const std::string& where, const Start& start,
                                    const std::vector<int64_t>& before, int64_t battles) {
    const std::vector<int64_t> after = HeldOnTheServer(start);
    for (size_t index = 0; index < start.Costs.size(); ++index) {
        const Cost& cost = start.Costs[index];
        EXPECT_EQ(before[index] - after[index], battles * cost.PerStart)
            << where << cost.What << " is taken once for each of " << battles << " battles";
    }
}

// The two numbers are the lengths of the lists before the scenario, so entries from earlier in the
// test are passed over: with 2 faults before and 3 now, only the one at index 2 is reported. Each
// new entry is a failure of its own, and none stops the rest. It belongs at the end of a path,
// since it sees only what has been logged by then.
void BattleStartTaps::ExpectNoFault(const std::string& where, size_t faultsBefore, size_t exceptionsBefore) {
    const std::vector<std::string> faults = ClientFaults();
    for (size_t index = faultsBefore; index < faults.size(); ++index) {
        ADD_FAILURE() << where << "the sandbox calls out a client fault: " << faults[index];
    }
    const std::vector<std::string> exceptions = Exceptions();
    for (size_t index = exceptionsBefore; index < exceptions.size(); ++index) {
        ADD_FAILURE() << where << "an exception: " << exceptions[index];
    }
}

}  // namespace Taviolo

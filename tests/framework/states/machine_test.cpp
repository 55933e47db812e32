/*
 * Drives a state machine through overlapping, delayed, vetoed and failing transitions and compares
 * one trace string with the expected order of entries and exits. A request goes through the
 * machine's hooks, where a test can refuse the entry or hold back the end of the exit. Held exits
 * pile up in a list that the test runs by hand, in an order of its choosing. The last test drives
 * a pooled machine through the same kind of state.
 */
#include "framework/states/machine.h"

#include <gtest/gtest.h>

#include "engine/scene/runtime.h"
#include "framework/states/pooled_machine.h"

namespace Tessark {
namespace {

/// Writes "+name" to the trace as it is entered and "-name" as it is left.
class TracedState final : public AState {
public:
    TracedState(std::string& trace, std::string name, Action entered)
        : _trace(trace), _name(std::move(name)), _entered(std::move(entered)) {}

    void Entering(const Ref<ITransitionContext>&) override {
        // Written before the callback runs, so that a callback that throws or asks for another
        // state does so with its own entry already in the trace.
        _trace += "+" + _name;
        _entered();
    }
    void Exiting() override { _trace += "-" + _name; }

private:
    std::string& _trace;
    std::string _name;
    Action _entered;
};

class SlowMachine final : public Machine<AState> {
public:
    bool IsSlow = false;
    bool VetoesEntries = false;
    std::vector<Action> ExitWork;

private:
    bool BeginEnteringState() override { return !VetoesEntries; }

    // With IsSlow set, the transition stays open until the test calls the stored action; otherwise
    // it ends within this call.
    void FinishExitingState(const Ref<AState>&, Action finished) override {
        if (IsSlow) {
            ExitWork.push_back(finished);
        } else {
            finished();
        }
    }
};

class StateMachine : public testing::Test {
protected:
    void Enter(std::string name, Action entered = nullptr) {
        _machine->EnterState(New<TracedState>(_trace, name, entered));
    }

    // Members are built in this order and destroyed in reverse, so the trace that states hold by
    // reference outlives the machine.
    Runtime _runtime;
    std::string _trace;
    Ref<SlowMachine> _machine = New<SlowMachine>();
};

TEST_F(StateMachine, TheLastRequestMadeWhileEnteringWins) {
    Enter("A", {Unowned, [&] {
                    // Both requests arrive while A is still being entered. Only the later one is
                    // carried out, after A is left, so B never shows in the trace.
                    Enter("B");
                    Enter("C");
                }});
    EXPECT_EQ(_trace, "+A-A+C");
}

TEST_F(StateMachine, ARequestMadeWhileLeavingIsRefused) {
    Enter("A");
    _machine->IsSlow = true;
    Enter("B");
    Enter("C");
    EXPECT_TRUE(_machine->IsTransitioning());
    // One entry proves that the request for C was dropped and not queued: only the exit towards B
    // is waiting.
    ASSERT_EQ(_machine->ExitWork.size(), 1u);
    _machine->ExitWork[0]();
    EXPECT_EQ(_trace, "+A-A+B");
}

TEST_F(StateMachine, ARequestOvertakesOneThatHasNoStateToLeave) {
    _machine->IsSlow = true;
    Enter("A");
    Enter("B");
    // With no current state, the request for B does not wait for A's. Ending B's exit work first
    // enters B, and ending A's afterwards must not enter the overtaken A.
    _machine->ExitWork[1]();
    _machine->ExitWork[0]();
    EXPECT_EQ(_trace, "+B");
}

TEST_F(StateMachine, NothingIsEnteredAfterTheShutdown) {
    Enter("A");
    _machine->IsSlow = true;
    Enter("B");
    _machine->Shutdown();
    // The exit work still held from before the shutdown ends late. Neither it nor the new request
    // may enter a state, and A is left only once.
    _machine->ExitWork[0]();
    Enter("C");
    EXPECT_EQ(_trace, "+A-A");
}

TEST_F(StateMachine, GoesOnAfterAStateHasThrown) {
    Enter("A", [] { throw std::runtime_error("broken"); });
    Enter("B");
    EXPECT_EQ(_trace, "+A-A+B");
}

// Exit work that reports its end twice, as a job whose completion fires again, enters its state once.
TEST_F(StateMachine, ExitWorkEndedTwiceEntersItsStateOnce) {
    Enter("A");
    _machine->IsSlow = true;
    Enter("B");
    ASSERT_EQ(_machine->ExitWork.size(), 1u);
    _machine->ExitWork[0]();
    _machine->ExitWork[0]();
    EXPECT_EQ(_trace, "+A-A+B");
    EXPECT_FALSE(_machine->IsTransitioning());
}

TEST_F(StateMachine, AVetoedEntryLeavesNothingToLeave) {
    Enter("A");
    _machine->VetoesEntries = true;
    Enter("B");
    // A has been left by the time B is refused, so the machine holds no state, and entering C
    // later adds no "-B".
    EXPECT_EQ(_machine->Current(), nullptr);
    _machine->VetoesEntries = false;
    Enter("C");
    EXPECT_EQ(_trace, "+A-A+C");
}

TEST_F(StateMachine, APoolKeepsTheFirstStateOfAClass) {
    const auto pooled = New<PooledMachine<AState>>();
    // No state of this class has been added yet, so this request leaves no mark in the trace.
    pooled->EnterState<TracedState>();
    pooled->AddState(New<TracedState>(_trace, "A", nullptr));
    pooled->AddState(New<TracedState>(_trace, "B", nullptr));
    pooled->EnterState<TracedState>();
    pooled->EnterState<TracedState>();
    EXPECT_EQ(_trace, "+A-A+A");
}

}  // namespace
}  // namespace Tessark

/*
 * Tests the dispatch system with listeners that append what they hear to one shared string, so
 * that a single comparison shows who heard an action, in which order and how often. A listener can
 * also run a one-time callback inside its handler, with which a test changes registrations, ends a
 * listener, throws or shuts down in the middle of a delivery.
 */
#include "framework/dispatch/dispatch_system.h"

#include "engine/scene/runtime.h"
#include "support/allocation_count.h"
#include "support/engine/exit_race.h"

namespace Tessark {
namespace {

struct DPingAction {
    std::string Text;
};

struct DPongAction {};

class Listener : public Object, public Handles<DPingAction> {
public:
    using Object::Expire;

    Listener(std::string name, std::string* heard) : _name(std::move(name)), _heard(*heard) {}

    Action onNextPing;

protected:
    void HandleDispatchAction(DPingAction action) override {
        _heard += _name + action.Text + " ";
        // The action is this handler's own copy, so the change must not reach the next listener:
        // "a1 b1 " shows that b still got the original text.
        action.Text = "changed";
        // The callback is used up before it runs, so a nested ping that comes back to this handler
        // does not start it again.
        onNextPing.CallOnce();
    }

    std::string _name;
    std::string& _heard;
};

class PongListener final : public Listener, public Handles<DPongAction> {
public:
    using Listener::Listener;

private:
    void HandleDispatchAction(DPongAction) override { _heard += _name + "! "; }
};

class Dispatching : public testing::Test {
protected:
    std::string Ping(std::string text) {
        dispatch->Dispatch(DPingAction{std::move(text)});
        // Returns all that was heard since the last call, earlier pongs included. When Dispatch
        // throws, this line is skipped and the text stays for the next call.
        return std::exchange(heard, "");
    }

    Runtime runtime;
    std::string heard;
    Ref<DispatchSystem> dispatch = New<DispatchSystem>();
    Ref<Listener> a = New<Listener>("a", &heard);
    Ref<Listener> b = New<PongListener>("b", &heard);
};

TEST_F(Dispatching, HandlersHearTheirOwnAndInheritedActionsOnceAndInOrder) {
    dispatch->Register(b.Get());
    dispatch->Register(a.Get());
    dispatch->Register(b.Get());
    dispatch->Dispatch(DPongAction{});
    EXPECT_EQ(Ping("1"), "b! b1 a1 ");

    // Only the ping registration goes; b still hears pongs.
    dispatch->Unregister<DPingAction>(b.Get());
    a->Expire();
    CollectGarbage();
    dispatch->Dispatch(DPongAction{});
    EXPECT_EQ(Ping("2"), "b! ");
}

// An object that a handler ends during a delivery hears no more of it, nor of later ones.
TEST_F(Dispatching, AHandlerEndedByAnEarlierOneIsPassedOver) {
    const Ref<Listener> c = New<Listener>("c", &heard);
    dispatch->Register(a.Get());
    dispatch->Register(b.Get());
    dispatch->Register(c.Get());
    EXPECT_EQ(Ping("1"), "a1 b1 c1 ");

    // b has not had its turn when a ends it, so it is skipped while c still hears the ping.
    a->onNextPing = {Unowned, [&] { b->Expire(); }};
    EXPECT_EQ(Ping("2"), "a2 c2 ");
    EXPECT_EQ(Ping("3"), "a3 c3 ");

    New<Listener>("d", &heard)->Expire();
    EXPECT_EQ(Ping("4"), "a4 c4 ");
    c->Expire();
    CollectGarbage();
    EXPECT_EQ(Ping("5"), "a5 ");
}

TEST_F(Dispatching, ChangesWaitForTheOutermostDispatch) {
    dispatch->Register(a.Get());
    a->onNextPing = {Unowned, [&] {
                         dispatch->Unregister(a.Get());
                         dispatch->Register(b.Get());
                         // Both requests above are still waiting, so these two pings reach a
                         // alone; b takes over with the next outer ping.
                         dispatch->Dispatch(DPingAction{"-nested"});
                         dispatch->Dispatch(DPingAction{"-again"});
                     }};

    EXPECT_EQ(Ping("1"), "a1 a-nested a-again ");
    EXPECT_EQ(Ping("2"), "b2 ");
}

TEST_F(Dispatching, AThrowEndsTheDeliveryAndKeepsThePendingRequests) {
    dispatch->Register(a.Get());
    dispatch->Register(b.Get());
    a->onNextPing = {Unowned, [&] {
                         dispatch->Unregister(a.Get());
                         throw std::runtime_error("no");
                     }};

    EXPECT_THROW(Ping("1"), std::runtime_error);
    // The "a1 " is left from the call that threw. The waiting removal takes effect only after this
    // delivery, so a still hears 2 but not 3.
    EXPECT_EQ(Ping("2"), "a1 a2 b2 ");
    EXPECT_EQ(Ping("3"), "b3 ");
}

TEST_F(Dispatching, AShutdownInsideAHandlerLetsTheDeliveryFinish) {
    dispatch->Register(a.Get());
    dispatch->Register(b.Get());
    // The shutdown comes while b is still to be called: b hears this ping, and nobody hears the
    // next.
    a->onNextPing = {dispatch, &DispatchSystem::Shutdown};

    EXPECT_EQ(Ping("1"), "a1 b1 ");
    EXPECT_EQ(Ping("2"), "");
}

/// Sends a pong for every ping it hears.
class Relay final : public Object, public Handles<DPingAction> {
public:
    explicit Relay(DispatchSystem* dispatch) : _dispatch(dispatch) {}

private:
    void HandleDispatchAction(DPingAction) override { _dispatch->Dispatch(DPongAction{}); }

    DispatchSystem* _dispatch;
};

// Actions go out on every frame, so a delivery may not allocate, also when it nests or passes over the dead.
TEST_F(Dispatching, ADeliveryAllocatesNothing) {
    const Ref<Listener> c = New<Listener>("c", &heard);
    const Ref<Relay> relay = New<Relay>(dispatch.Get());
    dispatch->Register(a.Get());
    dispatch->Register(relay.Get());
    dispatch->Register(b.Get());
    dispatch->Register(c.Get());
    const DPingAction ping{"-"};
    // The relay's pong is delivered in full before b hears the ping. This round also gets the
    // registrations done before the counting starts.
    EXPECT_EQ(Ping("-"), "a- b! b- c- ");
    // The two counted rounds append 18 characters, so the string itself need not grow.
    heard.reserve(100);
    c->Expire();

    const std::int64_t before = AllocationCount();
    dispatch->Dispatch(ping);
    dispatch->Dispatch(ping);
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_EQ(heard, "a- b! b- a- b! b- ");
}

// Each action type is numbered once, when a handler of it is first named; a thread may still name one while
// the program exits.
TEST(DispatchSystem, AThreadNumbersAnActionTypeWhileTheProgramExits) {
    // This style starts the child as a fresh run of the test program instead of only forking,
    // which matters where threads are involved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            struct DExitingAction {};
            static const Type handler = TypeOf<IDispatchHandler<DExitingAction>>();
            DispatchSystem::ActionTypeOf(handler);
            RunWhileTheProgramExits([] { DispatchSystem::ActionTypeOf(handler); });
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Tessark

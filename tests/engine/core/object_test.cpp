/*
 * Pins the lifetime rules of Object with its Ref, Weak, Callback and Event. An object that loses
 * its last Ref stays alive until CollectGarbage, which stands for the end of a frame, whereas
 * Expire makes it null at once for those who still point to it. The fixture counts live Screens
 * after each test, so a leaked one fails the test that made it.
 */
#include "engine/core/object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/app_static.h"
#include "engine/core/event.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// It does not derive from Object, so a Ref to it shows that references work through a plain
// interface too.
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class Screen : public Object, public IGreeter {
public:
    using Object::Expire;

    std::string Greet() const override { return name; }
    void Count(int amount) { total += amount; }
    void CountOne() { ++total; }

    // The text is too long for the string's inner buffer, so a read after the object's destruction
    // would touch freed heap memory and could be noticed.
    std::string name = "a name long enough to live on the heap";
    int total = 0;
    Ref<Screen> other;
    Action onClick;
};

class ObjectModel : public testing::Test {
protected:
    static int ScreensAfterFrame() {
        CollectGarbage();
        return LiveObjectCount(TypeOf<Screen>());
    }

    // The locals of the test body are gone by now, so a Screen that is still counted is held by a
    // cycle, a static or a lost reference.
    void TearDown() override { EXPECT_EQ(ScreensAfterFrame(), 0); }
};

TEST_F(ObjectModel, AnObjectReleasedInsideItsOwnCallbackLastsUntilTheFrameEnds) {
    Ref<Screen> holder = New<Screen>();
    Screen* screen = holder.Get();
    std::string seen;
    // The callback drops the last Ref to its owner and then itself, and still reads the owner's
    // name and its own captured suffix. Both must outlast the call: the suffix is long enough to
    // live on the heap as well.
    screen->onClick = {screen, [&, screen, suffix = std::string(40, '!')] {
                           holder = nullptr;
                           screen->onClick = nullptr;
                           seen = screen->name + suffix;
                       }};

    screen->onClick();

    EXPECT_THAT(seen, HasSubstr("heap!"));
    EXPECT_EQ(LiveObjectCount(TypeOf<Screen>()), 1);
}

TEST_F(ObjectModel, ACallbackKeepsADroppedOwnerAliveUnlessItIsWeak) {
    Ref<Screen> screen = New<Screen>();
    const Weak<Screen> watcher = screen;
    // A callback made from a Ref holds its owner; one made from a Weak does not, and returns an
    // empty value once the owner is gone.
    Callback<void(int)> reply{screen, &Screen::Count};
    const Callback<std::string()> weakQuestion{watcher, &Screen::Greet};
    screen = nullptr;

    EXPECT_EQ(ScreensAfterFrame(), 1);
    // CallOnce also lets go of the owner, but the object lives on until the next collection, which
    // is why the weak callback can still answer below.
    reply.CallOnce(5);
    EXPECT_EQ(watcher->total, 5);
    EXPECT_NE(weakQuestion(), "");

    EXPECT_EQ(ScreensAfterFrame(), 0);
    EXPECT_FALSE(watcher);
    EXPECT_EQ(weakQuestion(), "");
}

TEST_F(ObjectModel, AnObjectTakenUpAgainBeforeTheFrameEndsSurvives) {
    const Ref<Screen> rescued = New<Screen>().Get();
    EXPECT_EQ(ScreensAfterFrame(), 1);
}

TEST_F(ObjectModel, AnExpiredObjectIsNullEverywhereAndBreaksItsCycles) {
    Ref<Screen> first = New<Screen>();
    first->other = New<Screen>();
    first->other->other = first;
    const Ref<IGreeter> greeter = first;
    bool wasCalled = false;
    const Action late{first, [&] { wasCalled = true; }};

    // The two Screens hold each other, so counting alone would not free them. Expiring the first
    // clears its hold on the second, and both are gone although first, greeter and late are still
    // in scope.
    first->Expire();
    late();

    EXPECT_FALSE(first);
    EXPECT_EQ(greeter, nullptr);
    EXPECT_FALSE(wasCalled);
    EXPECT_THROW(greeter->Greet(), NullReferenceError);
    EXPECT_EQ(ScreensAfterFrame(), 0);
}

TEST_F(ObjectModel, MisuseThrowsAndIsLoggedAtABoundary) {
    class Undefined;
    // A Ref can be declared, and throws on null, even for a type that is not defined at this
    // point.
    const Ref<Undefined> undefined;
    const std::vector<int> list{1, 2};
    std::vector<std::string> lines;
    const LogHook hook([&](LogSeverity, std::string_view text) { lines.emplace_back(text); });

    EXPECT_FALSE(Guarded([] { Ref<Screen>()->Greet(); }, "Shop"));

    EXPECT_THAT(lines, ElementsAre(AllOf(HasSubstr("Screen"), HasSubstr("in Shop"))));
    EXPECT_THROW(undefined.operator->(), NullReferenceError);
    EXPECT_THROW(At(list, -1), std::out_of_range);
    // Cut to 32 bits this index would be 0 and look valid, so the check has to be made at full
    // width.
    EXPECT_THROW(At(list, uint64_t{1} << 32), std::out_of_range);
    EXPECT_THROW(Screen(), std::logic_error);
    // A lambda without an owner must not turn into an Action by itself: the caller names an owner,
    // or says Unowned.
    static_assert(!std::is_convertible_v<decltype([&list] { return list.size(); }), Action>);
}

TEST_F(ObjectModel, AConstructorThatThrowsAfterSharingItselfLeavesNothingBehind) {
    struct Failing : Screen {
        Failing() {
            // The temporary Ref takes the count up and back to zero inside the constructor. The
            // collection below must not destroy again an object that the failed New has already
            // cleaned up.
            Ref<Screen>{this};
            throw std::runtime_error("no");
        }
    };
    EXPECT_THROW(New<Failing>(), std::runtime_error);
    CollectGarbage();
    EXPECT_EQ(LiveObjectCount(TypeOf<Failing>()), 0);
}

// An event counts the listeners that it would call: one added twice counts twice, one whose owner has gone
// not at all.
TEST_F(ObjectModel, AnEventCountsTheListenersThatItWouldCall) {
    const Ref<Screen> kept = New<Screen>();
    Event<int> event;
    EXPECT_EQ(event.ListenerCount(), 0);
    event.Add({kept, &Screen::Count});
    event.Add({kept, &Screen::Count});
    {
        const Ref<Screen> gone = New<Screen>();
        event.Add({gone, &Screen::Count});
        EXPECT_EQ(event.ListenerCount(), 3);
        gone->Expire();
    }
    EXPECT_EQ(event.ListenerCount(), 2);
    event.RemoveAllOf(kept.Get());
    EXPECT_EQ(event.ListenerCount(), 0);
}

TEST_F(ObjectModel, AnEventCallsTheListenersThatItHadWhenItFired) {
    const Ref<Screen> removed = New<Screen>();
    const Ref<Screen> added = New<Screen>();
    Event<int> event;
    // Set replaces the whole list, this running listener included, so afterwards the event holds
    // CountOne alone.
    event.Add({Unowned, [&] {
                   event.Remove({removed, &Screen::Count});
                   event.Set({added, &Screen::CountOne});
               }});
    event.Add({removed, &Screen::Count});

    // The first firing still calls the removed listener, which gets 10, and not the one just set.
    // The second calls only CountOne, so that total is 1, and the third finds no one.
    event(10);
    event(100);
    event.RemoveAllOf(added.Get());
    event(1000);

    EXPECT_EQ(removed->total, 10);
    EXPECT_EQ(added->total, 1);
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(ObjectModel, AppStaticsGoBackToTheirInitialValues) {
    static AppStatic<int> s_index{7};
    static AppStatic<Ref<Screen>> s_instance;
    s_index = 9;
    s_instance = New<Screen>();

    // The reset also releases the Screen held by the static, which would otherwise outlive the
    // test and be counted in TearDown.
    ResetAppStatics();

    EXPECT_EQ(*s_index, 7);
    EXPECT_FALSE(*s_instance);
}

}  // namespace
}  // namespace Engine

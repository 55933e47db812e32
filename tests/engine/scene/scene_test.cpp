/*
 * Drives the scene layer through a real runtime: objects are built, a frame is run with `Step`,
 * and the order of what happened is compared. Recorder hooks, routines, posted lambdas and kept
 * tasks append to one shared list, which the tests empty as they read it, so an expectation covers
 * the stretch since the last read. The `Scenes` tests share a fixture that owns a runtime. The
 * `Runtimes` tests make their own, or do without, because they check what a runtime's start and
 * end do to posted work, clocks and live objects.
 */
#include "engine/scene/scene.h"

#include <gmock/gmock.h>

#include <thread>

#include "engine/assets/content_error.h"
#include "engine/core/app_static.h"
#include "engine/core/enum.h"
#include "engine/core/log.h"
#include "engine/core/stepped_clock.h"
#include "engine/di/container.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Outlives each test, so a test must empty it before relying on it. It needs no lock: the test
// that posts from another thread appends only when the posted work runs inside `Step`.
std::vector<std::string> s_calls;

// Leaves the list empty, so a later expectation does not have to repeat calls that were already
// checked.
std::vector<std::string> TakeCalls() {
    return std::exchange(s_calls, {});
}

class HookRecorder final : public Component {
public:
    // "begun" is noted before `StartRoutine` returns, even if the routine is stopped straight
    // after. "ended" needs both waits to finish, the second inside a nested routine, so a routine
    // cut off at either one leaves only "begun".
    Routine Count(float seconds) {
        s_calls.emplace_back("begun");
        co_await Wait::Seconds{seconds};
        co_await Finish();
        s_calls.emplace_back("ended");
    }

    // Empty by default, when hooks are only recorded. It is set after `Add` has returned, so it
    // misses the first wake and enable.
    std::function<void(std::string_view hook)> Reaction;
    SERIALIZED(int, Number);
    SERIALIZED(std::vector<Ref<Transform>>, Links);

private:
    static Routine Finish() { co_await Wait::EndOfFrame{}; }

    // The call is recorded before the reaction runs, so a reaction that throws still leaves its
    // entry. The reaction comes last because it may destroy this component, and nothing here
    // touches a member after it.
    void Note(std::string_view hook) {
        s_calls.push_back(fmt::format("{} {}", Name(), hook));
        if (Reaction) {
            Reaction(hook);
        }
    }

    void OnWake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};
REGISTER_TYPE(HookRecorder);

class Scenes : public testing::Test {
protected:
    Scenes() { s_calls.clear(); }

    // With no parent the object is a root. Under an active parent, wake and enable have already
    // run when this returns; start and update wait for a frame.
    static Ref<HookRecorder> Add(std::string name, const Ref<Component>& parent = nullptr) {
        return SceneObject::Create(std::move(name), parent ? parent->GetTransform() : nullptr)
            ->AddComponent<HookRecorder>();
    }

    Runtime _runtime;
};

TEST_F(Scenes, HooksFollowActivityAndEnabling) {
    const Ref<HookRecorder> parent = Add("a");
    // Deactivated before any frame, "a" never starts or updates, and "b", made beneath it, does
    // not even wake.
    parent->GetSceneObject()->SetActive(false);
    const Ref<HookRecorder> child = Add("b", parent);
    _runtime.Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("a wake", "a enable", "a disable"));
    EXPECT_TRUE(child->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(child->GetSceneObject()->IsActiveInHierarchy());

    // Disabling the component on "a" first means that activating its object reaches only "b". Over
    // two frames "b" starts once and updates twice.
    parent->SetEnabled(false);
    parent->GetSceneObject()->SetActive(true);
    _runtime.Step();
    _runtime.Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("b wake", "b enable", "b start", "b update", "b update"));

    // `Destroy` is deferred: "b" still updates in the coming frame, and the objects go after that.
    // "a" gets no disable call, being disabled already, and is destroyed before its child is
    // disabled.
    parent->GetSceneObject()->Destroy();
    EXPECT_TRUE(child);
    _runtime.Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("b update", "a destroy", "b disable", "b destroy"));
    EXPECT_FALSE(parent || child);
}

TEST_F(Scenes, AnyHookMayDestroyTheParentOrUnloadTheScene) {
    // Wake is left out because it has run before the reaction is set. The first step brings start
    // and update, the switch off and on brings disable and enable, and the final `DestroyNow`
    // brings destroy.
    for (const std::string_view hook : {"enable", "start", "update", "disable", "destroy"}) {
        for (const bool unloads : {false, true}) {
            const Ref<HookRecorder> parent = Add("a");
            const Ref<SceneObject> object = Add("b", parent)->GetSceneObject();
            object->GetComponent<HookRecorder>()->Reaction =
                [&, scene = Scene::Active()](std::string_view running) {
                    // A reference tests false once its object is destroyed, so the check on
                    // `parent` keeps a hook that runs again from acting on a parent already gone.
                    if (running == hook && parent) {
                        unloads ? scene->UnloadNow() : parent->GetSceneObject()->DestroyNow();
                    }
                };
            _runtime.Step();
            for (const bool active : {false, true}) {
                // The reaction may have destroyed the object in the step above or in the previous
                // turn of this loop.
                if (object) {
                    object->SetActive(active);
                }
            }
            if (object) {
                object->DestroyNow();
            }
            _runtime.Step();
            EXPECT_FALSE(parent || object) << hook;
            EXPECT_EQ(LiveObjectCount(TypeOf<HookRecorder>()), 0) << hook;
        }
    }
}

TEST_F(Scenes, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    std::string logged;
    const LogHook hook([&](LogSeverity, std::string_view text) { logged = text; });
    // "a" was added first and updates first, so "b update" as the last call shows that the frame
    // went on past the throw.
    Add("a")->Reaction = [](std::string_view running) {
        if (running == "update") {
            throw std::runtime_error("broken");
        }
    };
    Add("b");
    _runtime.Step();
    EXPECT_EQ(TakeCalls().back(), "b update");
    EXPECT_THAT(logged, testing::HasSubstr("broken"));
}

TEST_F(Scenes, ReparentingKeepsTheWorldPlaceAndOnlyRealChangesCount) {
    const Ref<Transform> parent = Add("a")->GetTransform();
    const Ref<Transform> child = Add("b")->GetTransform();
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    child->SetPosition({4, 0, 0});
    child->SetParent(parent);
    // The parent turns its local z axis onto world x and doubles lengths, so world (4, 0, 0)
    // becomes local (0, 0, 2). Raising the parent by 1 then carries the child to (4, 1, 0).
    EXPECT_LT(Distance(child->LocalPosition(), {0, 0, 2}), 1e-4f);
    parent->SetLocalPosition({0, 1, 0});
    EXPECT_LT(Distance(child->Position(), {4, 1, 0}), 1e-4f);
    // A transform cannot be placed under its own descendant, which would close a loop in the tree.
    EXPECT_THROW(parent->SetParent(child), std::logic_error);
    EXPECT_EQ(SceneObject::Find("a/b"), child->GetSceneObject());

    const std::uint64_t version = parent->TreeVersion();
    // Neither call changes anything: the position is the one it has, and "b" is the only child and
    // so already last. The version must stay, or whatever compares it would see a change that
    // never was.
    child->SetLocalPosition(child->LocalPosition());
    child->SetAsLastSibling();
    EXPECT_EQ(parent->TreeVersion(), version);
    child->SetLocalScale({});
    EXPECT_NE(parent->TreeVersion(), version);
}

TEST_F(Scenes, ACloneRemapsInnerReferencesAndWakesOnceItIsWhole) {
    const Ref<Transform> outsider = Add("outside")->GetTransform();
    const Ref<HookRecorder> original = Add("a");
    const Ref<HookRecorder> child = Add("b", original);
    // The inactive child is copied as inactive, so the copy's "b" does not wake and the default
    // search below skips it.
    child->GetSceneObject()->SetActive(false);
    original->Number = 7;
    original->Links = {child->GetTransform(), outsider};
    TakeCalls();

    const Ref<Container> scope = New<Container>();
    const Ref<HookRecorder> copy = Clone(original, outsider, scope.Get());
    EXPECT_THAT(TakeCalls(), ElementsAre("a wake", "a enable"));
    EXPECT_EQ(copy->Number, 7);
    // The link to the original's own child now points at the copy's child, while the link to an
    // object outside the cloned tree is kept as it was.
    EXPECT_THAT(copy->Links, ElementsAre(copy->GetTransform()->Find("b"), outsider));
    EXPECT_EQ(copy->GetComponentsInChildren<HookRecorder>().size(), 1u);
    // Index 1 is the inactive child: the scope reaches the whole copied tree, including objects
    // that have not woken.
    EXPECT_EQ(copy->GetComponentsInChildren<HookRecorder>(Search::IncludeInactive).at(1)->OwnScope(),
              scope.Get());
}

class Marker {
public:
    virtual ~Marker() = default;
};
class Probe : public Component {};
// `Marker` is a second base and no component, so its address within the object may differ from the
// component's. The expectations therefore convert with `static_cast` before comparing.
class MarkedProbe final : public Probe, public Marker {};

TEST_F(Scenes, ASearchFindsAComponentByItsClassItsBasesAndItsInterfaces) {
    const Ref<HookRecorder> recorder = Add("searched");
    const Ref<SceneObject> object = recorder->GetSceneObject();
    // Both searches miss here and must succeed once the probe is added, so a miss may not be
    // remembered beyond that.
    EXPECT_FALSE(object->GetComponent<Probe>());
    EXPECT_FALSE(object->GetComponent<Marker>());

    const Ref<MarkedProbe> marked = object->AddComponent<MarkedProbe>();
    const Ref<HookRecorder> child = Add("child", marked);
    EXPECT_EQ(object->GetComponent<Probe>(), marked);
    EXPECT_EQ(object->GetComponent<MarkedProbe>(), marked);
    EXPECT_EQ(object->GetComponent<Marker>(), static_cast<Marker*>(marked.Get()));
    EXPECT_EQ(object->GetComponent<HookRecorder>(), recorder);
    EXPECT_EQ(object->GetComponent<Component>(), object->GetTransform()) << "the transform comes first";
    // Three are the transform, the recorder and the probe. The search through children below finds
    // five, adding the child's transform and recorder.
    EXPECT_EQ(object->GetComponents<Component>().size(), 3u);
    EXPECT_EQ(object->GetComponentsInChildren<HookRecorder>().size(), 2u);
    EXPECT_EQ(object->GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(object->GetComponentsInChildren<Component>().size(), 5u);
    EXPECT_FALSE(child->GetComponent<Probe>());
    EXPECT_EQ(child->GetComponentInParent<Probe>(), marked);
    EXPECT_EQ(child->GetComponentInParent<Marker>(), static_cast<Marker*>(marked.Get()));
}

TEST_F(Scenes, RoutinesWaitInScaledTimeAndStopWithTheirObject) {
    const Ref<HookRecorder> owner = Add("a");
    // A disabled component still runs its routines; it is the object's deactivation, further down,
    // that stops them.
    owner->SetEnabled(false);
    TakeCalls();
    const RoutineHandle routine = owner->StartRoutine(owner->Count(0.5f));
    // At scale 0 a ten-second frame adds nothing to the wait. The two frames of 0.25 s then add up
    // to the 0.5 s asked for, and "ended" comes within the second.
    Time::SetScale(0);
    _runtime.Step(10);
    Time::SetScale(1);
    _runtime.Step(0.25f);
    EXPECT_THAT(TakeCalls(), ElementsAre("begun"));
    _runtime.Step(0.25f);
    EXPECT_THAT(TakeCalls(), ElementsAre("ended"));
    EXPECT_FALSE(routine.IsRunning());

    owner->StartRoutine(owner->Count(0)).Stop();
    _runtime.Step();
    owner->StartRoutine(owner->Count(0));
    owner->GetSceneObject()->SetActive(false);
    _runtime.Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("begun", "begun"));
}

TEST_F(Scenes, LoadsAndPostedWorkEndOnALaterFrame) {
    const Ref<AsyncOperation> load =
        Scene::CreateAsync("stage", [](Scene& scene) { scene.CreateObject("prop"); });
    // Joined before the step, so the work is surely posted, yet it runs only in the next frame.
    std::thread([] { MainThread::Post([] { s_calls.emplace_back("posted"); }); }).join();
    EXPECT_FALSE(load->IsDone() || Scene::All().back()->IsLoaded());
    EXPECT_THAT(s_calls, IsEmpty());
    _runtime.Step();
    EXPECT_THAT(s_calls, ElementsAre("posted"));

    const Ref<Scene> scene = load->Result<Scene>();
    const Ref<SceneObject> prop = scene->Roots().at(0);
    const Ref<SceneObject> survivor = scene->CreateObject("survivor");
    // Moving the object to the persistent scene takes it out of the one being unloaded, so it
    // alone survives.
    Scene::Persistent()->Add(survivor);
    scene->UnloadAsync();
    _runtime.Step();
    EXPECT_FALSE(scene || prop);
    EXPECT_TRUE(survivor);
}

// A read on the loader thread that fails ends its operation all the same, with no result, and says why: one
// who waits for it is not left waiting. Damaged content is an error, anything else an exception.
TEST_F(Scenes, AReadThatFailsOnTheLoaderEndsItsOperation) {
    std::vector<std::string> logged;
    const LogHook hook([&](LogSeverity severity, std::string_view text) {
        logged.push_back(std::string(EnumName(severity)) + " " + std::string(text));
    });
    // Must not be called when the read fails: its own exception would add to the log, which is
    // expected to hold exactly two entries.
    const auto make = [](int) -> Ref<Object> { throw std::logic_error("made from nothing"); };
    const Ref<AsyncOperation> lost = AsyncOperation::StartOnLoader<int>(
        []() -> int { throw std::runtime_error("the disk went away"); }, {Unowned, make});
    const Ref<AsyncOperation> damaged = AsyncOperation::StartOnLoader<int>(
        []() -> int { throw ContentError("a damaged bundle"); }, {Unowned, make});
    int completions = 0;
    lost->Completed.Add({Unowned, [&completions] { ++completions; }});

    // Waits until both reads have failed on the loader thread, so that the single step below is
    // enough to deliver both ends.
    EXPECT_TRUE(LoaderThread::Finish());
    _runtime.Step();
    EXPECT_TRUE(lost->IsDone() && damaged->IsDone());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(lost->Result() || damaged->Result());
    EXPECT_THAT(logged, ElementsAre(HasSubstr("Exception runtime_error: the disk went away"),
                                    HasSubstr("Error a damaged bundle")));
}

/// Notes its runs and drops, and posts itself again as it runs when told to.
class KeptRecorder final : public MainThread::KeptTask {
public:
    bool PostsAgain = false;

private:
    void Run() override {
        s_calls.emplace_back("kept");
        // The flag is cleared before posting, so the task repeats once rather than in every frame.
        if (std::exchange(PostsAgain, false)) {
            MainThread::Post(*this);
        }
    }
    void Drop() override { s_calls.emplace_back("dropped"); }
};

TEST_F(Scenes, KeptWorkRunsOnceAFrameHoweverOftenItIsPostedAndIsToldWhenItIsDropped) {
    KeptRecorder kept;
    MainThread::Post(kept);
    MainThread::Post([] { s_calls.emplace_back("posted"); });
    // The second post, from another thread, merges with the first: one "kept", in the place of the
    // earlier post and ahead of "posted".
    std::thread([&] { MainThread::Post(kept); }).join();
    _runtime.Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("kept", "posted"));

    // Posted again as it runs, it runs again in the next frame.
    kept.PostsAgain = true;
    MainThread::Post(kept);
    _runtime.Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("kept"));
    _runtime.Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("kept"));
    _runtime.Step();
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST(Runtimes, DropWhatWasPostedForThemAndTellTheKeptWork) {
    // Declared before the runtimes, so it outlives them: a runtime that ends with the task still
    // posted calls its `Drop`.
    KeptRecorder kept;
    // There is no fixture here to clear what earlier tests recorded.
    TakeCalls();
    {
        const Runtime runtime;
        MainThread::Post(kept);
        MainThread::Post([] { s_calls.emplace_back("posted"); });
    }
    EXPECT_THAT(TakeCalls(), ElementsAre("dropped"));

    // A task dropped by one runtime can be posted again and runs in the next.
    Runtime runtime;
    MainThread::Post(kept);
    runtime.Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("kept"));
}

// A test with no runtime makes objects in the active scene, and the reset of the app's statics drops that
// scene without unloading it: what it held must go with it.
TEST(Runtimes, AScenesObjectsGoWithTheSceneDroppedUnloaded) {
    // Clears garbage of earlier tests first, which would otherwise be counted in `before` and be
    // gone by the end.
    CollectGarbage();
    const int before = LiveObjectCount();
    const Ref<HookRecorder> owner = SceneObject::Create("a")->AddComponent<HookRecorder>();
    SceneObject::Create("b", owner->GetTransform());
    Scene::Create("other")->CreateObject("c");
    ResetAppStatics();
    CollectGarbage();
    EXPECT_FALSE(owner);
    EXPECT_EQ(LiveObjectCount(), before);
}

// The frame after the device wakes is as long as the frame itself: animations and the frame's pace do not
// make up for the sleep. The unscaled clock does count it, so that what waits on it, a throttle or a label's
// age, is right on waking; a sleep before the first frame is no part of the app's time.
TEST(Runtimes, TheUnscaledClockCountsTheDevicesSleepAndTheFrameDoesNot) {
    SteppedClock clock;
    clock.Suspend(TimeSpan::FromMinutes(1));
    Runtime runtime;
    runtime.Step(0.25f);
    EXPECT_DOUBLE_EQ(Time::RealtimeS(), 0.25);

    clock.Suspend(TimeSpan::FromMinutes(10));
    runtime.Step(0.25f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaS(), 0.25f);
    EXPECT_FLOAT_EQ(Time::DeltaS(), 0.25f);
    // Two frames of 0.25 s plus the ten minutes asleep: 0.5 + 600. The minute before the runtime
    // was made is not in it, and the scaled clock below shows only the 0.5.
    EXPECT_DOUBLE_EQ(Time::RealtimeS(), 600.5);
    EXPECT_FLOAT_EQ(Time::NowS(), 0.5f);
    runtime.Step(0.25f);
    EXPECT_DOUBLE_EQ(Time::RealtimeS(), 600.75);

    // The machine's two clocks, read a moment apart, waver by microseconds: no frame counts such a difference
    // as a sleep, however many frames there are.
    for (int frame = 0; frame < 100; ++frame) {
        // Twenty microseconds in ticks. Counted as sleep, a hundred of them would add 2 ms and
        // fail the exact comparison below.
        clock.Suspend(TimeSpan::FromTicks(20 * TimeSpan::TICKS_PER_MILLISECOND / 1000));
        runtime.Step(0.25f);
    }
    EXPECT_DOUBLE_EQ(Time::RealtimeS(), 600.75 + 100 * 0.25);
}

TEST(Runtimes, LeaveNothingBehind) {
    CollectGarbage();
    const int before = LiveObjectCount();
    // The second run shows that the frame count starts at 0 again after an earlier runtime.
    for (int run = 0; run < 2; ++run) {
        Runtime runtime;
        EXPECT_EQ(Time::FrameCount(), 0);
        const Ref<HookRecorder> owner = SceneObject::Create("a")->AddComponent<HookRecorder>();
        // The runtime ends with work still open: a component linked to its own object's transform,
        // a routine with most of its 100 seconds to go, and an unload that no frame has carried
        // out. The count is compared without another `CollectGarbage`, so the runtime's end has to
        // release all of it.
        owner->Links = {owner->GetTransform()};
        owner->StartRoutine(owner->Count(100));
        runtime.Step();
        Scene::Active()->UnloadAsync();
    }
    EXPECT_EQ(LiveObjectCount(), before);
}

}  // namespace
}  // namespace Engine

/*
 * Drives the app frame by frame: each frame walks a fixed sequence of phases, and between them the
 * component scheduler, the routines, posted work and garbage collection get their turn. In a phase
 * the process-wide steps run first, then the listeners. `Run` repeats `Step` until the quit flag
 * is set, and sleeps off what is left of each frame's time. Construction claims the single runtime
 * slot; destruction runs the teardown phase, empties the engine's state and gives the slot back.
 */
#include "engine/scene/runtime.h"

#include <array>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/app_static.h"
#include "engine/core/clock.h"
#include "engine/core/clock_state.h"
#include "engine/core/errors.h"
#include "engine/scene/component_scheduler.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"

namespace Engine {
namespace {

// One slot for each phase, indexed by its value, so `Teardown` must stay the last enumerator.
template <class T>
using PerPhase = std::array<T, static_cast<std::size_t>(FramePhase::Teardown) + 1>;

AppStatic<PerPhase<Event<>>> s_listeners;
AppStatic<int> s_targetFrameRate{Runtime::DEFAULT_FRAME_RATE};
// A log hook may ask to quit from any thread.
std::atomic<bool> s_isQuitting = false;
bool s_exists = false;

// A static inside the function is built on first use, so a `FrameStep` at namespace scope in
// another file can register at any point of static initialization. It is no `AppStatic`, so the
// steps outlast a runtime and serve the next one.
std::vector<void (*)()>& StepsOf(FramePhase phase) {
    static PerPhase<std::vector<void (*)()>> steps;
    return steps[static_cast<std::size_t>(phase)];
}

void RunPhase(FramePhase phase) {
    for (const auto step : StepsOf(phase)) {
        Guarded(step);
    }
    Guarded(Runtime::On(phase));
}

}  // namespace

FrameStep::FrameStep(FramePhase phase, void (*step)()) {
    StepsOf(phase).push_back(step);
}

Runtime::Runtime() {
    // On a throw the flag stays set, since it belongs to the runtime that exists; no destructor
    // runs for the one that failed.
    if (std::exchange(s_exists, true)) {
        throw std::logic_error("There is a runtime already");
    }
    s_isQuitting = false;
    MainThread::DropPosted();
}

Runtime::~Runtime() {
    s_isQuitting = true;
    RunPhase(FramePhase::Teardown);
    // What the first round lets go of may make objects, or post work, as it goes.
    for (int round = 0; round < 2; ++round) {
        Scene::UnloadEverything();
        RoutineScheduler::Sweep();
        CollectGarbage();
        ResetAppStatics();
        MainThread::DropPosted();
        CollectGarbage();
    }
    s_isQuitting = false;
    s_exists = false;
}

void Runtime::Step(float elapsedS) {
    Time::BeginFrame(elapsedS);
    RunPhase(FramePhase::Window);
    MainThread::RunPosted();
    RunPhase(FramePhase::Completions);
    while (Time::TakeFixedStep()) {
        ComponentScheduler::FixedStep();
        RunPhase(FramePhase::FixedStep);
    }
    RunPhase(FramePhase::Input);

    ComponentScheduler::Update();
    RunPhase(FramePhase::Update);
    RoutineScheduler::Resume(false);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animation);
    ComponentScheduler::LateUpdate();
    RunPhase(FramePhase::LateUpdate);
    RunPhase(FramePhase::Cameras);
    RunPhase(FramePhase::Effects);
    ComponentScheduler::DestroyDue();

    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Audio);
    RunPhase(FramePhase::Draw);
    RoutineScheduler::Resume(true);
    RunPhase(FramePhase::EndOfFrame);
    // A second round, for destruction that falls due during layout, drawing or the end-of-frame
    // routines.
    ComponentScheduler::DestroyDue();
    RoutineScheduler::Sweep();
    CollectGarbage();
}

void Runtime::Run() {
    // Frames are paced by the awake clock: the first frame after the device wakes is not as long as its
    // sleep.
    TimeSpan lastStart = Clock::AwakeElapsed();
    while (!IsQuitting()) {
        const TimeSpan start = Clock::AwakeElapsed();
        Step(static_cast<float>((start - std::exchange(lastStart, start)).TotalSeconds()));
        if (TargetFrameRate() > 0) {
            // At 60 frames a second a frame has about 16.7 ms: after 10 ms of work this sleeps
            // about 6.7 ms, after 20 ms not at all.
            const TimeSpan rest =
                start + TimeSpan::FromSeconds(1.0 / TargetFrameRate()) - Clock::AwakeElapsed();
            if (rest > TimeSpan::Zero()) {
                std::this_thread::sleep_for(Detail::TickDuration(rest.Ticks()));
            }
        }
    }
}

Event<>& Runtime::On(FramePhase phase) {
    return (*s_listeners)[static_cast<std::size_t>(phase)];
}

void Runtime::Quit() {
    s_isQuitting = true;
}

bool Runtime::IsQuitting() {
    return s_isQuitting;
}

int Runtime::TargetFrameRate() {
    return *s_targetFrameRate;
}

void Runtime::SetTargetFrameRate(int framesPerSecond) {
    s_targetFrameRate = framesPerSecond;
}

}  // namespace Engine

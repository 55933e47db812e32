#pragma once

#include <cstdint>

#include "engine/core/event.h"

namespace Engine {

/// The stages of a frame, in order. The runtime's own work in a stage comes before the steps added to it.
enum class FramePhase : std::uint8_t {
    Window,       ///< The window's events are polled.
    Completions,  ///< What was posted to the main thread runs; transfers report.
    FixedStep,    ///< `OnFixedStep`: any number of times a frame.
    Input,
    Update,  ///< `OnUpdate`, then the container's tickables. Routines resume afterwards.
    Tweens,
    Animation,
    LateUpdate,  ///< `OnLateUpdate`.
    Cameras,
    Effects,  ///< Particles and lines. Objects destroyed so far go afterwards.
    Layout,
    Audio,
    Draw,
    EndOfFrame,  ///< Routines that wait for it resume. Garbage is collected afterwards.
    Teardown,    ///< Not part of a frame: runs once as the runtime ends, while the scenes still stand.
};

/// Plugs a module into every runtime of the process. Define one at namespace scope:
///
///     const FrameStep TWEEN_STEP{FramePhase::Tweens, &StepTweens};
struct FrameStep {
    FrameStep(FramePhase phase, void (*step)());
};

/// The frame loop. One exists at a time; its end destroys every scene and resets every `AppStatic`, so a
/// test can start the app afresh. An exception from a step or a hook is logged, and the frame goes on.
class Runtime {
public:
    static constexpr int DEFAULT_FRAME_RATE = 60;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Runs one frame, as if `elapsedS` had passed since the last.
    void Step(float elapsedS = 1.0f / DEFAULT_FRAME_RATE);
    /// Steps in real time until `Quit`.
    void Run();

    /// Raised in that phase of every frame, after the `FrameStep`s; for listeners that come and go.
    static Event<>& On(FramePhase phase);

    static void Quit();
    static bool IsQuitting();

    /// The most frames a second that `Run` steps; no limit when not positive.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace Engine

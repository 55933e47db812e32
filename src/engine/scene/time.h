#pragma once

#include <cstdint>

namespace Engine {

/// The frame loop's clocks, in seconds since the runtime started. They move only between frames.
class Time {
public:
    /// A longer frame counts as this long for the scaled clock, so that a stall does not skip animations.
    static constexpr float MAX_DELTA_S = 1.0f / 3.0f;
    static constexpr float DEFAULT_FIXED_DELTA_S = 0.02f;

    /// The frame's length times the time scale.
    static float DeltaS();
    static float UnscaledDeltaS();
    static float NowS();
    /// The unscaled clock, which counts the time for which the device slept between two frames, as the
    /// frame's length does not: a wait measured on it is over on waking when the sleep outlasted it.
    static float UnscaledNowS();
    /// The unscaled clock at full precision.
    static double RealtimeS();
    static std::int64_t FrameCount();
    /// Whether this frame is one of a clock that ticks `perSecond` times a second of the unscaled clock. All
    /// callers share the clock, so that what changes at one rate (an idle posed at the rate its art needs)
    /// changes in the same frames, and the frames between stand still. Every frame is one for 0 or less.
    static bool IsTickOf(float perSecond);

    /// 0 pauses scaled time. A new scale holds from the next frame; a negative one is ignored.
    static float Scale();
    static void SetScale(float scale);

    /// The scaled time between two fixed steps.
    static float FixedDeltaS();
    static void SetFixedDeltaS(float seconds);

private:
    friend class Runtime;

    static void BeginFrame(float elapsedS);
    static bool TakeFixedStep();
};

}  // namespace Engine

#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/app_static.h"
#include "engine/core/clock.h"

namespace Engine {
namespace {

constexpr float MIN_FIXED_DELTA_S = 0.0001f;
constexpr float MAX_SCALE = 100.0f;

struct Clocks {
    float DeltaS = 0.0f;
    float UnscaledDeltaS = 0.0f;
    double NowS = 0.0;
    double RealtimeS = 0.0;
    /// The unscaled clock as the last frame began.
    double LastRealtimeS = 0.0;
    double FixedNowS = 0.0;
    std::int64_t FrameCount = 0;
    /// How much of the device's sleep the unscaled clock has taken in; none before the first frame.
    std::optional<TimeSpan> SleptCounted;
    float Scale = 1.0f;
    float FixedDeltaS = Time::DEFAULT_FIXED_DELTA_S;
};

AppStatic<Clocks> s_clocks;

/// The seconds that the device slept since the last frame. What it slept before the first is no part of the
/// app's time. The two machine clocks are read a moment apart, so their difference wavers by a few
/// microseconds, more on a busy machine: only a growth past its largest by more than that wavering can be is
/// a sleep, so that the wavering never adds up, nor moves the app's time of a frame that did not sleep.
double TakeSleep(Clocks& clocks) {
    constexpr TimeSpan SHORTEST_SLEEP = TimeSpan::FromTicks(10 * TimeSpan::TICKS_PER_MILLISECOND);
    const TimeSpan slept = Clock::Slept();
    if (!clocks.SleptCounted) {
        clocks.SleptCounted = slept;
        return 0.0;
    }
    const TimeSpan more = slept - *clocks.SleptCounted;
    if (more < SHORTEST_SLEEP) {
        return 0.0;
    }
    clocks.SleptCounted = slept;
    return more.TotalSeconds();
}

}  // namespace

float Time::DeltaS() {
    return s_clocks->DeltaS;
}

float Time::UnscaledDeltaS() {
    return s_clocks->UnscaledDeltaS;
}

float Time::NowS() {
    return static_cast<float>(s_clocks->NowS);
}

float Time::UnscaledNowS() {
    return static_cast<float>(s_clocks->RealtimeS);
}

double Time::RealtimeS() {
    return s_clocks->RealtimeS;
}

std::int64_t Time::FrameCount() {
    return s_clocks->FrameCount;
}

bool Time::IsTickOf(float perSecond) {
    if (perSecond <= 0.0f) {
        return true;
    }
    const Clocks& clocks = *s_clocks;
    return std::floor(clocks.RealtimeS * perSecond) != std::floor(clocks.LastRealtimeS * perSecond);
}

float Time::Scale() {
    return s_clocks->Scale;
}

void Time::SetScale(float scale) {
    if (scale >= 0.0f) {
        s_clocks->Scale = std::min(scale, MAX_SCALE);
    }
}

float Time::FixedDeltaS() {
    return s_clocks->FixedDeltaS;
}

void Time::SetFixedDeltaS(float seconds) {
    s_clocks->FixedDeltaS = std::max(MIN_FIXED_DELTA_S, seconds);
}

void Time::BeginFrame(float elapsedS) {
    Clocks& clocks = *s_clocks;
    clocks.UnscaledDeltaS = std::max(0.0f, elapsedS);
    clocks.DeltaS = std::min(clocks.UnscaledDeltaS, MAX_DELTA_S) * clocks.Scale;
    clocks.LastRealtimeS = clocks.RealtimeS;
    clocks.RealtimeS += clocks.UnscaledDeltaS + TakeSleep(clocks);
    clocks.NowS += clocks.DeltaS;
    ++clocks.FrameCount;
}

bool Time::TakeFixedStep() {
    Clocks& clocks = *s_clocks;
    if (clocks.FixedNowS + clocks.FixedDeltaS > clocks.NowS) {
        return false;
    }
    clocks.FixedNowS += clocks.FixedDeltaS;
    return true;
}

}  // namespace Engine

#include "engine/scene/time.h"

#include <algorithm>

#include "engine/core/app_static.h"

namespace Engine {
namespace {

constexpr float MIN_FIXED_DELTA_S = 0.0001f;
constexpr float MAX_SCALE = 100.0f;

struct Clocks {
    float DeltaS = 0.0f;
    float UnscaledDeltaS = 0.0f;
    double NowS = 0.0;
    double RealtimeS = 0.0;
    double FixedNowS = 0.0;
    std::int64_t FrameCount = 0;
    float Scale = 1.0f;
    float FixedDeltaS = Time::DEFAULT_FIXED_DELTA_S;
};

AppStatic<Clocks> s_clocks;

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
    clocks.RealtimeS += clocks.UnscaledDeltaS;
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

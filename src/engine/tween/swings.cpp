/*
 * Computes the swings of punches and shakes. TimedSwings first fixes how many there are and when
 * each ends, then the callers fill in every offset but the last, which keeps its default so that
 * the motion ends where it began.
 */
#include "engine/tween/swings.h"

#include <algorithm>

#include "engine/core/random.h"

namespace Engine::Tweens {

namespace {

constexpr int MIN_SWINGS = 2;
constexpr int MAX_SWINGS = 1000;

// Swings that lead nowhere yet. When they slow down, the nth lasts n times as long as the first.
std::vector<ValueTween::Swing> TimedSwings(float seconds, int vibrato, bool slowsDown) {
    // A vibrato of 10 over 0.5 seconds gives 5 swings. The lower bound leaves at least one swing
    // out and one back.
    const int count =
        std::clamp(Math::FloorToInt(static_cast<float>(vibrato) * seconds), MIN_SWINGS, MAX_SWINGS);
    // Three slowing swings end at 2/12, 6/12 and 12/12, so they last 1/6, 2/6 and 3/6 of the time.
    const auto timeAfter = [=](int swings) {
        return static_cast<float>(slowsDown ? swings * (swings + 1) : swings);
    };
    std::vector<ValueTween::Swing> swings;
    for (int i = 1; i <= count; ++i) {
        swings.push_back({.progress = timeAfter(i) / timeAfter(count)});
    }
    return swings;
}

float ShareLeft(size_t swing, size_t count) {
    return 1 - static_cast<float>(swing) / static_cast<float>(count);
}

}  // namespace

std::vector<ValueTween::Swing> PunchSwings(Vector3 punch, float seconds, Vibration vibration) {
    std::vector<ValueTween::Swing> swings = TimedSwings(seconds, vibration.Vibrato, true);
    for (size_t i = 0; i + 1 < swings.size(); ++i) {
        // With three swings and an elasticity of 0.5, the offsets are the whole punch, then -0.5 *
        // 2/3 = -1/3 of it.
        const float side = i % 2 == 0 ? 1 : -Math::Clamp01(vibration.Elasticity);
        swings[i].offset = TweenValue(punch * side * ShareLeft(i, swings.size())).Numbers;
    }
    return swings;
}

std::vector<ValueTween::Swing> ShakeSwings(Vector3 strength, float seconds, Vibration vibration,
                                           Random& dice) {
    std::vector<ValueTween::Swing> swings = TimedSwings(seconds, vibration.Vibrato, vibration.FadesOut);
    const auto stray = [&] { return dice.Range(-vibration.Randomness, vibration.Randomness); };
    float heading = dice.Range(0.0f, 360.0f);
    for (size_t i = 0; i + 1 < swings.size(); ++i) {
        // Half a turn each time, so without randomness the shake stays on one line.
        heading += 180 + stray();
        const Vector3 direction = Quaternion::Euler(0, stray(), heading) * Vector3::Right();
        const float share = vibration.FadesOut ? ShareLeft(i, swings.size()) : 1;
        swings[i].offset = TweenValue(direction * strength * share).Numbers;
    }
    return swings;
}

}  // namespace Engine::Tweens

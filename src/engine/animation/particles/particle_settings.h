#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/core/serialized.h"

namespace Engine {

/// A number that each particle draws for itself, written "2" or "1..3".
struct FloatRange {
    constexpr FloatRange(float value = 0) : Min(value), Max(value) {}
    constexpr FloatRange(float min, float max) : Min(min), Max(max) {}

    float Min;
    float Max;
};

/// A particle's first colour: one, or any between two ("#fc0..#f30"). Either may be a gradient, a curve over
/// the system's duration from 0 to 1.
struct ParticleColor {
    ParticleColor(Color color = Color::White());
    ParticleColor(Color min, Color max);
    explicit ParticleColor(Curve max) : Max(std::move(max)) {}
    ParticleColor(Curve min, Curve max) : Min(std::move(min)), Max(std::move(max)) {}

    bool IsGradient() const { return Min.Keys().size() > 1 || Max.Keys().size() > 1; }
    bool IsRandom() const { return static_cast<bool>(Min); }

    /// Empty for a single colour or gradient.
    Curve Min;
    Curve Max;
};

/// `Count` particles at once, `Cycles` times in all, written "count", "time:count" or
/// "time:count:cycles:interval".
struct ParticleBurst {
    float Time = 0;
    int Count = 1;
    int Cycles = 1;
    float Interval = 0;
};

/// Bursts separated by blanks.
struct ParticleBursts {
    std::vector<ParticleBurst> All;
};

/// Where particles start, and which way they fly.
enum class EmitterShape {
    Sphere,  ///< Outwards in all directions.
    Circle,  ///< Outwards in the xy plane, as on a canvas.
    Ring,    ///< Outwards along the ground.
    Cone,    ///< Upwards from a disc on the ground, straying by up to the angle.
    Fan,     ///< Upwards in the xy plane, straying by up to the angle.
    Box,     ///< Upwards from anywhere in the box.
};

bool ParseValue(std::string_view text, FloatRange& range);
bool ParseValue(std::string_view text, ParticleColor& color);
bool ParseValue(std::string_view text, ParticleBursts& bursts);

}  // namespace Engine

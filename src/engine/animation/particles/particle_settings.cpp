/*
 * Turns setting strings into ranges, colours and bursts by splitting each text at its marks and
 * parsing the pieces. A failed parse returns false and may leave its target half written, so the
 * result counts only on true.
 */
#include "engine/animation/particles/particle_settings.h"

#include <algorithm>

#include "engine/core/strings.h"

namespace Engine {

namespace {

constexpr std::string_view RANGE_MARK = "..";

Curve ConstantCurve(Color color) {
    return Curve(std::vector<Curve::Key>{{.Value = color}});
}

// "30" sets only the count, "2:30" the time 2 and the count 30, and "2:30:3:0.5" also 3 cycles
// half a second apart. Three parts fail.
bool ParseBurst(std::string_view word, ParticleBurst& burst) {
    const std::vector<std::string> parts = Strings::Split(word, ':');
    if (parts.size() == 1) {
        return ParseValue(parts[0], burst.Count);
    }
    const bool hasCycles =
        parts.size() == 4 && ParseValue(parts[2], burst.Cycles) && ParseValue(parts[3], burst.Interval);
    return (parts.size() == 2 || hasCycles) && ParseValue(parts[0], burst.Time) &&
           ParseValue(parts[1], burst.Count);
}

}  // namespace

ParticleColor::ParticleColor(Color color) : Max(ConstantCurve(color)) {}

ParticleColor::ParticleColor(Color min, Color max) : Min(ConstantCurve(min)), Max(ConstantCurve(max)) {}

bool ParseValue(std::string_view text, FloatRange& range) {
    const std::vector<std::string> ends = Strings::Split(text, RANGE_MARK);
    // With one piece, front and back are the same, so "2" fills both ends with 2.
    return (ends.size() == 1 || ends.size() == 2) && ParseValue(ends.front(), range.Min) &&
           ParseValue(ends.back(), range.Max);
}

bool ParseValue(std::string_view text, ParticleColor& color) {
    const std::vector<std::string> ends = Strings::Split(text, RANGE_MARK);
    // An empty `Min` marks a single colour, so one left from an earlier value must go.
    color.Min = {};
    return (ends.size() == 1 || (ends.size() == 2 && ParseValue(ends.front(), color.Min))) &&
           ParseValue(ends.back(), color.Max);
}

bool ParseValue(std::string_view text, ParticleBursts& bursts) {
    bursts = {};
    return std::ranges::all_of(
        Strings::Split(text, ' ', Strings::EmptyPieces::Drop),
        [&](const std::string& word) { return ParseBurst(word, bursts.All.emplace_back()); });
}

}  // namespace Engine

#pragma once

#include <vector>

namespace Engine {

struct Score;

inline constexpr int AUDIO_SAMPLE_RATE = 44'100;

/// The score as `lengthS` seconds of mono samples. What rings on past the end is added to the beginning, so
/// that a loop has no seam.
std::vector<float> Synthesize(const Score& score, float lengthS);

}  // namespace Engine

/*
 * Parses a score given as text on construction and throws if that fails; samples are synthesized
 * on the first request and kept, so later callers share one buffer.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>

#include "engine/audio/synthesizer.h"

namespace Engine {

REGISTER_TYPE(AudioClip);

AudioClip::AudioClip(std::string_view score, bool isSeamless) : _seamless(isSeamless) {
    if (!ParseValue(score, _score)) {
        throw std::invalid_argument("Not a score: " + std::string(score));
    }
}

const AudioClip::Samples& AudioClip::GetSamples() const {
    if (!_samples) {
        _samples = std::make_shared<const std::vector<float>>(Synthesize(_score, Length()));
    }
    return _samples;
}

}  // namespace Engine

#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/score.h"
#include "engine/core/serialized.h"

namespace Engine {

/// A sound, synthesized from its score when it is first heard.
class AudioClip final : public Asset {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    AudioClip() = default;
    /// Throws when the text is no score.
    explicit AudioClip(std::string_view score, bool isSeamless = false);

    float Length() const { return _seamless ? _score.StepsLength() : _score.FullLength(); }
    const Samples& GetSamples() const;

private:
    SERIALIZED(Score, _score);
    /// For loops: the clip ends with the last step, and the last notes ring into its beginning.
    SERIALIZED(bool, _seamless, false);

    mutable Samples _samples;
};

}  // namespace Engine

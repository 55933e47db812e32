#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "framework/tessark.h"

namespace Engine {
class Texture;
}

namespace Tessark::Audio {
class AudioClipGroup;
}

namespace Taviolo {

/// An emote's picture: a flip-book of frames at a fixed rate, and a sound to go with it.
class EmoteData final : public Asset {
public:
    /// Null without frames; otherwise the frame of that moment, held at either end.
    Ref<Texture> GetTexture(float timeS) const;

    SERIALIZED(float, FPS, 8.0f);
    SERIALIZED(float, DurationS, 1.0f);
    SERIALIZED(std::vector<Ref<Texture>>, Sprites);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, Audio);
};

}  // namespace Taviolo

#include "social/emotes/widgets/emote_data.h"

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "framework/audio/audio_clip_group.h"

namespace Taviolo {

REGISTER_TYPE(EmoteData);

Ref<Texture> EmoteData::GetTexture(float timeS) const {
    if (Sprites.empty()) {
        return nullptr;
    }
    // The rate comes with the download: it is clamped as a number, before it may become an index.
    const float frame = std::trunc(FPS * timeS);
    if (!(frame > 0.0f)) {
        return Sprites.front();
    }
    const auto last = Sprites.size() - 1;
    return frame >= static_cast<float>(last) ? Sprites.back() : Sprites[static_cast<size_t>(frame)];
}

}  // namespace Taviolo

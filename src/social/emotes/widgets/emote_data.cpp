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
    const auto last = static_cast<long long>(Sprites.size()) - 1;
    const auto frame = std::clamp(static_cast<long long>(std::trunc(FPS * timeS)), 0LL, last);
    return Sprites[static_cast<size_t>(frame)];
}

}  // namespace Taviolo

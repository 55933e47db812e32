#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"

namespace Engine {
class Sprite;
}

namespace Taviolo {

/// A data asset: the picture that is laid over the icons of each affinity.
class AffinityOverlaySpriteLookup final : public Asset {
public:
    /// Null for a category that is not listed.
    Ref<Engine::Sprite> GetAffinitySprite(uint64_t categoryId);
    Ref<Engine::Sprite> GetAffinitySprite(const Gamedata::UnitCategory* category) {
        return GetAffinitySprite(OrEmpty(category).Id());
    }

private:
    struct AffinityOverlaySprite {
        SERIALIZED(uint64_t, CategoryID);
        SERIALIZED(Ref<Engine::Sprite>, Sprite);
    };

    SERIALIZED(std::vector<AffinityOverlaySprite>, _affinitySprites);
    std::optional<std::unordered_map<uint64_t, Ref<Engine::Sprite>>> _spriteLookup;
};

}  // namespace Taviolo

/*
 * Finds the sprite for a category id in a map that the first lookup builds from the serialized
 * list; if an id is listed twice, the later entry wins.
 */
#include "units/widgets/affinity_overlay_sprite_lookup.h"

#include "engine/core/lists.h"
#include "engine/render/sprite.h"

namespace Taviolo {

REGISTER_TYPE(AffinityOverlaySpriteLookup);

Ref<Sprite> AffinityOverlaySpriteLookup::GetAffinitySprite(uint64_t categoryId) {
    if (!_spriteLookup) {
        _spriteLookup.emplace();
        for (const AffinityOverlaySprite& entry : _affinitySprites) {
            (*_spriteLookup)[entry.CategoryID] = entry.Sprite;
        }
    }
    return Lists::ValueOr(*_spriteLookup, categoryId);
}

}  // namespace Taviolo

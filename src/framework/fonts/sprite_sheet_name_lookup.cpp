/*
 * Finds a sprite by comparing exact names one after another, passing over empty entries before
 * their name is read.
 */
#include "framework/fonts/sprite_sheet_name_lookup.h"

#include "engine/core/lists.h"
#include "engine/render/sprite.h"

namespace Tessark::UI {

REGISTER_TYPE(SpriteSheetNameLookup);

Ref<Sprite> SpriteSheetNameLookup::GetSprite(std::string_view spriteName) const {
    return Lists::FindOrDefault(
        _sprites, [spriteName](const Ref<Sprite>& sprite) { return sprite && sprite->Name() == spriteName; });
}

}  // namespace Tessark::UI

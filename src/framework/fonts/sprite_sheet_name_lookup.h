#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "framework/tessark.h"

namespace Engine {
class Sprite;
}

namespace Tessark::UI {

/// A data asset: sprites that are looked up by name.
class SpriteSheetNameLookup final : public Asset {
public:
    /// The first sprite of exactly that name, if any.
    Ref<Sprite> GetSprite(std::string_view spriteName) const;

private:
    SERIALIZED(std::vector<Ref<Sprite>>, _sprites);
};

}  // namespace Tessark::UI

#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/sprite.h"
#include "framework/tessark.h"

namespace Taviolo {

/// The medals of the first places of a leaderboard, and the sprite of every other place.
class PlayerRankSpriteLookup final : public Asset {
public:
    /// `rank` counts from 1; a rank without a medal of its own gets the empty-rank sprite.
    Ref<Sprite> GetRankSprite(int rank) const;
    /// The same, but null for a rank without a medal.
    Ref<Sprite> GetRankSpriteOrNull(int rank) const;

private:
    SERIALIZED(std::vector<Ref<Sprite>>, _rankSprites);
    SERIALIZED_OPTIONAL(Ref<Sprite>, _emptyRankSprite);
};

}  // namespace Taviolo

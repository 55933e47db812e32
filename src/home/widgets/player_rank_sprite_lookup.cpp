/*
 * Finds the sprite of a rank by its place in a list.
 */
#include "home/widgets/player_rank_sprite_lookup.h"

namespace Taviolo {

REGISTER_TYPE(PlayerRankSpriteLookup);

Ref<Sprite> PlayerRankSpriteLookup::GetRankSpriteOrNull(int rank) const {
    // With three sprites, rank 3 reads index 2, while ranks 0 and 4 give null.
    if (rank < 1 || static_cast<size_t>(rank) > _rankSprites.size()) {
        return nullptr;
    }
    return _rankSprites[static_cast<size_t>(rank - 1)];
}

Ref<Sprite> PlayerRankSpriteLookup::GetRankSprite(int rank) const {
    const Ref<Sprite> sprite = GetRankSpriteOrNull(rank);
    return sprite ? sprite : _emptyRankSprite;
}

}  // namespace Taviolo

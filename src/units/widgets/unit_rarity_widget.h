#pragma once

#include <vector>

#include "engine/ui/image.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A row of stars, of which as many are filled as a unit's rarity.
class UnitRarityWidget final : public Component {
public:
    static constexpr Color FILLED_COLOR = Color::White();
    static constexpr Color EMPTY_COLOR = Color::Black();

    void SetRarity(uint64_t rarity);
    void SetUnit(const Serverproto::Unit& unit) { SetRarity(unit.rarity()); }
    void SetUnit(const Gamedata::Unit* unitDef) { SetRarity(OrEmpty(unitDef).UnlockRarity()); }

private:
    SERIALIZED(Ref<Sprite>, _emptySprite);
    SERIALIZED(Ref<Sprite>, _filledSprite);
    SERIALIZED(std::vector<Ref<Image>>, _rarityIcons);
    SERIALIZED_OPTIONAL(std::vector<Ref<SceneObject>>, _rarityIconsVfx);
};

}  // namespace Taviolo

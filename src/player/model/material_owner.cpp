/*
 * Finds which unit or spell a material item raises, by giving the item's own id to the game data
 * lookup for its type. A null item, any other item type and a lookup that finds nothing all give
 * no owner.
 */
#include "player/model/material_owner.h"

#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

std::optional<MaterialOwner> MaterialOwnerOf(const GamedataDomainController& gamedata,
                                             const Gamedata::InventoryItem* item) {
    if (item == nullptr) {
        return std::nullopt;
    }
    switch (item->Type()) {
        // The id handed back is the unit's definition id, not the material's, so callers can look
        // the unit up with it.
        case Gamedata::InventoryItemType::UnitPromotionMaterial:
            if (const std::optional<uint64_t> unit =
                    gamedata.TryGetUnitDefIdFromPromotionMaterial(item->Id())) {
                return MaterialOwner{MaterialOwner::Kind::Unit, *unit};
            }
            return std::nullopt;
        case Gamedata::InventoryItemType::SpellMaterial:
            if (const std::optional<uint64_t> spell =
                    gamedata.TryGetSpellDefIdFromPromotionMaterial(item->Id())) {
                return MaterialOwner{MaterialOwner::Kind::Spell, *spell};
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace Taviolo

/*
 * Walks a level's ingredients in their listed order and stops at the first shortfall: with 3 held
 * of 5 needed, that ingredient's id is returned.
 */
#include "units/model/ability_upgrade_view_model.h"

#include "player/model/player_domain_controller.h"

namespace Taviolo {

std::optional<uint64_t> FirstMissingIngredient(const AAbilityUpgradeViewModel& model, int levelIndex,
                                               const PlayerDomainController& player) {
    // AbilityLevels is indexed directly below, so an index outside it has to leave here.
    if (levelIndex < 0 || levelIndex >= model.MaxAbilityLevels()) {
        return std::nullopt;
    }
    for (const AAbilityUpgradeViewModel::Ingredient& ingredient :
         model.AbilityLevels[levelIndex].Ingredients) {
        if (player.GetItemCount(ingredient.ItemId) < static_cast<int64_t>(ingredient.ItemCount)) {
            return ingredient.ItemId;
        }
    }
    return std::nullopt;
}

}  // namespace Taviolo

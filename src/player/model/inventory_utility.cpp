// InventoryUtility: training, promotion and abilities.

#include "player/model/inventory_utility.h"

#include <algorithm>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/owned_records.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

namespace {

bool IsInCategory(const Gamedata::Unit* unitDef, uint64_t categoryId) {
    return unitDef != nullptr && GamedataExtensions::ExistsInCategory(unitDef, categoryId);
}

/// The index of the recipe that takes a unit from `current` to the next level or rarity. Taken whole, a
/// level or rarity past 32 bits is past every table, never the early row that its low bits would name.
int64_t NextStep(uint64_t current) {
    // Level 5 gives 6, the row read for a unit at level 5. At the top of the range the sum stays
    // there instead of turning negative.
    return Engine::Saturating::Add<int64_t>(current, 1);
}

}  // namespace

const Gamedata::Unit* InventoryUtility::DefinitionOf(const OwnedUnit& unit) const {
    return unit ? _gamedataDC->GetUnitDefinition(unit->definition_id(), false) : nullptr;
}

bool InventoryUtility::IsHero(uint64_t unitId) const {
    return IsInCategory(_gamedataDC->GetUnitDefinition(unitId), _gamedataDC->Constants().HeroUnitCategory());
}

bool InventoryUtility::IsVillain(uint64_t unitId) const {
    return IsInCategory(_gamedataDC->GetUnitDefinition(unitId),
                        _gamedataDC->Constants().VillainUnitCategory());
}

// Training

InventoryUtility::UnitTrainingStatus InventoryUtility::GetUnitTrainingStatus(const OwnedUnit& unit) const {
    // A null unit skips the table lookup, so the one null check below covers a missing unit and a
    // missing table, and `unit` can be dereferenced after it.
    const Gamedata::UnitTrainingTable* table = unit ? _gamedataDC->GetUnitTrainingTable() : nullptr;
    if (table == nullptr) {
        return UnitTrainingStatus::InvalidUnit;
    }
    // Row n holds the cost of reaching level n, so a unit at level 5 pays row 6. With no such row
    // the unit is at its last level.
    const auto* recipe = List(table->LevelRecipe()).AtOrDefault(NextStep(unit->level()));
    if (recipe == nullptr) {
        return UnitTrainingStatus::UnitMaxLevel;
    }
    // The checks run in a fixed order and the first that fails names the status, so a capped unit
    // reports the cap even when materials are short too. Equality already caps: with the player at
    // level 10, a unit at 9 may train to 10 and one at 10 may not.
    if (unit->level() >= _playerDC->Record().level()) {
        return UnitTrainingStatus::CappedAtPlayerLevel;
    }
    // Owning exactly the amount is enough. When both material and currency are short, the material
    // is what gets reported.
    if (GetOwnedCount(table->TrainingMaterial()) < recipe->XpAmount()) {
        return UnitTrainingStatus::InsufficientTrainingMats;
    }
    if (GetOwnedCount(table->TrainingCurrencyItem()) < recipe->CurrencyCost()) {
        return UnitTrainingStatus::InsufficientCurrency;
    }
    return UnitTrainingStatus::CanTrain;
}

InventoryUtility::UnitTrainingStatus InventoryUtility::GetUnitTrainingStatus(uint64_t unitId) const {
    // A unit the player does not own comes back null and so ends as InvalidUnit.
    return GetUnitTrainingStatus(_playerDC->GetUnit(unitId));
}

bool InventoryUtility::CanTrain(const OwnedUnit& unit) const {
    return GetUnitTrainingStatus(unit) == UnitTrainingStatus::CanTrain;
}

bool InventoryUtility::AnyUnitCanBeTrained() const {
    return Lists::Any(_playerDC->GetUnitInventory(), [this](const auto& unit) { return CanTrain(unit); });
}

bool InventoryUtility::AnyHeroCanBeTrained() const {
    return Lists::Any(_playerDC->GetUnitInventory(),
                      [this](const auto& unit) { return IsHero(unit->definition_id()) && CanTrain(unit); });
}

bool InventoryUtility::AnyVillainCanBeTrained() const {
    return Lists::Any(_playerDC->GetUnitInventory(), [this](const auto& unit) {
        return IsVillain(unit->definition_id()) && CanTrain(unit);
    });
}

int InventoryUtility::GetCountOfTrainableUnits() const {
    return Lists::Count(_playerDC->GetUnitInventory(), [this](const auto& unit) { return CanTrain(unit); });
}

// Promotion

Gamedata::TableList<Gamedata::UnitPromotionRecipe> InventoryUtility::PromotionRecipes() const {
    // Without a promotion table the list is empty, so its last index is -1 and the loops and
    // lookups over it find nothing.
    return List(OrEmpty(_gamedataDC->GetUnitPromotionTable()).RarityLevelRecipe());
}

bool InventoryUtility::CanUnlockUnit(uint64_t unitId) const {
    // Ownership is tested first, so CanPromoteUnit can only take its branch for units that are not
    // owned, which prices the unlock.
    return !_playerDC->GetUnit(unitId) && CanPromoteUnit(unitId);
}

bool InventoryUtility::CanPromoteUnit(uint64_t unitId) const {
    const OwnedUnit unit = _playerDC->GetUnit(unitId);
    return unit ? CanPromoteUnit(unit) : CanPromoteUnit(_gamedataDC->GetUnitDefinition(unitId));
}

bool InventoryUtility::CanPromoteUnit(const OwnedUnit& unit) const {
    // With 8 rows, rarity 6 passes (7 < 8) and rarity 7 is refused. The definition overload then
    // looks the unit up again by its id, so the costs come from the player's record and not from
    // the `unit` passed in.
    return unit && NextStep(unit->rarity()) < PromotionRecipes().size() && CanPromoteUnit(DefinitionOf(unit));
}

bool InventoryUtility::CanPromoteUnit(const Gamedata::Unit* unitDef) const {
    return unitDef != nullptr &&
           CanCraftPromotionRecipe(GetPromotionMaterialRequiredCount(unitDef),
                                   GetPromotionCurrencyCost(unitDef->Id()), unitDef->PromotionMaterial());
}

bool InventoryUtility::CanCraftPromotionRecipe(uint64_t requiredPromotionMaterialCount,
                                               uint32_t promotionCost, uint64_t promotionMaterialId) const {
    const uint64_t currencyId = OrEmpty(_gamedataDC->GetUnitPromotionTable()).PromotionCurrencyItem();
    // A required count of 0 means that no step was found, and without this test any stock would
    // satisfy it. The material needs cmp_greater_equal because the owned count is signed and the
    // requirement is an unsigned 64-bit value: a plain comparison would read -1 as a huge stock.
    return requiredPromotionMaterialCount != 0 && GetOwnedCount(currencyId) >= promotionCost &&
           std::cmp_greater_equal(GetOwnedCount(promotionMaterialId), requiredPromotionMaterialCount);
}

uint32_t InventoryUtility::GetPromotionMaterialRequiredCount(uint64_t unitId) const {
    return GetPromotionMaterialRequiredCount(_gamedataDC->GetUnitDefinition(unitId));
}

uint32_t InventoryUtility::GetPromotionMaterialRequiredCount(const Gamedata::Unit* unitDef) const {
    if (unitDef == nullptr) {
        return 0;
    }
    // An owned unit pays for a single step, the row after its rarity. At the last rarity that row
    // is missing and the result is 0.
    if (const OwnedUnit unit = _playerDC->GetUnit(unitDef->Id())) {
        return OrEmpty(PromotionRecipes().AtOrDefault(NextStep(unit->rarity()))).PromotionMaterialCount();
    }
    // Unlocking takes the materials of every row from 1 through UnlockRarity, added up. Row 0 is
    // not part of the sum.
    return GetPromotionMaterialRequiredCount(0, unitDef->UnlockRarity());
}

uint32_t InventoryUtility::GetPromotionMaterialRequiredCount(int currentRarity, int targetRarity) const {
    const auto recipes = PromotionRecipes();
    uint32_t count = 0;
    // The current rarity is excluded and the target included: from 2 to 5 adds rows 5, 4 and 3.
    // The two clamps keep the index between 0 and the last row, and an empty table gives no pass
    // at all.
    for (int rarity = std::min(targetRarity, recipes.size() - 1); rarity > std::max(currentRarity, -1);
         --rarity) {
        count = Engine::Saturating::Add<uint32_t>(count, recipes[rarity]->PromotionMaterialCount());
    }
    return count;
}

uint32_t InventoryUtility::GetPromotionMaterialRequiredForMaxCount(uint64_t unitId) const {
    const OwnedUnit unit = _playerDC->GetUnit(unitId);
    // A unit that is not owned counts from rarity 0. The cast saturates, so an oversized rarity
    // lies above every row and leaves 0 to collect, where a truncated one could ask for materials
    // again.
    return GetPromotionMaterialRequiredCount(unit ? Engine::Saturating::Cast<int>(unit->rarity()) : 0,
                                             PromotionRecipes().size() - 1);
}

uint32_t InventoryUtility::GetPromotionCurrencyCost(uint64_t unitId) const {
    if (const OwnedUnit unit = _playerDC->GetUnit(unitId)) {
        return OrEmpty(PromotionRecipes().AtOrDefault(NextStep(unit->rarity()))).CurrencyCost();
    }
    const Gamedata::Unit* unitDef = _gamedataDC->GetUnitDefinition(unitId);
    // With this flag set an unlock costs no currency, while its materials are still required.
    if (unitDef == nullptr || OrEmpty(_gamedataDC->GetUnitPromotionTable()).UnlockIgnoresCurrencyCost()) {
        return 0;
    }
    // Unlike the materials, currency is not added up over the rarities: an unlock at rarity 3
    // needs the materials of rows 1 to 3 but only the currency of row 3.
    return OrEmpty(PromotionRecipes().AtOrDefault(unitDef->UnlockRarity())).CurrencyCost();
}

bool InventoryUtility::AnyUnitCanBeUnlocked() const {
    // Walks the definitions, since a unit that can be unlocked is not in the inventory yet.
    return Lists::Any(_gamedataDC->GetObtainableUnitDefinitions(),
                      [this](const auto* unitDef) { return CanUnlockUnit(unitDef->Id()); });
}

bool InventoryUtility::AnyUnitCanBePromoted() const {
    return Lists::Any(_playerDC->GetUnitInventory(),
                      [this](const auto& unit) { return CanPromoteUnit(unit); });
}

int InventoryUtility::GetCountOfPromotableUnits() const {
    // Going by definition id lets CanPromoteUnit choose between promotion and unlock for each
    // unit, which a walk of the inventory could not do.
    return Lists::Count(_gamedataDC->GetObtainableUnitDefinitions(),
                        [this](const auto* unitDef) { return CanPromoteUnit(unitDef->Id()); });
}

// Abilities

bool InventoryUtility::CanUpgradeAbility(const OwnedUnit& unit, int abilityId) const {
    const Gamedata::Unit* unitDef = DefinitionOf(unit);
    // A null unit has no definition and hence no ability, so the return below also guards the
    // dereference of `unit` further down.
    const auto* ability =
        unitDef != nullptr ? GamedataExtensions::GetAbilityById(unitDef, abilityId) : nullptr;
    if (ability == nullptr) {
        return false;
    }
    // Entry n describes level n + 1, so the entry at the unit's level is the one that it would buy. A locked
    // ability (level 0) is not taken for one at level 1: its first level comes as its screen offers it, with
    // the unit's progress where that level has no recipe, and a mark for the second would be one that the
    // ability's screen refuses.
    const uint64_t level = Serverproto::GetAbilityLevel(*unit, ability);
    // An ability at level 3 reads entry 3, which describes level 4. Past the last entry an empty
    // record stands in, whose lack of ingredients gives false below.
    const auto& next = OrEmpty(List(ability->Levels()).AtOrDefault(static_cast<int64_t>(level)));
    const auto ingredients = List(OrEmpty(next.Recipe()).Ingredients());
    const Gamedata::UnitRequirements* requirements = next.Requirements();
    // An empty ingredient list has to be refused here, because a test that all ingredients are
    // owned holds for an empty list.
    if (ingredients.empty() || requirements == nullptr) {
        return false;
    }
    // Only stock in hand counts: an ingredient that is short is not crafted from its own recipe,
    // as CanCraftRecipe may do.
    const auto isOwned = [this](const auto* ingredient) {
        return GetOwnedCount(ingredient->ItemId()) >= ingredient->Count();
    };
    // The level and gear tier are minimums, so meeting them exactly is enough.
    return Lists::All(ingredients, isOwned) && unit->level() >= requirements->Level() &&
           unit->gear_tier() >= requirements->GearTier();
}

bool InventoryUtility::CanUpgradeAbility(const OwnedUnit& unit) const {
    // A null unit yields an empty ability list and so false.
    return Lists::Any(List(OrEmpty(DefinitionOf(unit)).Abilities()),
                      [&](const auto* ability) { return CanUpgradeAbility(unit, ability->Id()); });
}

bool InventoryUtility::CanUpgradeAbility(uint64_t unitId, int abilityId) const {
    return CanUpgradeAbility(_playerDC->GetUnit(unitId), abilityId);
}

bool InventoryUtility::CanUpgradeAbility(uint64_t unitId) const {
    return CanUpgradeAbility(_playerDC->GetUnit(unitId));
}

bool InventoryUtility::AnyUnitAbilityCanBeUpgraded() const {
    return Lists::Any(_playerDC->GetUnitInventory(),
                      [this](const auto& unit) { return CanUpgradeAbility(unit); });
}

int InventoryUtility::GetCountOfUnitsThatCanUpgradeAbilities() const {
    // Counts units, not abilities: a unit with three abilities ready to upgrade adds one.
    return Lists::Count(_playerDC->GetUnitInventory(),
                        [this](const auto& unit) { return CanUpgradeAbility(unit); });
}

}  // namespace Taviolo

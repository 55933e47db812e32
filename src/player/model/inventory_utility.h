#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/app_static.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "player/model/unit_gear_slot_state.h"
#include "proto/serverproto.h"

namespace Tessark {
class LocalizationManager;
namespace UI {
class Label;
}
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;

/// Tells what the player could train, promote, craft, equip or upgrade with what they own. It changes
/// nothing: the server decides every action. A null record or table gives the negative answer.
class InventoryUtility final : public Object {
public:
    using OwnedUnit = Message<Serverproto::Unit>;
    using Items = std::vector<const Gamedata::InventoryItem*>;

    enum class UnitTrainingStatus {
        InvalidUnit,
        CanTrain,
        UnitMaxLevel,
        CappedAtPlayerLevel,
        InsufficientTrainingMats,
        InsufficientCurrency,
    };

    // Training

    UnitTrainingStatus GetUnitTrainingStatus(const OwnedUnit& unit) const;
    UnitTrainingStatus GetUnitTrainingStatus(uint64_t unitId) const;
    bool AnyUnitCanBeTrained() const;
    bool AnyHeroCanBeTrained() const;
    bool AnyVillainCanBeTrained() const;
    int GetCountOfTrainableUnits() const;

    // Promotion. To promote a unit that is not owned is to unlock it.

    bool CanUnlockUnit(uint64_t unitId) const;
    bool CanPromoteUnit(uint64_t unitId) const;
    bool CanPromoteUnit(const OwnedUnit& unit) const;
    bool CanPromoteUnit(const Gamedata::Unit* unitDef) const;
    uint32_t GetPromotionMaterialRequiredCount(uint64_t unitId) const;
    uint32_t GetPromotionMaterialRequiredCount(const Gamedata::Unit* unitDef) const;
    uint32_t GetPromotionMaterialRequiredCount(int currentRarity, int targetRarity) const;
    uint32_t GetPromotionMaterialRequiredForMaxCount(uint64_t unitId) const;
    uint32_t GetPromotionCurrencyCost(uint64_t unitId) const;
    bool AnyUnitCanBeUnlocked() const;
    bool AnyUnitCanBePromoted() const;

    /// Promotions and unlocks together.
    int GetCountOfPromotableUnits() const;

    // Abilities. Without an ability id, any of the unit's will do.

    bool CanUpgradeAbility(const OwnedUnit& unit, int abilityId) const;
    bool CanUpgradeAbility(const OwnedUnit& unit) const;
    bool CanUpgradeAbility(uint64_t unitId, int abilityId) const;
    bool CanUpgradeAbility(uint64_t unitId) const;
    bool AnyUnitAbilityCanBeUpgraded() const;
    int GetCountOfUnitsThatCanUpgradeAbilities() const;

    // Recipes

    bool CanCraftItem(uint64_t itemId, int64_t amountToCraft) const;

    /// With `checkIngredientRecipes`, ingredients that are short may be crafted in their turn.
    bool CanCraftItem(const Gamedata::InventoryItem* item, int64_t amountToCraft,
                      bool checkIngredientRecipes = true) const;

    /// Puts at the front of the list the path from the item's own ingredient down to the first one that is
    /// neither owned nor craftable. Missing currency does not count.
    void GetFirstMissingRecipeIngredientTrace(const Gamedata::InventoryItem* item,
                                              std::vector<uint64_t>& missingRecipeIngredientTrace) const;

    /// The counts that the recipe tree lists, added up but not multiplied.
    uint32_t GetItemCountInRecipe(uint64_t mainItemId, uint64_t queryRecipeItem) const;

    // Gear. Without a slot index, any slot will do, and so will a unit that can go up a tier.

    UnitGearSlotState GetGearSlotState(const OwnedUnit& unit, const Gamedata::UnitGearTier* unitGearTier,
                                       int slotIndex) const;
    bool MeetsGearRequirement(const OwnedUnit& unit, const Gamedata::UnitGearTier* unitGearTier,
                              int slotIndex) const;
    bool CanEquipGear(const OwnedUnit& unit, int slotIndex) const;
    bool CanEquipGear(const OwnedUnit& unit) const;
    bool CanEquipGear(uint64_t unitId, int slotIndex) const;
    bool CanEquipGear(uint64_t unitId) const;
    bool CanCraftGear(const OwnedUnit& unit, int slotIndex) const;
    bool CanCraftGear(const OwnedUnit& unit) const;
    bool CanCraftGear(uint64_t unitId, int slotIndex) const;
    bool CanCraftGear(uint64_t unitId) const;
    bool HeroCanEquipGear(uint64_t unitId) const;
    bool VillainCanEquipGear(uint64_t unitId) const;
    bool AnyUnitCanEquipGear() const;
    bool AnyHeroCanEquipGear() const;
    bool AnyVillainCanEquipGear() const;
    int GetCountOfUnitsThatCanEquipGear() const;

    /// 0 when there is none.
    uint64_t GetUnitIdThatCanCraftAnyUnownedGearAtGearTier(uint64_t gearTier) const;
    bool AnyUnitCanCraftAnyUnownedGearAtGearTier(uint64_t gearTier) const;

    /// -1 when there is none.
    int GetGearSlotIndexThatIsUnownedAndCanCraft(uint64_t unitId) const;

    /// Notes, for all instances, which gear the units still need. The next three answer from that.
    void UpdateUseableGearIds();
    bool AnyUnitCanUseGear(uint64_t gearId) const;
    std::vector<OwnedUnit> GetUnitsThatCanUseGear(uint64_t gearId, uint64_t ignoredUnitId) const;
    int GetCountOfUnitsThatCanUseGear(uint64_t gearId, uint64_t ignoredUnitId) const;

    /// Lists the stats that have risen.
    void SetGearEquipStatChangeLabel(const Ref<Label>& label, const Serverproto::Unit& oldUnit,
                                     const Serverproto::Unit& newUnit) const;

    // Spells. To upgrade a spell that is not owned is to unlock it.

    bool CanUnlockSpell(uint64_t spellId) const;
    bool CanUpgradeSpell(uint64_t spellId) const;
    bool CanUpgradeSpell(const Message<Serverproto::Spell>& spell) const;
    bool CanUpgradeSpell(const Gamedata::Spell* spellDef, int levelIndexToCraft = 0) const;
    bool AnySpellCanBeUnlocked() const;
    int GetCountOfUpgradeableSpells() const;
    uint32_t GetSpellPromotionMaterialRequiredCount(uint64_t spellId) const;
    uint32_t GetSpellPromotionMaterialRequiredCount(const Gamedata::Spell* spellDef) const;
    uint32_t GetSpellPromotionMaterialRequiredCount(const Gamedata::Spell* spellDef, int currentLevel,
                                                    int targetLevel) const;
    uint32_t GetSpellPromotionMaterialRequiredForMaxCount(uint64_t spellId) const;

    // Items

    int64_t GetOwnedCount(uint64_t itemId) const;

    /// What the next step of the item's unit, spell or skin takes; 0 when there is none.
    uint32_t GetNextGoalCount(uint64_t itemId) const;

    /// As many as the player can still use or hold.
    uint32_t GetMaxCount(uint64_t itemId) const;
    bool HasMaxItemCount(uint64_t itemId) const;
    bool ItemIdIsShardShopCurrency(uint64_t itemId) const;
    bool HasMaxedClubInventoryItemDailyLimit(uint64_t itemId) const;

    // Cosmetics

    Items GetOwnedItemsForPlayerProfileAvatar() const;
    Items GetOwnedItemsForPlayerProfileFrame() const;
    Items GetOwnedItemsForClubProfileAvatar() const;
    static bool InventoryItemIsValidPlayerAvatar(const Gamedata::InventoryItem* item);
    static bool InventoryItemIsValidPlayerFrame(const Gamedata::InventoryItem* item);
    static bool InventoryItemIsValidClubAvatar(const Gamedata::InventoryItem* item);
    Items GetOwnedEmotes() const;

    /// By slot, with null for an empty one.
    Items GetEmoteDeck() const;

    // Thaumar stones

    bool HasAnyThaumarStone() const;
    bool AnyUnitCanEquipThaumarStone() const;
    bool UnitCanEquipThaumarStone(uint64_t unitId) const;

private:
    struct CraftQuery;
    class ReservedStock;

    /// Null for no unit, and for one that the game data lacks.
    const Gamedata::Unit* DefinitionOf(const OwnedUnit& unit) const;
    bool IsHero(uint64_t unitId) const;
    bool IsVillain(uint64_t unitId) const;
    bool CanTrain(const OwnedUnit& unit) const;

    Gamedata::TableList<Gamedata::UnitPromotionRecipe> PromotionRecipes() const;
    bool CanCraftPromotionRecipe(uint64_t requiredPromotionMaterialCount, uint32_t promotionCost,
                                 uint64_t promotionMaterialId) const;

    template <class Recipe>
    bool CanCraftRecipe(const Recipe* recipe, ReservedStock& ingredientsToBeConsumed, int64_t amountToCraft,
                        const CraftQuery& query, int depth = 0) const;
    /// Takes an ingredient from the stock, and the rest from its own recipe.
    bool ReserveIngredient(uint64_t itemId, int64_t needed, ReservedStock& ingredientsToBeConsumed,
                           const CraftQuery& query, int depth) const;
    uint32_t CountInRecipe(uint64_t mainItemId, uint64_t queryRecipeItem, int depth) const;
    Gamedata::TableList<Gamedata::InventoryItemRecipeIngredient> IngredientsOf(uint64_t itemId) const;

    const Gamedata::UnitGearTier* CurrentGearTier(const OwnedUnit& unit) const;
    bool IsSlotInState(const OwnedUnit& unit, int slotIndex, UnitGearSlotState state) const;
    int FindSlotInState(const OwnedUnit& unit, UnitGearSlotState state) const;
    bool CanAdvanceGear(const OwnedUnit& unit, UnitGearSlotState state) const;
    std::vector<uint64_t> UnequippedGearIds(const OwnedUnit& unit) const;
    void AddUseableGear(uint64_t gearId);

    int OwnedSpellLevel(uint64_t spellId) const;
    uint32_t GetSkinRequiredCount(const Gamedata::UnitSkin* skin) const;
    static bool IsOfType(const Gamedata::InventoryItem* item,
                         std::initializer_list<Gamedata::InventoryItemType> types);
    Items OwnedItemsThat(bool (*isWanted)(const Gamedata::InventoryItem*)) const;

    static inline AppStatic<std::unordered_set<uint64_t>> s_useableGearIds;

    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<LocalizationManager> _lm{this};
};

}  // namespace Taviolo

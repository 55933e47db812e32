// InventoryUtility: the gear slots of units.

#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "framework/controls/label.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

namespace {

// Null for a null tier or an index without a slot, so callers test the result rather than the
// index.
const Gamedata::UnitGearSlot* SlotOf(const Gamedata::UnitGearTier* tier, int slotIndex) {
    return List(OrEmpty(tier).Slot()).AtOrDefault(slotIndex);
}

// The unit's flags may be fewer than the slots its tier defines; a slot without a flag counts as
// not equipped.
bool IsEquipped(const Serverproto::Unit& unit, int slotIndex) {
    return IsValidIndex(unit.gear_slot_equipped(), slotIndex) && unit.gear_slot_equipped(slotIndex);
}

}  // namespace

// Gear tiers count from 1 on the unit and from 0 in the list, so tier 3 reads entry 2. Tier 0
// lands outside the list and yields no tier. The unit must not be null, since its tier is read
// directly.
const Gamedata::UnitGearTier* InventoryUtility::CurrentGearTier(const OwnedUnit& unit) const {
    return List(OrEmpty(DefinitionOf(unit)).GearTiers())
        .AtOrDefault(static_cast<int64_t>(unit->gear_tier() - 1));
}

// The order of the tests decides the state: equipped comes before owned, and owned before
// craftable. CanCraft therefore also means that no copy of the piece is owned, which the searches
// for unowned gear below rely on.
UnitGearSlotState InventoryUtility::GetGearSlotState(const OwnedUnit& unit,
                                                     const Gamedata::UnitGearTier* unitGearTier,
                                                     int slotIndex) const {
    if (!unit || unitGearTier == nullptr) {
        return UnitGearSlotState::Unequipped;
    }
    const Gamedata::UnitGearSlot* slot = SlotOf(unitGearTier, slotIndex);
    if (slot == nullptr) {
        return UnitGearSlotState::SlotItemUndefined;
    }
    if (IsEquipped(*unit, slotIndex)) {
        return UnitGearSlotState::Equipped;
    }
    // The level does not hide that a piece is at hand; it only selects the variant. A unit at
    // level 40 with an owned piece that requires 50 gets CanEquipFailsRequirements.
    const bool meetsRequirement = MeetsGearRequirement(unit, unitGearTier, slotIndex);
    if (GetOwnedCount(slot->GearItem()) > 0) {
        return meetsRequirement ? UnitGearSlotState::CanEquip : UnitGearSlotState::CanEquipFailsRequirements;
    }
    if (CanCraftItem(slot->GearItem(), 1)) {
        return meetsRequirement ? UnitGearSlotState::CanCraft : UnitGearSlotState::CanCraftFailsRequirements;
    }
    // Neither owned nor craftable, whatever the unit's level.
    return UnitGearSlotState::Unequipped;
}

// The required level itself is enough. A null unit or an undefined slot fails.
bool InventoryUtility::MeetsGearRequirement(const OwnedUnit& unit, const Gamedata::UnitGearTier* unitGearTier,
                                            int slotIndex) const {
    const Gamedata::UnitGearSlot* slot = SlotOf(unitGearTier, slotIndex);
    return unit && slot != nullptr && unit->level() >= slot->RequiredUnitLevel();
}

bool InventoryUtility::IsSlotInState(const OwnedUnit& unit, int slotIndex, UnitGearSlotState state) const {
    // The unit is tested before CurrentGearTier, which dereferences it. An index without a flag on
    // the unit matches no state, not even Unequipped.
    return unit && IsValidIndex(unit->gear_slot_equipped(), slotIndex) &&
           GetGearSlotState(unit, CurrentGearTier(unit), slotIndex) == state;
}

// The lowest matching index, or -1 for none. A null unit ends the loop before it starts.
int InventoryUtility::FindSlotInState(const OwnedUnit& unit, UnitGearSlotState state) const {
    for (int slotIndex = 0; unit && slotIndex < unit->gear_slot_equipped_size(); ++slotIndex) {
        if (IsSlotInState(unit, slotIndex, state)) {
            return slotIndex;
        }
    }
    return -1;
}

// A unit that is ready to go up a gear tier qualifies without any slot in the state, so a true
// result does not promise that FindSlotInState will find one.
bool InventoryUtility::CanAdvanceGear(const OwnedUnit& unit, UnitGearSlotState state) const {
    return DefinitionOf(unit) != nullptr &&
           (Serverproto::CanTierUpGear(*unit) || FindSlotInState(unit, state) >= 0);
}

bool InventoryUtility::CanEquipGear(const OwnedUnit& unit, int slotIndex) const {
    return IsSlotInState(unit, slotIndex, UnitGearSlotState::CanEquip);
}

// Wider than the overload with a slot index, because readiness for the next gear tier counts too.
bool InventoryUtility::CanEquipGear(const OwnedUnit& unit) const {
    return CanAdvanceGear(unit, UnitGearSlotState::CanEquip);
}

// The overloads by id look the unit up and apply the same rule; a null unit gives false in
// IsSlotInState.
bool InventoryUtility::CanEquipGear(uint64_t unitId, int slotIndex) const {
    return CanEquipGear(_playerDC->GetUnit(unitId), slotIndex);
}

bool InventoryUtility::CanEquipGear(uint64_t unitId) const {
    return CanEquipGear(_playerDC->GetUnit(unitId));
}

bool InventoryUtility::CanCraftGear(const OwnedUnit& unit, int slotIndex) const {
    return IsSlotInState(unit, slotIndex, UnitGearSlotState::CanCraft);
}

// A unit ready for the next gear tier passes both this and CanEquipGear, so the two do not exclude
// each other.
bool InventoryUtility::CanCraftGear(const OwnedUnit& unit) const {
    return CanAdvanceGear(unit, UnitGearSlotState::CanCraft);
}

bool InventoryUtility::CanCraftGear(uint64_t unitId, int slotIndex) const {
    return CanCraftGear(_playerDC->GetUnit(unitId), slotIndex);
}

bool InventoryUtility::CanCraftGear(uint64_t unitId) const {
    return CanCraftGear(_playerDC->GetUnit(unitId));
}

bool InventoryUtility::HeroCanEquipGear(uint64_t unitId) const {
    return IsHero(unitId) && CanEquipGear(unitId);
}

bool InventoryUtility::AnyHeroCanEquipGear() const {
    // Each unit is looked up again by its definition id, so the answer is that of the overload by
    // id, readiness for the next tier included.
    return Lists::Any(_playerDC->GetUnitInventory(),
                      [this](const auto& unit) { return HeroCanEquipGear(unit->definition_id()); });
}

bool InventoryUtility::VillainCanEquipGear(uint64_t unitId) const {
    return IsVillain(unitId) && CanEquipGear(unitId);
}

bool InventoryUtility::AnyVillainCanEquipGear() const {
    return Lists::Any(_playerDC->GetUnitInventory(),
                      [this](const auto& unit) { return VillainCanEquipGear(unit->definition_id()); });
}

// No side is tested here, so a unit that is neither hero nor villain counts as well.
bool InventoryUtility::AnyUnitCanEquipGear() const {
    return Lists::Any(_playerDC->GetUnitInventory(), [this](const auto& unit) { return CanEquipGear(unit); });
}

// Counts units, not slots: one with three pieces to equip adds 1.
int InventoryUtility::GetCountOfUnitsThatCanEquipGear() const {
    return Lists::Count(_playerDC->GetUnitInventory(),
                        [this](const auto& unit) { return CanEquipGear(unit); });
}

uint64_t InventoryUtility::GetUnitIdThatCanCraftAnyUnownedGearAtGearTier(uint64_t gearTier) const {
    const OwnedUnit found = Lists::FindOrDefault(_playerDC->GetUnitInventory(), [&](const OwnedUnit& unit) {
        // The slot search is used directly instead of CanCraftGear, which would also let in units
        // that are merely ready for the next tier. The tier has to match exactly.
        return unit->gear_tier() == gearTier && FindSlotInState(unit, UnitGearSlotState::CanCraft) >= 0;
    });
    // 0 stands for no unit, and AnyUnitCanCraftAnyUnownedGearAtGearTier depends on that.
    return found ? found->definition_id() : 0;
}

bool InventoryUtility::AnyUnitCanCraftAnyUnownedGearAtGearTier(uint64_t gearTier) const {
    return GetUnitIdThatCanCraftAnyUnownedGearAtGearTier(gearTier) != 0;
}

int InventoryUtility::GetGearSlotIndexThatIsUnownedAndCanCraft(uint64_t unitId) const {
    return FindSlotInState(_playerDC->GetUnit(unitId), UnitGearSlotState::CanCraft);
}

// Who needs a piece of gear

std::vector<uint64_t> InventoryUtility::UnequippedGearIds(const OwnedUnit& unit) const {
    const Gamedata::UnitGearTier* tier = CurrentGearTier(unit);
    std::vector<uint64_t> gearIds;
    for (int slotIndex = 0; slotIndex < unit->gear_slot_equipped_size(); ++slotIndex) {
        // Only the empty slot matters: pieces that are already owned, or that the unit's level
        // does not allow yet, are listed too. Two slots that take the same piece list it twice.
        if (const auto* slot = SlotOf(tier, slotIndex); slot != nullptr && !IsEquipped(*unit, slotIndex)) {
            gearIds.push_back(slot->GearItem());
        }
    }
    return gearIds;
}

// Rebuilds the set from the current inventory. AnyUnitCanUseGear and GetUnitsThatCanUseGear read
// what the last run left, so it has to run again after units or their gear change.
void InventoryUtility::UpdateUseableGearIds() {
    s_useableGearIds->clear();
    for (const OwnedUnit& unit : _playerDC->GetUnitInventory()) {
        for (const uint64_t gearId : UnequippedGearIds(unit)) {
            AddUseableGear(gearId);
        }
    }
}

void InventoryUtility::AddUseableGear(uint64_t gearId) {
    // An id that is already in the set has had its ingredients walked. Stopping here saves
    // repeated work on shared ingredients and ends the recursion even if recipes refer to each
    // other in a circle.
    if (!s_useableGearIds->insert(gearId).second) {
        return;
    }
    for (const auto* ingredient : IngredientsOf(gearId)) {
        // Only ingredients that are gear themselves are followed. For a piece made from another
        // piece and some other material, the set gains the two pieces and not the material.
        if (IsOfType(_gamedataDC->GetInventoryItem(ingredient->ItemId()),
                     {Gamedata::InventoryItemType::UnitGear})) {
            AddUseableGear(ingredient->ItemId());
        }
    }
}

bool InventoryUtility::AnyUnitCanUseGear(uint64_t gearId) const {
    return s_useableGearIds->contains(gearId);
}

std::vector<InventoryUtility::OwnedUnit> InventoryUtility::GetUnitsThatCanUseGear(
    uint64_t gearId, uint64_t ignoredUnitId) const {
    // The set answers first, which spares a walk over the units and their recipes for gear that
    // none of them needs.
    if (!AnyUnitCanUseGear(gearId)) {
        return {};
    }
    const auto takesThatGear = [&](uint64_t slotItemId) {
        // A slot takes the gear either as its own piece or as a part of that piece's recipe.
        return slotItemId == gearId || GetItemCountInRecipe(slotItemId, gearId) != 0;
    };
    return Lists::Filter(_playerDC->GetUnitInventory(), [&](const OwnedUnit& unit) {
        return unit->definition_id() != ignoredUnitId && Lists::Any(UnequippedGearIds(unit), takesThatGear);
    });
}

int InventoryUtility::GetCountOfUnitsThatCanUseGear(uint64_t gearId, uint64_t ignoredUnitId) const {
    return static_cast<int>(GetUnitsThatCanUseGear(gearId, ignoredUnitId).size());
}

void InventoryUtility::SetGearEquipStatChangeLabel(const Ref<Label>& label, const Serverproto::Unit& oldUnit,
                                                   const Serverproto::Unit& newUnit) const {
    using Serverproto::Unit;
    const std::string pattern = _lm->Localize("UNIT_GEAR_EQUIP_STAT_VALUE_NAME");
    std::string text;
    // The stat's type is deduced from the getter, so whole numbers print as they are and fractions
    // as percentages with two decimals.
    const auto addGain = [&]<class Value>(Value (Unit::*stat)() const, const char* nameKey) {
        const Value before = (oldUnit.*stat)();
        const Value after = (newUnit.*stat)();
        // Stats that fell or stayed the same are left out. The test also keeps the subtraction
        // from wrapping for unsigned stats.
        if (after > before) {
            const std::string gain = Format(std::is_integral_v<Value> ? "{0}" : "{0:P2}", after - before);
            text += Format(pattern, gain, _lm->Localize(nameKey));
        }
    };
    // The order of these calls is the order of the gains on the label.
    addGain(&Unit::offense, "UNIT_STAT_OFFENSE");
    addGain(&Unit::defense, "UNIT_STAT_DEFENSE");
    addGain(&Unit::health, "UNIT_STAT_HEALTH");
    addGain(&Unit::recovery, "UNIT_STAT_RECOVERY");
    addGain(&Unit::crit_chance, "UNIT_STAT_CRIT_CHANCE");
    addGain(&Unit::crit_power, "UNIT_STAT_CRIT_POWER");
    addGain(&Unit::speed, "UNIT_STAT_SPEED");
    addGain(&Unit::potency, "UNIT_STAT_POTENCY");
    addGain(&Unit::tenacity, "UNIT_STAT_TENACITY");
    addGain(&Unit::accuracy, "UNIT_STAT_ACCURACY");
    addGain(&Unit::evasion, "UNIT_STAT_EVASION");
    // Set even when nothing rose, so that gains from an earlier call do not stay on the label.
    label->SetText(text);
}

}  // namespace Taviolo

// Raising abilities and spells, crafting items, putting gear on and fitting Thaumar stones.

#include <utility>

#include "gamedata/gamedata_extensions.h"
#include "sandbox/core/handlers.h"
#include "sandbox/home/activities.h"

namespace Taviolo::Sandbox {
namespace {

// An empty list takes nothing and raises no error, so a caller for whom a price is a must has to
// check first, as AbilityUpgrade does.
template <class Ingredients>
void TakeIngredients(World& world, InventoryDelta* delta, Ingredients ingredients) {
    for (const auto* ingredient : ingredients) {
        Take(world, delta, OrEmpty(ingredient).ItemId(), OrEmpty(ingredient).Count());
    }
}

/// Crafts `amount` of the item, first crafting what its own recipe lacks of ingredients that have one.
/// Recipes within recipes go as deep as the client looks when it offers the craft.
void Craft(World& world, InventoryDelta* delta, uint64_t itemId, int64_t amount, int depth) {
    CallOutUnless(amount > 0, BadRequest, "nothing to craft");
    // Depth starts at 0 and grows by one with each nested craft. The limit also ends the recursion
    // when recipes lead back to each other.
    CallOutUnless(depth < GamedataExtensions::MAX_RECIPE_LEVELS, BadRequest, "the recipe goes too deep");
    const auto ingredients = List(OrEmpty(world.ItemDef(itemId).Recipe()).Ingredients());
    CallOutUnless(!ingredients.empty(), BadRequest, "the item has no recipe");
    for (const Gamedata::InventoryItemRecipeIngredient* ingredient : ingredients) {
        const uint64_t id = OrEmpty(ingredient).ItemId();
        int64_t needed = 0;
        // An overflowing product is refused outright, because a wrapped negative value would look
        // like an ingredient of which enough is held.
        CallOutUnless(!__builtin_mul_overflow(amount, OrEmpty(ingredient).Count(), &needed), BadRequest,
                      "more of an ingredient than anyone holds");
        // Two items at 3 of an ingredient each need 6; with 4 held the shortfall is 2. The count
        // is read in every round, so it reflects what earlier ingredients and their nested crafts
        // used up.
        const int64_t shortfall = needed - CountOf(world, id);
        // Only an ingredient with a recipe of its own is crafted. One without goes straight to
        // Take, short or not.
        if (shortfall > 0 && !List(OrEmpty(world.ItemDef(id).Recipe()).Ingredients()).empty()) {
            Craft(world, delta, id, shortfall, depth + 1);
        }
        // The whole need is taken, not just what was held: the nested craft has granted the
        // shortfall to the inventory by now.
        Take(world, delta, id, needed);
    }
    // The result is granted after its ingredients are paid. In a nested call this is what the
    // outer Take relies on.
    Grant(world, delta, itemId, amount);
}

void CraftItem(World& world, const CraftInventoryItemRequest& request, CraftInventoryItemResponse& response) {
    Craft(world, response.mutable_inventory_delta(), request.item_id(), 1, 0);
}
SANDBOX_CHANGE("craft_item", CraftItem);

// --- Abilities and spells

/// Buys the level after the one the unit has, whose requirements it must meet.
void AbilityUpgrade(World& world, const AbilityUpgradeRequest& request, AbilityUpgradeResponse& response) {
    const Unit& owned = Given(FindUnit(world, request.unit_id()), "unit");
    const auto abilities = List(world.UnitDef(owned.definition_id()).Abilities());
    // The ids are compared by value whatever their signedness, so a negative id cannot match a
    // large unsigned number.
    const Gamedata::UnitAbility* ability = abilities.FindIf(
        [&](const Gamedata::UnitAbility* each) { return std::cmp_equal(each->Id(), request.ability()); });
    // This has to pass before the id is used as an index into the unit's ability levels below.
    CallOutUnless(ability != nullptr && HoldsAbilityLevel(ability->Id()), NotFound, "no such ability");
    const int id = ability->Id();
    // An ability beyond the end of the unit's list reads as level 0, the same as a locked one.
    const uint64_t current = id < owned.ability_level_size() ? owned.ability_level(id) : 0;
    const auto levels = List(ability->Levels());
    CallOutUnless(current < levels.size(), BadRequest, "the ability is at its last level");
    // The list starts at level 1, so the current level is the index of the next: at level 2,
    // levels[2] describes level 3.
    const Gamedata::UnitAbilityLevel& next = OrEmpty(levels[current]);
    // Both bounds are inclusive, and a level without requirements is open to any unit.
    if (const Gamedata::UnitRequirements* requirements = next.Requirements()) {
        CallOutUnless(owned.level() >= requirements->Level() && owned.gear_tier() >= requirements->GearTier(),
                      BadRequest, "the unit falls short of the level's requirements");
    }
    // A level without ingredients comes with the unit's progress, and its screen offers no upgrade to it.
    const auto ingredients = List(OrEmpty(next.Recipe()).Ingredients());
    CallOutUnless(!ingredients.empty(), BadRequest, "the level is not bought");
    InventoryDelta* delta = response.mutable_inventory_delta();
    TakeIngredients(world, delta, ingredients);
    Unit upgraded = owned;
    // The list may end before this ability. Entries added on the way to it are 0, so the abilities
    // between stay locked.
    if (upgraded.ability_level_size() <= id) {
        upgraded.mutable_ability_level()->Resize(id + 1, 0);
    }
    upgraded.set_ability_level(id, current + 1);
    PutUnit(world, delta, upgraded);
}
SANDBOX_CHANGE("ability_upgrade", AbilityUpgrade);

/// A spell that is not owned is unlocked by the recipe of its first level.
void SpellUpgrade(World& world, const SpellUpgradeRequest& request, SpellUpgradeResponse& response) {
    const Gamedata::Spell& definition = world.SpellDef(request.spell_id());
    const Spell* owned = FindSpell(world, request.spell_id());
    // Level 0 stands for a spell not owned, which makes levels[0] its unlock recipe. An owned
    // spell at level 2 pays levels[2] and rises to 3.
    const uint64_t current = owned != nullptr ? owned->level() : 0;
    const auto levels = List(definition.Levels());
    CallOutUnless(current < levels.size(), BadRequest, "the spell is at its last level");
    InventoryDelta* delta = response.mutable_inventory_delta();
    TakeIngredients(world, delta, List(OrEmpty(OrEmpty(levels[current]).Recipe()).Ingredients()));
    // A new spell is made at level 0 so that the line below brings it to 1, by the same step that
    // raises an owned one.
    Spell upgraded = owned != nullptr ? *owned : MakeSpell(world, request.spell_id(), 0);
    upgraded.set_level(current + 1);
    PutSpell(world, delta, upgraded);
}
SANDBOX_CHANGE("spell_upgrade", SpellUpgrade);

// --- Gear

const Gamedata::UnitGearSlot& SlotOf(World& world, const Unit& unit, uint64_t slotIndex) {
    // Tiers count from 1 but slots from 0: tier 1 with slot 0 reads the first slot of the first
    // tier. Both are checked before use, so callers may use the slot index freely afterwards.
    const auto tiers = List(world.UnitDef(unit.definition_id()).GearTiers());
    RefuseUnless(unit.gear_tier() >= 1 && unit.gear_tier() <= tiers.size(), NotFound);
    const auto slots = List(OrEmpty(tiers[unit.gear_tier() - 1]).Slot());
    CallOutUnless(slotIndex < slots.size(), NotFound, "no such slot");
    return OrEmpty(slots[slotIndex]);
}

// The unit's flags may be fewer than the tier's slots; a slot without a flag is empty.
bool IsEquipped(const Unit& unit, uint64_t slotIndex) {
    return static_cast<int64_t>(slotIndex) < unit.gear_slot_equipped_size() &&
           unit.gear_slot_equipped(static_cast<int>(slotIndex));
}

// The index must already be checked against the tier's slots, since the list grows to whatever is
// asked. Slots added on the way are marked empty.
void MarkEquipped(Unit& unit, uint64_t slotIndex) {
    const int index = static_cast<int>(slotIndex);
    if (unit.gear_slot_equipped_size() <= index) {
        unit.mutable_gear_slot_equipped()->Resize(index + 1, false);
    }
    unit.set_gear_slot_equipped(index, true);
}

/// Pays for the slot's gear instead of taking it from the inventory, which only a VIP may. A month that ran
/// out while the gear screen stood open is refused, not called out: the screen offered it in good faith.
void PayForGear(World& world, InventoryDelta* delta, const Gamedata::UnitGearSlot& slot) {
    // The comparison is strict: a month that ends at this very moment has run out.
    RefuseUnless(world.Player().vip_expire_timestamp() > world.Now(), BadRequest,
                 "gear is bought by a VIP only");
    const Gamedata::ItemCount* cost = world.ItemDef(slot.GearItem()).BuyAndEquipCost();
    // No cost, item 0 and count 0 all mean that the gear is not for sale. Without the last two
    // tests such gear would be given away.
    RefuseUnless(cost != nullptr && cost->ItemId() != 0 && cost->Count() != 0, BadRequest,
                 "the gear cannot be bought");
    Take(world, delta, cost->ItemId(), cost->Count());
}

void EquipGear(World& world, const EquipGearRequest& request, EquipGearResponse& response) {
    const Unit& owned = Given(FindUnit(world, request.unit_id()), "unit");
    const Gamedata::UnitGearSlot& slot = SlotOf(world, owned, request.slot());
    CallOutUnless(!IsEquipped(owned, request.slot()) && owned.level() >= slot.RequiredUnitLevel(), BadRequest,
                  "the slot is filled or above the unit's level");
    InventoryDelta* delta = response.mutable_inventory_delta();
    // The request names only a slot; which item is taken follows from the unit's current tier.
    Take(world, delta, slot.GearItem(), 1);
    Unit geared = owned;
    MarkEquipped(geared, request.slot());
    PutUnit(world, delta, geared);
    CountDeed(world, Deed::GearUpgraded);
}
SANDBOX_CHANGE("equip_gear", EquipGear);

void BuyAndEquipGear(World& world, const BuyAndEquipGearRequest& request, BuyAndEquipGearResponse& response) {
    const Unit& owned = Given(FindUnit(world, request.unit_id()), "unit");
    const Gamedata::UnitGearSlot& slot = SlotOf(world, owned, request.slot());
    CallOutUnless(!IsEquipped(owned, request.slot()) && owned.level() >= slot.RequiredUnitLevel(), BadRequest,
                  "the slot is filled or above the unit's level");
    InventoryDelta* delta = response.mutable_inventory_delta();
    // The only step that differs from EquipGear. Gear that the player already holds stays in the
    // inventory.
    PayForGear(world, delta, slot);
    Unit geared = owned;
    MarkEquipped(geared, request.slot());
    PutUnit(world, delta, geared);
    CountDeed(world, Deed::GearUpgraded);
}
SANDBOX_CHANGE("buy_and_equip_gear", BuyAndEquipGear);

/// Buys every empty slot whose level the unit meets; refuses when there is none.
void BuyAndEquipAllGear(World& world, const BuyAndEquipAllGearRequest& request,
                        BuyAndEquipAllGearResponse& response) {
    const Unit& owned = Given(FindUnit(world, request.unit_id()), "unit");
    const auto tiers = List(world.UnitDef(owned.definition_id()).GearTiers());
    RefuseUnless(owned.gear_tier() >= 1 && owned.gear_tier() <= tiers.size(), NotFound);
    const auto slots = List(OrEmpty(tiers[owned.gear_tier() - 1]).Slot());
    InventoryDelta* delta = response.mutable_inventory_delta();
    Unit geared = owned;
    bool any = false;
    for (uint64_t index = 0; index < slots.size(); ++index) {
        const Gamedata::UnitGearSlot& slot = OrEmpty(slots[index]);
        if (IsEquipped(geared, index) || geared.level() < slot.RequiredUnitLevel()) {
            continue;
        }
        // VIP time and price are tested anew for each slot, so one slot whose gear is not for sale
        // refuses the whole request.
        PayForGear(world, delta, slot);
        MarkEquipped(geared, index);
        any = true;
    }
    // With no slot to buy, PayForGear was never reached, so this is the answer whether or not the
    // player is a VIP.
    CallOutUnless(any, BadRequest, "nothing to buy");
    PutUnit(world, delta, geared);
    // Counts one deed for the request, not one for each slot.
    CountDeed(world, Deed::GearUpgraded);
}
SANDBOX_CHANGE("buy_and_equip_all_gear", BuyAndEquipAllGear);

// --- Thaumar stones

const Gamedata::ThaumarStoneSubData& StoneOf(World& world, uint64_t stoneId) {
    // The typed accessor gives null when the item's data is of another kind, which is how other
    // items are turned away.
    const auto* stone = world.ItemDef(stoneId).SubData_as<Gamedata::ThaumarStoneSubData>();
    CallOutUnless(stone != nullptr, BadRequest, "the item is no Thaumar stone");
    return *stone;
}

// All three minimums are inclusive. StoneOf also makes this the check that the item is a stone at
// all.
void RefuseUnlessFits(World& world, const Unit& unit, uint64_t stoneId) {
    const Gamedata::ThaumarStoneSubData& stone = StoneOf(world, stoneId);
    CallOutUnless(unit.level() >= stone.RequiredUnitLevel() && unit.rarity() >= stone.RequiredUnitRarity() &&
                      unit.gear_tier() >= stone.RequiredUnitGearTier(),
                  BadRequest, "the unit falls short of the stone's requirements");
}

/// Puts the unit's stone back into the inventory, for its removal price.
void TakeOffStone(World& world, InventoryDelta* delta, Unit& unit) {
    // The unit must carry a stone, which both callers check first. A stone without a removal cost,
    // or with item 0 as its cost, comes off free.
    const Gamedata::ItemCount* cost = StoneOf(world, unit.thaumar_stone_id()).UnequipCost();
    if (cost != nullptr && cost->ItemId() != 0) {
        Take(world, delta, cost->ItemId(), cost->Count());
    }
    // The stone is granted before its id is cleared, because the id is read from the unit. The
    // unit is the caller's copy, and the caller has to store it.
    Grant(world, delta, unit.thaumar_stone_id(), 1);
    unit.set_thaumar_stone_id(0);
}

void EquipThaumarStone(World& world, const EquipThaumarStoneRequest& request,
                       EquipThaumarStoneResponse& response) {
    // This is a copy, so nothing shows on the stored unit until PutUnit.
    Unit unit = Given(FindUnit(world, request.unit_id()), "unit");
    // Fitting over another stone would lose it, as nothing here returns the old one;
    // SwapThaumarStone does that.
    CallOutUnless(unit.thaumar_stone_id() == 0, BadRequest, "the unit carries a stone");
    RefuseUnlessFits(world, unit, request.thaumar_stone_id());
    InventoryDelta* delta = response.mutable_inventory_delta();
    Take(world, delta, request.thaumar_stone_id(), 1);
    unit.set_thaumar_stone_id(request.thaumar_stone_id());
    PutUnit(world, delta, unit);
}
SANDBOX_CHANGE("equip_thaumar_stone", EquipThaumarStone);

void UnequipThaumarStone(World& world, const UnequipThaumarStoneRequest& request,
                         UnequipThaumarStoneResponse& response) {
    Unit unit = Given(FindUnit(world, request.unit_id()), "unit");
    CallOutUnless(unit.thaumar_stone_id() != 0, BadRequest, "the unit carries no stone");
    InventoryDelta* delta = response.mutable_inventory_delta();
    TakeOffStone(world, delta, unit);
    PutUnit(world, delta, unit);
}
SANDBOX_CHANGE("unequip_thaumar_stone", UnequipThaumarStone);

void SwapThaumarStone(World& world, const SwapThaumarStoneRequest& request,
                      SwapThaumarStoneResponse& response) {
    Unit unit = Given(FindUnit(world, request.unit_id()), "unit");
    // Swapping a stone for itself is refused; it would cost the removal price and change nothing.
    CallOutUnless(unit.thaumar_stone_id() != 0 && unit.thaumar_stone_id() != request.new_thaumar_stone_id(),
                  BadRequest, "no stone to swap");
    // The new stone is checked while the old one is still on, before anything is paid.
    RefuseUnlessFits(world, unit, request.new_thaumar_stone_id());
    InventoryDelta* delta = response.mutable_inventory_delta();
    // The removal price is due here as in a plain removal. The unit is stored once, at the end, so
    // it is never stored without a stone in between.
    TakeOffStone(world, delta, unit);
    Take(world, delta, request.new_thaumar_stone_id(), 1);
    unit.set_thaumar_stone_id(request.new_thaumar_stone_id());
    PutUnit(world, delta, unit);
}
SANDBOX_CHANGE("swap_thaumar_stone", SwapThaumarStone);

}  // namespace
// These repeat the names given to SANDBOX_CHANGE above, so a rename has to be made in both places.
// GiveSampleUpgrades unlocks this feature.
SANDBOX_FEATURE(ThaumarStone, "equip_thaumar_stone", "unequip_thaumar_stone", "swap_thaumar_stone");

}  // namespace Taviolo::Sandbox

// Unlocking, promoting, training and gearing units, and their skins.

#include "sandbox/units/unit_progression.h"

#include <algorithm>

#include "sandbox/core/handlers.h"
#include "sandbox/home/activities.h"

namespace Taviolo::Sandbox {
namespace {

// The table named by id wins, and the fallback serves when the id finds nothing. OrEmpty covers
// the case where both are null, since a reference must be returned.
template <class Table>
const Table& ByRef(Gamedata::TableList<Table> tables, uint64_t id, const Table* fallback) {
    const Table* named = tables.Find(&Table::Id, id);
    return OrEmpty(named != nullptr ? named : fallback);
}

const Gamedata::UnitPromotionTable& PromotionTable(const World& world) {
    return ByRef(List(world.Data().UnitPromotionTable()), world.Constants().UnitPromotionTableRef(),
                 world.Constants().UnitPromotionTable());
}

const Gamedata::UnitTrainingTable& TrainingTable(const World& world) {
    return ByRef(List(world.Data().UnitTrainingTable()), world.Constants().UnitTrainingTableRef(),
                 world.Constants().UnitTrainingTable());
}

/// A unit that is not owned is unlocked at its unlock rarity, for the shards of every rarity up to it. A step
/// that takes no shards is none that the player can take.
void PromoteUnit(World& world, const PromoteUnitRequest& request, PromoteUnitResponse& response) {
    const Gamedata::Unit& definition = world.UnitDef(request.unit_id());
    const Gamedata::UnitPromotionTable& table = PromotionTable(world);
    const auto recipes = List(table.RarityLevelRecipe());
    InventoryDelta* delta = response.mutable_inventory_delta();
    if (Unit* owned = FindUnit(world, request.unit_id())) {
        // Recipes are indexed by the rarity they lead to. With five of them, indexes 0 to 4, a
        // unit at rarity 3 pays recipe 4, and one at rarity 4 is refused because 5 is past the
        // end.
        const uint64_t next = owned->rarity() + 1;
        CallOutUnless(next < recipes.size(), BadRequest, "the unit is at its top rarity");
        const Gamedata::UnitPromotionRecipe& recipe = OrEmpty(recipes[next]);
        CallOutUnless(recipe.PromotionMaterialCount() > 0, BadRequest, "nothing to promote with");
        Take(world, delta, definition.PromotionMaterial(), recipe.PromotionMaterialCount());
        Take(world, delta, table.PromotionCurrencyItem(), recipe.CurrencyCost());
        // The change is made on a copy, which PutUnit stores along with the reply's delta.
        Unit promoted = *owned;
        promoted.set_rarity(next);
        PutUnit(world, delta, promoted);
        return;
    }
    // A unit whose unlock rarity is 0 or below takes no shards, so it cannot be unlocked for them.
    const int64_t unlockRarity = definition.UnlockRarity();
    int64_t shards = 0;
    // Sums the steps from the unlock rarity down to 1, leaving out index 0. With 10, 20 and 30
    // shards at rarities 1 to 3, a unit unlocked at 3 costs 60. The start is capped at the last
    // recipe so that no index passes the table's end.
    for (int64_t rarity = std::min<int64_t>(unlockRarity, recipes.size() - 1); rarity > 0; --rarity) {
        shards += OrEmpty(recipes[rarity]).PromotionMaterialCount();
    }
    CallOutUnless(shards > 0, BadRequest, "nothing to promote with");
    Take(world, delta, definition.PromotionMaterial(), shards);
    // Shards add up over the rarities, but currency is charged for the unlock rarity's recipe
    // alone. That rarity was not capped here, hence AtOrDefault.
    if (!table.UnlockIgnoresCurrencyCost()) {
        Take(world, delta, table.PromotionCurrencyItem(),
             OrEmpty(recipes.AtOrDefault(unlockRarity)).CurrencyCost());
    }
    // The cast cannot meet a negative number: shards are above 0 only if the loop ran, which takes
    // an unlock rarity of at least 1.
    PutUnit(world, delta, MakeUnit(world, request.unit_id(), 1, static_cast<uint64_t>(unlockRarity)));
    // Only a newly unlocked unit counts as recruited; a promotion has returned before this.
    CountDeed(world, Deed::UnitRecruited);
}
SANDBOX_CHANGE("promote_unit", PromoteUnit);

/// Up to the level asked for, which neither the player's level nor the table's end may pass.
void TrainUnit(World& world, const TrainUnitRequest& request, TrainUnitResponse& response) {
    const Unit& owned = Given(FindUnit(world, request.unit_id()), "unit");
    const Gamedata::UnitTrainingTable& table = TrainingTable(world);
    const auto recipes = List(table.LevelRecipe());
    // This check also keeps the loop below inside the table, as HighestUnitLevel is at most the
    // last index. With an empty table it is 0, and every request is refused.
    CallOutUnless(request.level() > owned.level() && request.level() <= HighestUnitLevel(world), BadRequest,
                  "no such level to train to");
    int64_t material = 0;
    int64_t currency = 0;
    // Each recipe is the price of reaching its own level, so the current level is not paid again:
    // from 5 to 8 the sum covers recipes 6, 7 and 8.
    for (uint64_t level = owned.level() + 1; level <= request.level(); ++level) {
        material += OrEmpty(recipes[level]).XpAmount();
        currency += OrEmpty(recipes[level]).CurrencyCost();
    }
    InventoryDelta* delta = response.mutable_inventory_delta();
    Take(world, delta, table.TrainingMaterial(), material);
    Take(world, delta, table.TrainingCurrencyItem(), currency);
    Unit trained = owned;
    trained.set_level(request.level());
    PutUnit(world, delta, trained);
    CountDeed(world, Deed::UnitTrained);
}
SANDBOX_CHANGE("train_unit", TrainUnit);

// Tiers count from 1 and the list from 0, so tier 2 reads tiers[1]. Tier 0 is refused before the
// subtraction could wrap round.
const Gamedata::UnitGearTier& CurrentTier(const World& world, const Unit& unit) {
    const auto tiers = List(world.UnitDef(unit.definition_id()).GearTiers());
    RefuseUnless(unit.gear_tier() >= 1 && unit.gear_tier() <= tiers.size(), NotFound);
    return OrEmpty(tiers[unit.gear_tier() - 1]);
}

/// Every slot of the tier must be equipped, and a next tier must exist.
void GearTierUp(World& world, const GearTierUpRequest& request, GearTierUpResponse& response) {
    const Unit& owned = Given(FindUnit(world, request.unit_id()), "unit");
    const auto tiers = List(world.UnitDef(owned.definition_id()).GearTiers());
    const int slots = static_cast<int>(List(CurrentTier(world, owned).Slot()).size());
    CallOutUnless(owned.gear_tier() < tiers.size(), BadRequest, "the unit is at its last gear tier");
    for (int index = 0; index < slots; ++index) {
        // The unit's list of flags may be shorter than the tier's list of slots; a missing flag
        // counts as an empty slot.
        CallOutUnless(index < owned.gear_slot_equipped_size() && owned.gear_slot_equipped(index), BadRequest,
                      "a gear slot is empty");
    }
    Unit tiered = owned;
    tiered.set_gear_tier(owned.gear_tier() + 1);
    // The flags belong to the tier just left. If they stayed set, the new tier's slots would pass
    // for filled.
    for (int index = 0; index < tiered.gear_slot_equipped_size(); ++index) {
        tiered.set_gear_slot_equipped(index, false);
    }
    const Gamedata::Unit& definition = world.UnitDef(owned.definition_id());
    // Abilities still locked at level 0 open at level 1 with the new tier, while those already
    // raised keep their level. Ids outside the unit's list are passed over.
    for (const Gamedata::UnitAbility* ability : List(definition.Abilities())) {
        const int id = ability->Id();
        if (id >= 0 && id < tiered.ability_level_size() && tiered.ability_level(id) == 0) {
            tiered.set_ability_level(id, 1);
        }
    }
    PutUnit(world, response.mutable_inventory_delta(), tiered);
    CountDeed(world, Deed::GearUpgraded);
}
SANDBOX_CHANGE("gear_tier_up", GearTierUp);

/// Puts on every owned item whose level requirement the unit meets; refuses when there is none.
void EquipAllGear(World& world, const EquipAllGearRequest& request, EquipAllGearResponse& response) {
    const Unit& owned = Given(FindUnit(world, request.unit_id()), "unit");
    const auto slots = List(CurrentTier(world, owned).Slot());
    Unit geared = owned;
    InventoryDelta* delta = response.mutable_inventory_delta();
    bool any = false;
    for (int index = 0; index < static_cast<int>(slots.size()); ++index) {
        const Gamedata::UnitGearSlot& slot = OrEmpty(slots[index]);
        const bool equipped = index < geared.gear_slot_equipped_size() && geared.gear_slot_equipped(index);
        // The count is read afresh for each slot, after the earlier ones took theirs, so a single
        // item wanted by two slots fills only the first.
        if (equipped || geared.level() < slot.RequiredUnitLevel() || CountOf(world, slot.GearItem()) < 1) {
            continue;
        }
        Take(world, delta, slot.GearItem(), 1);
        // Growing the list fills the gap with false: for index 3 on a list of two, index 2 is
        // added as empty.
        if (geared.gear_slot_equipped_size() <= index) {
            geared.mutable_gear_slot_equipped()->Resize(index + 1, false);
        }
        geared.set_gear_slot_equipped(index, true);
        any = true;
    }
    CallOutUnless(any, BadRequest, "nothing to equip");
    PutUnit(world, delta, geared);
    // One deed is counted per request, however many slots were filled.
    CountDeed(world, Deed::GearUpgraded);
}
SANDBOX_CHANGE("equip_all_gear", EquipAllGear);

/// The reply carries nothing: the client sets the skin on its record itself.
void EquipUnitSkin(World& world, const EquipUnitSkinRequest& request, EquipUnitSkinResponse&) {
    // A reference, not a copy as in the other handlers: the last line writes to the stored unit
    // directly, without PutUnit.
    Unit& owned = Given(FindUnit(world, request.unit_id()), "unit");
    // Id 0 skips both checks and clears the skin.
    if (request.unit_skin_item_id() != 0) {
        const Gamedata::UnitSkin* skin =
            List(world.UnitDef(owned.definition_id()).Skins())
                .Find(&Gamedata::UnitSkin::SkinItemId, request.unit_skin_item_id());
        CallOutUnless(skin != nullptr, NotFound, "no such skin");
        // A required count of 0 still asks for one. The skin is only counted, not taken, so
        // wearing it does not use it up.
        CallOutUnless(
            CountOf(world, skin->SkinItemId()) >= std::max<int64_t>(skin->SkinItemRequiredCount(), 1),
            BadRequest, "a skin that the player lacks");
    }
    owned.set_skin_item_id(request.unit_skin_item_id());
}
SANDBOX_CHANGE("equip_unit_skin", EquipUnitSkin);

}  // namespace

uint64_t HighestUnitLevel(World& world) {
    // Index 0 stands for level 0, so 31 recipes reach level 30; a player at level 12 then limits
    // units to 12. The test for an empty list keeps levels - 1 from wrapping round.
    const uint64_t levels = List(TrainingTable(world).LevelRecipe()).size();
    return levels == 0 ? 0 : std::min<uint64_t>(levels - 1, world.Player().level());
}

}  // namespace Taviolo::Sandbox

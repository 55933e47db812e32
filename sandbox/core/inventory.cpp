/*
 * Changes what the player holds and records each change in an `InventoryDelta` for the answer, or
 * nowhere when the delta is null. `Grant` sorts an id into unit, spell or item; units and spells
 * are stored as whole records, items as counts. An item's grant can set off more: experience
 * raises levels, whose rewards are grants themselves, and the functions added by
 * `EarningRegistration` run after it. `Take` checks the count held before anything is subtracted,
 * and `SetCount` writes a count with none of these effects. The `Make` functions only build
 * records, which a `Put` function then stores.
 */
#include "sandbox/core/inventory.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/unit_stats.h"

namespace Taviolo::Sandbox {
namespace {

constexpr int64_t GEMS_PER_LEVEL = 10;
constexpr int64_t ENERGY_PER_LEVEL = 20;
constexpr int64_t SHARDS_PER_DUPLICATE_UNIT = 10;
constexpr uint64_t POWER_PER_SPELL_LEVEL = 100;
constexpr int GEAR_SLOT_COUNT = 6;
constexpr int64_t MAX_TROPHIES = 1;
/// What each piece of a skin past those that it takes is worth in gold: a skin is worn once, so its spare
/// pieces are converted.
constexpr int64_t GOLD_PER_SPARE_SKIN_PIECE = 500;

template <class Record>
Record* FindBy(google::protobuf::RepeatedPtrField<Record>* records, uint64_t (Record::*key)() const,
               uint64_t id) {
    return Lists::FindOrNull(*records, [&](const Record& record) { return (record.*key)() == id; });
}

// Keeps one record for each definition id by writing over the old one whole. In a delta this means
// that a unit changed twice is sent once, in its last state.
template <class Record>
void Put(google::protobuf::RepeatedPtrField<Record>* records, const Record& record) {
    Record* old = FindBy(records, &Record::definition_id, record.definition_id());
    *(old != nullptr ? old : records->Add()) = record;
}

using Earning = void (*)(World&, InventoryDelta*, uint64_t, int64_t);

/// Never destroyed: a server's thread may still grant while the program's statics go at its exit.
std::vector<Earning>& Earnings() {
    static auto& earnings = *new std::vector<Earning>;
    return earnings;
}

// Adds a line with the signed change, not the new total, and does not merge it with an earlier
// line for the same item. Gives back the line so that the caller can mark or copy it, or null
// without a delta.
InventoryItem* Note(InventoryDelta* delta, uint64_t itemId, int64_t change) {
    if (delta == nullptr) {
        return nullptr;
    }
    InventoryItem* item = delta->add_items();
    item->set_id(itemId);
    item->set_count(change);
    return item;
}

void Change(World& world, InventoryDelta* delta, uint64_t itemId, int64_t change) {
    // Nothing here stops a count from falling below zero; a negative change has to be checked
    // first, as `Take` does.
    SetCount(world, itemId, CountOf(world, itemId) + change);
    Note(delta, itemId, change);
}

/// The experience held is what counts towards the next level, so each level uses its share up. The levels
/// that one grant reaches pay their rewards as one sum each.
void LevelUp(World& world, InventoryDelta* delta) {
    const Gamedata::PlayerLevelTable& table = OrEmpty(world.Constants().PlayerLevelTable());
    Player& player = world.Player();
    int64_t levels = 0;
    // Entries are found by level. If level 2 needs 100 and level 3 needs 150, a player at level 1
    // with 270 pays 100, then 150, and stops at level 3 with 20 left. The loop also ends where the
    // table has no further entry.
    while (const Gamedata::PlayerLevelTableEntry* next =
               List(table.Levels()).AtOrDefault(player.level() + 1)) {
        if (CountOf(world, table.XpInventoryItem()) < next->XpRequired()) {
            break;
        }
        Take(world, delta, table.XpInventoryItem(), next->XpRequired());
        player.set_level(player.level() + 1);
        ++levels;
    }
    if (levels == 0) {
        return;
    }
    // Rewards go into a delta nested in the level-up, apart from the experience spent, which the
    // outer delta shows as a negative change.
    InventoryDelta* rewards = nullptr;
    if (delta != nullptr) {
        delta->mutable_player_level_up()->set_player_level(player.level());
        rewards = delta->mutable_player_level_up()->mutable_inventory_delta();
    }
    // Two levels at once give 20 gems and 40 energy, in one grant of each.
    Grant(world, rewards, world.GemsId(), GEMS_PER_LEVEL * levels);
    Grant(world, rewards, OrEmpty(OrEmpty(world.Constants().EnergyIds()).Pve()).ItemId(),
          ENERGY_PER_LEVEL * levels);
    // Runs once however many levels were gained, and after the rewards, so hooks see the new level
    // and counts.
    RunHooks(world, Moment::LevelUp);
}

// The first copy of a unit not yet held becomes the unit, and each further copy becomes shards.
// Three copies give the unit and 20 shards, or 30 shards if it was held already. A single new copy
// leaves a count of zero, which `Grant` ignores.
void GrantUnit(World& world, InventoryDelta* delta, const Gamedata::Unit& definition, int64_t count) {
    if (FindUnit(world, definition.Id()) == nullptr) {
        PutUnit(world, delta, MakeUnit(world, definition.Id()));
        --count;
    }
    Grant(world, delta, definition.PromotionMaterial(), count * SHARDS_PER_DUPLICATE_UNIT);
}

/// The skin that the item makes, of whichever unit wears it, or null.
const Gamedata::UnitSkin* SkinMadeBy(const World& world, uint64_t itemId) {
    for (const Gamedata::Unit* unit : List(world.Data().Unit())) {
        if (const Gamedata::UnitSkin* skin =
                List(unit->Skins()).Find(&Gamedata::UnitSkin::SkinItemId, itemId)) {
            return skin;
        }
    }
    return nullptr;
}

/// Of pieces of a skin, those that it still takes; the rest become gold, and the delta says what each grant
/// of gold stands for. Gives the pieces to keep.
int64_t ConvertSparePieces(World& world, InventoryDelta* delta, const Gamedata::InventoryItem& item,
                           int64_t count) {
    const Gamedata::UnitSkin* skin = SkinMadeBy(world, item.Id());
    if (skin == nullptr) {
        return count;
    }
    const int64_t missing =
        std::max<int64_t>(0, static_cast<int64_t>(skin->SkinItemRequiredCount()) - CountOf(world, item.Id()));
    // With 50 pieces required, 30 held and 35 granted, 20 are missing and 15 are spare: those
    // become 7,500 gold and 20 pieces are kept. A player who holds more than required is missing
    // none, not a negative number.
    const int64_t spare = count - std::min(count, missing);
    if (spare == 0) {
        return count;
    }
    // Written with `SetCount` and noted by hand, not granted, so the conversion can copy the noted
    // line; the earning functions therefore do not hear of this gold.
    SetCount(world, world.GoldId(), CountOf(world, world.GoldId()) + spare * GOLD_PER_SPARE_SKIN_PIECE);
    if (const InventoryItem* gold = Note(delta, world.GoldId(), spare * GOLD_PER_SPARE_SKIN_PIECE)) {
        InventoryItemConversion& conversion = *delta->add_item_conversions();
        conversion.mutable_from()->set_id(item.Id());
        conversion.mutable_from()->set_count(spare);
        *conversion.mutable_to() = *gold;
    }
    return count - spare;
}

void GrantItem(World& world, InventoryDelta* delta, const Gamedata::InventoryItem& item, int64_t count) {
    // Such an item is only reported in the delta. The player's own inventory stays as it was, and
    // no earning function runs.
    if (item.IsClubInventoryExclusive()) {
        if (InventoryItem* noted = Note(delta, item.Id(), count)) {
            noted->set_club_exclusive(true);
        }
        return;
    }
    // With none held, a grant of three is cut to one; with one held it is cut to zero and leaves
    // no trace in the delta. Capping the held count as well keeps the result from going negative.
    if (item.Type() == Gamedata::InventoryItemType::ProfileTrophy) {
        // A trophy stands on the profile once, however many times what earns it is won.
        count = std::min<int64_t>(count, MAX_TROPHIES - std::min(CountOf(world, item.Id()), MAX_TROPHIES));
        if (count == 0) {
            return;
        }
    }
    if (item.Type() == Gamedata::InventoryItemType::UnitSkin) {
        count = ConvertSparePieces(world, delta, item, count);
        if (count == 0) {
            return;
        }
    }
    Change(world, delta, item.Id(), count);
    // Comes after the change, because `LevelUp` reads the experience held from the inventory.
    if (item.Id() == OrEmpty(world.Constants().PlayerLevelTable()).XpInventoryItem()) {
        LevelUp(world, delta);
    }
    // These run last and get the count that was kept after the cuts above, not the one asked for.
    // They see the levels and rewards that the grant has brought.
    for (const Earning earned : Earnings()) {
        earned(world, delta, item.Id(), count);
    }
}

}  // namespace

EarningRegistration::EarningRegistration(Earning earned) {
    Earnings().push_back(earned);
}

// At 0.25 gems each, 30 missing cost 7.5, cut to 7, and a single one costs the minimum of 1. The
// product must stay in float: 10 at 0.7 rounds to 7 there, while in double it falls just short and
// would be cut to 6.
int64_t GemsFor(int64_t missing, float gemsForEach) {
    return std::max<int64_t>(
        1, Saturating::Truncate<int64_t>(static_cast<double>(static_cast<float>(missing) * gemsForEach)));
}

// An item with no entry counts as zero, the same as one whose entry has run down to zero;
// `SetCount` does not remove entries.
int64_t CountOf(World& world, uint64_t itemId) {
    const InventoryItem* item = FindBy(world.Player().mutable_item_inventory(), &InventoryItem::id, itemId);
    return item != nullptr ? item->count() : 0;
}

void SetCount(World& world, uint64_t itemId, int64_t count) {
    InventoryItem* item = FindBy(world.Player().mutable_item_inventory(), &InventoryItem::id, itemId);
    if (item == nullptr) {
        item = world.Player().add_item_inventory();
        item->set_id(itemId);
    }
    item->set_count(count);
}

void Grant(World& world, InventoryDelta* delta, uint64_t id, int64_t count) {
    CallOutUnless(count >= 0, BadRequest, "a negative count");
    // Leaves before the id is looked up, so a grant of nothing adds no line to the delta and sets
    // off no earning function.
    if (count == 0) {
        return;
    }
    if (const Gamedata::Unit* unit = List(world.Data().Unit()).Find(&Gamedata::Unit::Id, id)) {
        GrantUnit(world, delta, *unit, count);
    } else if (List(world.Data().Spell()).Find(&Gamedata::Spell::Id, id) == nullptr) {
        GrantItem(world, delta, world.ItemDef(id), count);
    } else if (FindSpell(world, id) == nullptr) {
        PutSpell(world, delta, MakeSpell(world, id));
    }
}

void Take(World& world, InventoryDelta* delta, uint64_t itemId, int64_t count) {
    CallOutUnless(count >= 0, BadRequest, "a negative count");
    if (count == 0) {
        return;
    }
    // This is the only guard before the subtraction, so a short count must not get past this
    // block.
    if (CountOf(world, itemId) < count) {
        // Energy grows with time, so a client's count may run ahead of the server's; of anything else the
        // client knows what it holds.
        const std::string reason = fmt::format("not enough of item {}", itemId);
        if (world.ItemDef(itemId).Type() == Gamedata::InventoryItemType::Energy) {
            Refuse(EnergyOutOfSyncError, reason);
        }
        CallOut(BadRequest, reason);
    }
    Change(world, delta, itemId, -count);
}

void Grant(World& world, InventoryDelta* delta, Gamedata::TableList<Gamedata::ItemCount> items) {
    for (const Gamedata::ItemCount* item : items) {
        Grant(world, delta, item->ItemId(), item->Count());
    }
}

void Take(World& world, InventoryDelta* delta, Gamedata::TableList<Gamedata::ItemCount> items) {
    // Entries are checked and taken one after another. Of two entries of 3 for the same item with
    // 5 held, the first passes and leaves 2, and the second is refused with the first already
    // taken.
    for (const Gamedata::ItemCount* item : items) {
        Take(world, delta, item->ItemId(), item->Count());
    }
}

void Grant(World& world, InventoryDelta* delta, const google::protobuf::RepeatedPtrField<ItemCount>& items) {
    for (const ItemCount& item : items) {
        // A count too large for `int64_t` would turn negative in the cast and be refused by the
        // check in `Grant`.
        Grant(world, delta, item.item_id(), static_cast<int64_t>(item.count()));
    }
}

void Take(World& world, InventoryDelta* delta, const google::protobuf::RepeatedPtrField<ItemCount>& items) {
    for (const ItemCount& item : items) {
        Take(world, delta, item.item_id(), static_cast<int64_t>(item.count()));
    }
}

Unit* FindUnit(World& world, uint64_t definitionId) {
    return FindBy(world.Player().mutable_unit_inventory(), &Unit::definition_id, definitionId);
}

Spell* FindSpell(World& world, uint64_t definitionId) {
    return FindBy(world.Player().mutable_spell_inventory(), &Spell::definition_id, definitionId);
}

PlayerEnergyTracker* FindEnergyTracker(World& world, uint64_t itemId) {
    return FindBy(world.Player().mutable_energy_trackers(), &PlayerEnergyTracker::item_id, itemId);
}

void PutUnit(World& world, InventoryDelta* delta, Unit unit) {
    // Worked out on the copy before either store, so that the inventory and the delta carry the
    // same stats whatever the caller left in them.
    WorkOutStats(world, unit);
    Put(world.Player().mutable_unit_inventory(), unit);
    if (delta != nullptr) {
        Put(delta->mutable_units(), unit);
    }
}

void PutSpell(World& world, InventoryDelta* delta, Spell spell) {
    // Set again from the level, so a caller that raises a spell's level need not keep the rating
    // in step.
    spell.set_power_rating(spell.level() * POWER_PER_SPELL_LEVEL);
    Put(world.Player().mutable_spell_inventory(), spell);
    if (delta != nullptr) {
        Put(delta->mutable_spells(), spell);
    }
}

// An ability's id is its index in the unit's list of levels, so it must not be negative, and the
// upper bound limits how long that list can grow.
bool HoldsAbilityLevel(int abilityId) {
    return abilityId >= 0 && abilityId <= MAX_ABILITY_ID;
}

Unit MakeUnit(const World& world, uint64_t definitionId, uint64_t level, uint64_t rarity, uint64_t gearTier) {
    const Gamedata::Unit& definition = world.UnitDef(definitionId);
    Unit unit;
    unit.set_definition_id(definitionId);
    unit.set_level(level);
    // Zero stands for the rarity at which the unit is unlocked, which is taken as 1 if the
    // definition gives less.
    unit.set_rarity(rarity != 0 ? rarity : std::max(definition.UnlockRarity(), 1));
    unit.set_gear_tier(gearTier);
    unit.mutable_gear_slot_equipped()->Resize(GEAR_SLOT_COUNT, false);
    for (const Gamedata::UnitAbility* ability : List(definition.Abilities())) {
        // An ability that no entry can stand for has no level: it reads as one the unit has not learnt.
        if (HoldsAbilityLevel(ability->Id())) {
            // For ids 3 and then 1, the list grows to four entries of 1 and stays there, since the
            // larger size wins; resizing to 2 would cut off ability 3. Indexes between the ids
            // read 1 as well.
            unit.mutable_ability_level()->Resize(std::max(unit.ability_level_size(), ability->Id() + 1), 1);
        }
    }
    // Last, once level, rarity, gear and abilities are set, since the stats are worked out from
    // the unit as it stands.
    WorkOutStats(world, unit);
    return unit;
}

Spell MakeSpell(const World& world, uint64_t definitionId, uint64_t level) {
    Spell spell;
    spell.set_definition_id(world.SpellDef(definitionId).Id());
    spell.set_level(level);
    spell.set_power_rating(level * POWER_PER_SPELL_LEVEL);
    return spell;
}

EnemyUnitPreview EnemyPreview(const World& world, uint64_t unitId, uint64_t level) {
    const Gamedata::Unit& unit = world.UnitDef(unitId);
    EnemyUnitPreview preview;
    preview.set_content_id(unit.Id());
    preview.set_icon(std::string(Str(unit.Icon())));
    preview.set_name_key(std::string(Str(unit.NameKey())));
    for (const uint64_t category : List(unit.Categories())) {
        preview.add_categories(category);
    }
    preview.set_unit_type(static_cast<uint64_t>(unit.UnitType()));
    // The health comes from a whole unit built at that level with its default rarity and then
    // dropped; the player's inventory is not touched.
    preview.set_unit_health(MakeUnit(world, unitId, level).health());
    return preview;
}

}  // namespace Taviolo::Sandbox

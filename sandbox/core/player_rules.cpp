/*
 * Creates the player's record and keeps it current around the handling of calls. `CatchUp` brings
 * in what time has changed, a new day and generated energy, and then runs the `BeforeCall` hooks;
 * `Settle` derives what follows from the record, features and collection power, and then runs the
 * `AfterCall` hooks. The state is the world's `Player`, and changes to features or to collection
 * power are also pushed as dynamic messages. `CreatePlayer` has to come first, since the energy
 * limits and the level locks read the level that it sets.
 */
#include "sandbox/core/player_rules.h"

#include <cctype>
#include <cmath>

#include "engine/core/guid.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "engine/core/strings.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/refusal.h"
#include "sandbox/core/server_clock.h"

namespace Taviolo::Sandbox {
namespace {

constexpr const char* STARTING_NAME = "Wanderer";
constexpr size_t PLAYER_ID_LENGTH = 8;
constexpr size_t LOCAL_PLAYER_ID_LENGTH = 16;
constexpr int STARTING_UNITS = 3;
constexpr int STARTING_SPELLS = 1;
constexpr int64_t STARTING_GOLD = 5000;
constexpr int64_t STARTING_GEMS = 300;
constexpr int64_t STARTING_TRAINING_MATERIAL = 100;
constexpr std::string_view LEVEL_REQUIREMENT = "player_level>=";

template <class Definition>
void GrantFirst(World& world, Gamedata::TableList<Definition> definitions, int count) {
    for (const Definition* definition : definitions) {
        // The count goes down only for obtainable definitions, so others in between take no place:
        // with a count of 3, the first three obtainable ones are granted in table order.
        if (definition->Obtainable() && count-- > 0) {
            Grant(world, nullptr, definition->Id());
        }
    }
}

void GrantStartingInventory(World& world) {
    GrantFirst(world, List(world.Data().Unit()), STARTING_UNITS);
    GrantFirst(world, List(world.Data().Spell()), STARTING_SPELLS);
    // Set outright and after the grants, so the player starts with exactly these amounts, whatever
    // the grants brought.
    SetCount(world, world.GoldId(), STARTING_GOLD);
    SetCount(world, world.GemsId(), STARTING_GEMS);
    for (const Gamedata::InventoryItem* item : List(world.Data().InventoryItem())) {
        if (item->Type() == Gamedata::InventoryItemType::UnitTrainingMaterial) {
            SetCount(world, item->Id(), STARTING_TRAINING_MATERIAL);
        }
    }
}

/// An energy that the player has not had before starts full.
PlayerEnergyTracker& TrackerOf(World& world, const Gamedata::EnergyConstants& energy) {
    if (PlayerEnergyTracker* tracker = FindEnergyTracker(world, energy.InventoryItem())) {
        return *tracker;
    }
    SetCount(world, energy.InventoryItem(), EnergyLimits(world, energy).GeneratedCap());
    PlayerEnergyTracker& tracker = *world.Player().add_energy_trackers();
    tracker.set_item_id(energy.InventoryItem());
    tracker.set_last_generated_timestamp(world.Now());
    return tracker;
}

/// An instant generates the bonus amount when the bonus ends more than half a period after it (rounded to
/// the nearest period, halves to even), as the client counts it between two reads of the record.
bool IsCoveredByBonus(const PlayerEnergyTracker& tracker, uint64_t due, uint64_t periodS) {
    const uint64_t end = tracker.bonus_generate_end_timestamp();
    // With a period of 600 and an instant at 1200, an end at 1500 is half a period away and rounds
    // to 0, so no bonus; an end at 1501 rounds to 1 and counts. The first comparison also keeps
    // the unsigned difference from wrapping.
    return end >= due && std::rint(static_cast<double>(end - due) / static_cast<double>(periodS)) >= 1;
}

// Energy comes at whole multiples of the period since the epoch, not at a distance from the last
// spending. With a period of 600, a last timestamp of 1250 and the time at 2500, the instants are
// 1800 and 2400, so two amounts are added. A count at or above the cap skips the loop and stays as
// it is, so energy granted beyond the cap is not cut.
void Generate(World& world, const Gamedata::EnergyConstants& energy) {
    PlayerEnergyTracker& tracker = TrackerOf(world, energy);
    const uint64_t periodS = energy.GeneratedFrequencySeconds();
    if (periodS == 0) {
        return;
    }
    const int64_t cap = EnergyLimits(world, energy).GeneratedCap();
    const uint64_t latest = world.Now() / periodS * periodS;
    int64_t count = CountOf(world, tracker.item_id());
    for (uint64_t due = (tracker.last_generated_timestamp() / periodS + 1) * periodS;
         due <= latest && count < cap; due += periodS) {
        const bool isBonus = IsCoveredByBonus(tracker, due, periodS);
        count = std::min(count + (isBonus ? energy.BonusGeneratedAmount() : energy.GeneratedAmount()), cap);
    }
    SetCount(world, tracker.item_id(), count);
    // Moved on even when the cap ended the loop early; otherwise the instants passed while full
    // would be paid out as soon as the player spent some.
    tracker.set_last_generated_timestamp(latest);
}

void ResetDailyEnergy(World& world, const Gamedata::EnergyConstants& energy) {
    PlayerEnergyTracker& tracker = TrackerOf(world, energy);
    tracker.clear_daily_refreshes_purchased();
    tracker.clear_daily_ad_reward_count();
    tracker.clear_daily_bonus_generate_claims();
    tracker.clear_daily_gifts();
    for (const auto secondsFromDayStart : List(energy.DailyGiftSecondsFromDayStart())) {
        tracker.add_daily_gifts()->set_start_timestamp(world.DayStart() + secondsFromDayStart);
    }
}

void StartDay(World& world) {
    Player& player = world.Player();
    const DateTime today = ServerClock::UtcNow();
    // This is what `CatchUp` compares with the time, so the day starts once. After an absence of
    // several days it still runs a single time, for the current day.
    player.set_day_end_timestamp(world.DayEnd());
    player.mutable_current_calendar_date()->set_year(today.Year());
    player.mutable_current_calendar_date()->set_month(today.Month());
    player.mutable_current_calendar_date()->set_day(today.Day());
    player.clear_daily_store_ad_rewards_claimed();
    for (const Gamedata::EnergyConstants* energy : List(world.Data().EnergyConstants())) {
        ResetDailyEnergy(world, *energy);
    }
    RunHooks(world, Moment::NewDay);
}

/// A feature that the game data does not lock is open from the start.
bool IsEarned(World& world, Gamedata::LockableFeature feature) {
    for (const Gamedata::LockableFeatures* features : List(world.Data().LockableFeatures())) {
        // The first table that lists the feature decides. A requirement of any other kind than a
        // player level is never met here, so such a feature opens only by a direct call of
        // `Unlock`.
        if (const auto* entry = List(features->LockableFeaturesList())
                                    .Find(&Gamedata::LockableFeatureEntry::Feature, feature)) {
            const std::string_view requirement = Str(entry->UnlockRequirement());
            return requirement.starts_with(LEVEL_REQUIREMENT) &&
                   Strings::Parse<uint64_t>(requirement.substr(LEVEL_REQUIREMENT.size())) <=
                       world.Player().level();
        }
    }
    return true;
}

void UnlockEarned(World& world) {
    for (const Gamedata::LockableFeature feature : Gamedata::EnumValuesLockableFeature()) {
        if (feature != Gamedata::LockableFeature::INVALID && IsEarned(world, feature)) {
            Unlock(world, feature);
        }
    }
}

// Summed anew from the records, so code that changes a unit or a spell need not keep the total
// itself. The client is told only when the sum differs from the stored one.
void AddUpCollectionPower(World& world) {
    Player& player = world.Player();
    uint64_t power = 0;
    for (const Unit& unit : player.unit_inventory()) {
        power += unit.power_rating();
    }
    for (const Spell& spell : player.spell_inventory()) {
        power += spell.power_rating();
    }
    if (power == player.collection_power()) {
        return;
    }
    player.set_collection_power(power);
    PlayerCollectionPowerUpdated update;
    update.set_collection_power(power);
    world.Push(PLAYER_COLLECTION_POWER_DYNAMIC_MESSAGE, update);
}

}  // namespace

// Pads the number with zeros to eight characters in all: "AB" and 42 give "AB000042". Digits are
// not cut, so a long prefix or a large number gives a longer id.
std::string SamplePlayerId(std::string_view prefix, uint64_t number) {
    std::string digits = std::to_string(number);
    const size_t width = prefix.size() < PLAYER_ID_LENGTH ? PLAYER_ID_LENGTH - prefix.size() : 0;
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    return std::string(prefix) + digits;
}

void CreatePlayer(World& world) {
    Player& player = world.Player();
    // Sixteen hex digits of a fresh guid, in capitals: unique, and readable in the profile's two halves.
    std::string id;
    for (const char c : NewGuid()) {
        if (c != '-' && id.size() < LOCAL_PLAYER_ID_LENGTH) {
            // `toupper` is undefined for negative values, which a plain `char` can have, hence the
            // cast through `unsigned char`.
            id.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        }
    }
    player.set_id(id);
    player.set_username(STARTING_NAME);
    player.set_level(1);
    player.set_creation_timestamp(world.Now());
    player.set_availibility_status(PLAYER_AVAILABLE);
    player.set_global_chat_channel_name("global");
    player.set_social_pvp_chat_channel_name("challenges");
    // Touching a submessage through its mutable accessor makes it present in the record, though
    // still empty.
    player.mutable_daily_login_status();
    player.mutable_pvp_score();

    GrantStartingInventory(world);
    if (!player.unit_inventory().empty()) {
        player.set_avatar_id(world.UnitDef(player.unit_inventory(0).definition_id()).PromotionMaterial());
    }
    RunHooks(world, Moment::NewPlayer);
    // Gives each energy its tracker, and with it a full count, and runs the `NewDay` hooks after
    // those for the new player.
    StartDay(world);
}

void CatchUp(World& world) {
    if (world.Now() >= world.Player().day_end_timestamp()) {
        StartDay(world);
    }
    for (const Gamedata::EnergyConstants* energy : List(world.Data().EnergyConstants())) {
        Generate(world, *energy);
    }
    RunHooks(world, Moment::BeforeCall);
}

// The power is summed before the hooks run, so a change that an `AfterCall` hook makes to a unit
// or a spell enters the total only at the next call.
void Settle(World& world) {
    UnlockEarned(world);
    AddUpCollectionPower(world);
    RunHooks(world, Moment::AfterCall);
}

// Sets the level alone, without the grants of a level-up. Going down locks nothing again, since
// features are only ever added here.
void PutAtLevel(World& world, uint64_t level) {
    world.Player().set_level(level);
    UnlockEarned(world);
}

void Unlock(World& world, Gamedata::LockableFeature feature) {
    const auto index = static_cast<uint64_t>(feature);
    // `Settle` tries every earned feature each time, so this check keeps the list free of
    // duplicates and the client from being told again.
    if (Lists::Contains(world.Player().unlocked_features(), index)) {
        return;
    }
    world.Player().add_unlocked_features(index);
    LockableFeatureUpdated update;
    LockableFeatureUpdatedEntry& entry = *update.add_updated_features();
    entry.set_feature_index(index);
    entry.set_is_unlocked(true);
    world.Push(LOCKABLE_FEATURE_UPDATED_DYNAMIC_MESSAGE, update);
}

// `INVALID` stands for no lock and is open. Otherwise a disabled feature is closed even when it is
// unlocked, and unlocking it does not lift that.
bool IsOpen(World& world, Gamedata::LockableFeature feature) {
    const auto index = static_cast<uint64_t>(feature);
    return feature == Gamedata::LockableFeature::INVALID ||
           (Lists::Contains(world.Player().unlocked_features(), index) &&
            !Lists::Contains(world.Player().disabled_features(), index));
}

void CallOutUnlessOpen(World& world, Gamedata::LockableFeature feature) {
    CallOutUnless(IsOpen(world, feature), BadRequest,
                  std::string(Gamedata::EnumNameLockableFeature(feature)) + " is not open to the player");
}

const Gamedata::PlayerLevelEnergyConstants& EnergyLimits(World& world,
                                                         const Gamedata::EnergyConstants& energy) {
    // The level itself is the index, with nothing subtracted: a player of level 1 reads entry 1 of
    // the list.
    return OrEmpty(
        List(energy.LevelConstants()).AtClamped(Saturating::Cast<int64_t>(world.Player().level())));
}

}  // namespace Taviolo::Sandbox

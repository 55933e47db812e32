// What each offer of the store holds, with the odds of its grants, as the details popup shows them.

#include <initializer_list>
#include <string>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/unit_stats.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/tower_content.h"
#include "sandbox/store/store_catalogue.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t BRINDLE_ID = 1001;
constexpr uint64_t TOLLA_ID = 1002;
constexpr uint64_t FALLING_STAR_RUNES_ID = 4001;
constexpr uint64_t GLIMMER_RUNES_ID = 4002;
constexpr uint64_t TRAINING_TONIC_ID = 42;
constexpr uint64_t UPGRADE_LEVELS = 5;
/// The first drive of the hyperdrive, which drives the festival of embers on; the next drives the regatta's.
constexpr uint64_t EMBER_DRIVE_TAB_ID = 30051;
constexpr uint64_t HEROES_CAMPAIGN_ID = 10001;
/// How far each step of a drive carries the player: its battles of the heroes' road, its floors of the
/// tower, its stages of the trial, and its multiplier of the festival's rewards and for how many days.
constexpr int DRIVE_BATTLES = 4;
constexpr int BATTLES_A_MAP = 4;
/// The stars with which a drive wins the battles that it carries the player past.
constexpr int DRIVE_STARS = 3;
constexpr int DRIVE_FLOORS = 3;
constexpr int DRIVE_STAGES = 2;
constexpr float DRIVE_MULTIPLIER = 1.5f;
constexpr int DRIVE_MULTIPLIER_DAYS = 3;

StoreItemGrant& AddGrant(StoreItemResponse& response, const char* title, float chance) {
    StoreItemGrant& grant = *response.add_grants();
    grant.set_title_loc_key(title);
    grant.set_percent_chance(chance);
    return grant;
}

void AddOption(StoreItemGrant& grant, uint64_t itemId, uint32_t least, uint32_t most, float chance) {
    StoreItemGrantOption& option = *grant.add_options();
    option.mutable_item()->set_item_id(itemId);
    option.mutable_item()->set_count_min(least);
    option.mutable_item()->set_count_max(most);
    option.mutable_item()->set_guaranteed(chance >= 1.0f);
    option.set_percent_chance(chance);
}

/// Each sure count of the offer is a grant of its own.
void AddSureGrants(const StoreItem& item, StoreItemResponse& response) {
    for (const ItemCountRange& range : item.item_counts()) {
        if (range.count_min() == range.count_max()) {
            AddOption(AddGrant(response, "", 1.0f), range.item_id(), range.count_min(), range.count_max(),
                      1.0f);
        }
    }
}

/// The chest also draws one bonus: rare runes now and then, and a tonic most of the time.
void AddBonusGrant(World& world, StoreItemResponse& response) {
    StoreItemGrant& bonus = AddGrant(response, "STORE_ODDS_BONUS_DRAW", 0.2525f);
    AddOption(bonus, TRAINING_TONIC_ID, 10, 30, 0.8766f);
    AddOption(bonus, world.GoldId(), 1000, 5000, 0.1184f);
    AddOption(bonus, FALLING_STAR_RUNES_ID, 1, 3, 0.0045f);
    AddOption(bonus, GLIMMER_RUNES_ID, 1, 1, 0.00005f);
}

/// The units that the chest's boost would raise, as they would stand after it: their levels raised, and all
/// else, as their abilities, their gear and their stars, as the player has them.
void AddUnitUpgrades(World& world, StoreItemResponse& response) {
    for (const uint64_t unitId : {BRINDLE_ID, TOLLA_ID}) {
        const serverproto::Unit* owned = FindUnit(world, unitId);
        serverproto::Unit preview = owned ? *owned : MakeUnit(world, unitId);
        preview.set_level(preview.level() + UPGRADE_LEVELS);
        WorkOutStats(world, preview);
        *response.add_upgradeunits() = preview;
    }
}

/// The drive's tab, when the item is one of the hyperdrive's drives.
const StoreTab* DriveTabOf(const StoreResponse& store, uint64_t itemId) {
    for (const StoreTab& tab : store.tabs()) {
        if (tab.item_size() != HYPER_DRIVE) {
            continue;
        }
        for (const StoreItem& item : tab.items()) {
            if (item.id() == itemId) {
                return &tab;
            }
        }
    }
    return nullptr;
}

void Fill(LocalizableMessage& message, std::initializer_list<std::string> attributes) {
    for (const std::string& attribute : attributes) {
        message.add_attributes(attribute);
    }
}

/// Where a drive carries the player, each step of it further: along the heroes' road, up the tower and
/// through the festival's trial for the embers' drive, along the road alone for the regatta's, with the
/// festival's rewards multiplied for a few days. Each line's attributes stand in the order that the client
/// reads them: a campaign's name key, map index, battle index, the stars won, the campaign and the battle's
/// number; a tower's name key, floor index and tower; a challenge's name key, its round, stage index and
/// event.
void AddDriveProgression(const StoreTab& drive, const StoreItem& item, StoreItemResponse& response) {
    const int step = item.id() == drive.items(0).id() ? 1 : 2;
    HyperdriveProgressionInfo& info = *response.mutable_progression_info();
    const int battle = DRIVE_BATTLES * step;
    Fill(
        *info.add_campaign_progress(),
        {"CAMPAIGN_NAME_HERO", std::to_string(battle / BATTLES_A_MAP), std::to_string(battle % BATTLES_A_MAP),
         std::to_string(DRIVE_STARS) + "★", std::to_string(HEROES_CAMPAIGN_ID), std::to_string(battle + 1)});
    if (drive.id() == EMBER_DRIVE_TAB_ID) {
        Fill(*info.mutable_tower_progress(), {"TOWER_MAP_EMBER_NAME", std::to_string(DRIVE_FLOORS * step - 1),
                                              std::to_string(STANDARD_TOWER_ID)});
        Fill(*info.add_summoners_challenges_progress(),
             {"EVENT_EMBER_TRIAL_NAME", "I", std::to_string(DRIVE_STAGES * step - 1),
              std::to_string(EMBER_TRIAL_ID)});
    }
    info.set_reward_multiplier(DRIVE_MULTIPLIER * static_cast<float>(step));
    info.set_multiplier_valid_days(DRIVE_MULTIPLIER_DAYS);
}

void StoreItemDetails(World& world, const StoreItemRequest& request, StoreItemResponse& response) {
    const StoreResponse store = StoreOf(world);
    const StoreItem& item = Found(FindStoreItem(store, request.store_item_id()));
    response.set_title_loc_key(item.name_key());
    response.set_short_description_loc_key(item.subtitle_key());
    AddSureGrants(item, response);
    if (item.has_gifts()) {
        StoreItemGrant& gift = AddGrant(response, "STORE_ODDS_CLUB_GIFT", 1.0f);
        gift.set_is_club_gift(true);
        AddOption(gift, RAID_TICKETS_ID, CLUB_FEAST_RAID_TICKETS, CLUB_FEAST_RAID_TICKETS, 1.0f);
    }
    if (const StoreTab* drive = DriveTabOf(store, item.id())) {
        AddDriveProgression(*drive, item, response);
    }
    if (item.id() == HERO_CHEST_ID) {
        AddBonusGrant(world, response);
        AddUnitUpgrades(world, response);
    }
    for (const serverproto::Unit& boosted : UnitsBoostedBy(world, item)) {
        *response.add_upgradeunits() = boosted;
    }
    for (const ItemCountRange& range : item.item_counts()) {
        if (range.count_min() != range.count_max()) {
            AddOption(AddGrant(response, "", 1.0f), range.item_id(), range.count_min(), range.count_max(),
                      1.0f);
        }
    }
}
SANDBOX_RPC("store_item", StoreItemDetails);

}  // namespace
}  // namespace Taviolo::Sandbox

// The season pass: its weekly activities, its level-ups and the purchase of the next level.

#include "sandbox/events/season_pass.h"

#include <algorithm>
#include <map>
#include <string>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t DAY_S = 86400;
// Added once for each week that a season has run: its third week begins 2 * 604800 = 1209600
// seconds after the season does.
constexpr uint64_t WEEK_S = 7 * DAY_S;
// The task's id follows the prefix, as in "season_pass.claimed.25301". `NoteActivityClaimed`
// writes this number and `HandOutSeasonActivities` reads it, so both must build the same key, or a
// claimed task comes back.
constexpr const char* CLAIMED = "season_pass.claimed.";

// A season's week names its activities by id, and an id without a row of this type is left out of
// the hand-out. A new task therefore needs a row as well as its place in a week.
struct SeasonTask {
    uint64_t Id;
    const char* Name;
    // `SEASONAL_PLAYER_ACTIVITY` marks the paid track: sandbox/home/activities.cpp moves such a
    // task on only while the player holds the gold pass. The free type has no such condition.
    PlayerActivityType Type;
    uint64_t Required;
    int64_t Points;
    Gamedata::DeepLinkLocation Link;
};

/// The activities of the sample season's weeks, each at nothing done as it is handed out: what the player
/// does moves them on.
constexpr SeasonTask SEASON_TASKS[] = {
    {25301, "SEASON_ACTIVITY_WIN_BATTLES", SEASONAL_FREE_PLAYER_ACTIVITY, 5, 150,
     Gamedata::DeepLinkLocation::Campaign},
    {25302, "SEASON_ACTIVITY_TRAIN_UNITS", SEASONAL_FREE_PLAYER_ACTIVITY, 3, 100,
     Gamedata::DeepLinkLocation::UnitInventory},
    {25303, "SEASON_ACTIVITY_OPEN_PACKS", SEASONAL_PLAYER_ACTIVITY, 2, 200,
     Gamedata::DeepLinkLocation::Store},
    {SEASON_DEFEATS_TASK_ID, "SEASON_ACTIVITY_DEFEAT_ENEMIES", SEASONAL_PLAYER_ACTIVITY, 60, 150,
     Gamedata::DeepLinkLocation::Campaign},
    {25311, "SEASON_ACTIVITY_DAILY_CHESTS", SEASONAL_FREE_PLAYER_ACTIVITY, 3, 100,
     Gamedata::DeepLinkLocation::INVALID},
    {25312, "SEASON_ACTIVITY_SPEND_ENERGY", SEASONAL_FREE_PLAYER_ACTIVITY, 50, 120,
     Gamedata::DeepLinkLocation::Campaign},
    {25313, "SEASON_ACTIVITY_ARENA_WINS", SEASONAL_PLAYER_ACTIVITY, 3, 250,
     Gamedata::DeepLinkLocation::INVALID},
    {25321, "SEASON_ACTIVITY_UPGRADE_GEAR", SEASONAL_FREE_PLAYER_ACTIVITY, 2, 120,
     Gamedata::DeepLinkLocation::UnitInventory},
    {25322, "SEASON_ACTIVITY_TOWER_BATTLE", SEASONAL_FREE_PLAYER_ACTIVITY, 1, 100,
     Gamedata::DeepLinkLocation::INVALID},
    {25323, "SEASON_ACTIVITY_EARN_STARS", SEASONAL_PLAYER_ACTIVITY, 10, 300,
     Gamedata::DeepLinkLocation::INVALID},
};

const SeasonTask* FindTask(uint64_t id) {
    const auto found =
        std::ranges::find_if(SEASON_TASKS, [id](const SeasonTask& task) { return task.Id == id; });
    return found != std::end(SEASON_TASKS) ? &*found : nullptr;
}

bool IsSeasonal(const PlayerActivity& activity) {
    return activity.type() == SEASONAL_PLAYER_ACTIVITY || activity.type() == SEASONAL_FREE_PLAYER_ACTIVITY;
}

/// The level index that `xp` reaches, -1 below the first.
template <class XpTable>
int LevelOf(const XpTable& xpRequired, int64_t xp) {
    // With thresholds 0, 100 and 250, an xp of 120 gives level 1 and an xp of 250 gives level 2,
    // as reaching a threshold is enough. The walk stops at the first threshold above `xp`, so the
    // table has to be in rising order. An empty table gives -1.
    int level = -1;
    while (level + 1 < xpRequired.size() && xpRequired[level + 1] <= xp) {
        ++level;
    }
    return level;
}

// An id of 0 counts as no pass, so a pass that the season leaves at 0 is never owned.
bool Owns(World& world, uint64_t passItemId) {
    return passItemId != 0 && CountOf(world, passItemId) > 0;
}

/// Keeps the record's season activities to those of the weeks that have begun, less the claimed ones. Each
/// keeps the progress that play has made in it.
void HandOutSeasonActivities(World& world) {
    const auto* season = ActivePassportSeason(world);
    auto& activities = *world.Player().mutable_activities();
    std::map<uint64_t, uint64_t> progress;
    // Backwards, because a deletion shifts the entries after it, and those have been looked at by
    // then.
    for (int i = activities.size() - 1; i >= 0; --i) {
        if (IsSeasonal(activities.Get(i))) {
            progress[activities.Get(i).definition_id()] = activities.Get(i).current_value();
            activities.DeleteSubrange(i, 1);
        }
    }
    // Checked after the deletion, so that with no season running the old season's activities still
    // leave the record.
    if (season == nullptr) {
        return;
    }
    const auto weeks = Gamedata::List(season->Weeks());
    for (int week = 0; week < weeks.size(); ++week) {
        // Later weeks begin later still, so the first one that lies ahead ends the loop.
        if (season->BeginTimestamp() + week * WEEK_S > world.Now()) {
            break;
        }
        for (const uint64_t id : Gamedata::List(weeks[week]->Activities())) {
            const SeasonTask* task = FindTask(id);
            // The list is rebuilt on every run, so without the claimed mark a finished task would
            // be handed out again with its reward.
            if (task == nullptr || world.Number(CLAIMED + std::to_string(id)) != 0) {
                continue;
            }
            PlayerActivity& activity = *activities.Add();
            activity.set_definition_id(task->Id);
            activity.set_name(task->Name);
            activity.set_description(std::string(task->Name) + "_DESC");
            activity.set_type(task->Type);
            const auto kept = progress.find(task->Id);
            activity.set_current_value(kept != progress.end() ? kept->second : 0);
            activity.set_required_value(task->Required);
            activity.set_sort_order(task->Id);
            activity.set_deep_link_location(static_cast<uint64_t>(task->Link));
            InventoryItem& reward = *activity.add_rewards();
            reward.set_id(season->XpItem());
            reward.set_count(task->Points);
        }
    }
}
SANDBOX_ON(BeforeCall, HandOutSeasonActivities);

/// Pays for the next level with the price of the table, and moves the player's xp on by one level's width,
/// so that they stand as far into the new level as they stood into the old one.
void BuyPassportSeasonLevel(World& world, const BuyPassportSeasonLevelRequest&,
                            BuyPassportSeasonLevelResponse& response) {
    const auto* season = ActivePassportSeason(world);
    RefuseUnless(season != nullptr, BadRequest, "no season is running");
    const auto& table = Found(world.Constants().PassportSeasonLevelTable());
    const auto xpRequired = Gamedata::List(table.XpRequired());
    const auto prices = Gamedata::List(table.LevelPurchaseCost());
    const int64_t xp = CountOf(world, season->XpItem());
    const int level = LevelOf(xpRequired, xp);
    const int next = level + 1;
    // Both ends matter: below the first threshold `xpRequired[level]` would read index -1, and at
    // the last level there is no threshold or price at `next`.
    CallOutUnless(level >= 0 && next < xpRequired.size() && next < prices.size(), BadRequest,
                  "no level is left to buy");

    InventoryDelta* delta = response.mutable_inventory_delta();
    Take(world, delta, table.LevelPurchaseCostItem(), prices[next]);
    // With thresholds 100 and 250, a player at 130 xp gets 150 and stands at 280, again 30 past
    // the threshold. The level-ups have to follow this grant, as they compare the old `xp` with
    // the count held now.
    Grant(world, delta, season->XpItem(), static_cast<int64_t>(xpRequired[next]) - xpRequired[level]);
    GrantPassportSeasonLevelUps(world, delta, xp);
}
SANDBOX_CHANGE("buy_passport_season_level", BuyPassportSeasonLevel);

}  // namespace

const Gamedata::PassportSeason* ActivePassportSeason(const World& world) {
    const Gamedata::PassportSeason* active = nullptr;
    for (const auto* season : Gamedata::List(world.Data().PassportSeason())) {
        // The end is exclusive: a season that ends in the second when another begins no longer
        // runs then.
        const bool running = season->BeginTimestamp() <= world.Now() && world.Now() < season->EndTimestamp();
        // Of two seasons that began together, the one listed first stays.
        if (running && (active == nullptr || season->BeginTimestamp() > active->BeginTimestamp())) {
            active = season;
        }
    }
    return active;
}

bool HoldsTheSeasonsGoldPass(World& world) {
    const auto* season = ActivePassportSeason(world);
    return season != nullptr && Owns(world, season->PassportItem());
}

bool GrantPassportSeasonPass(World& world, InventoryDelta* delta, uint64_t itemId) {
    const auto* season = ActivePassportSeason(world);
    // Refusing a pass already held keeps its past levels from being paid a second time. The check
    // for 0 keeps a pass id that the season leaves unset from matching.
    if (season == nullptr || itemId == 0 || Owns(world, itemId)) {
        return false;
    }
    const bool gold = itemId == season->PassportItem();
    if (!gold && itemId != season->PlatinumPassportItem()) {
        return false;
    }
    Grant(world, delta, itemId, 1);
    const auto* table = world.Constants().PassportSeasonLevelTable();
    // Without a level table this is -1: the loop below then pays nothing, yet the pass is granted
    // and the result is true.
    const int reached = table != nullptr
                            ? LevelOf(Gamedata::List(table->XpRequired()), CountOf(world, season->XpItem()))
                            : -1;
    // They come as a season level-up of their own, which the pass's reveal shows as the rewards backfilled.
    const auto levels = Gamedata::List(season->LevelRewards());
    // A player at level 2 gets levels 0, 1 and 2 of this pass's track alone; the free rewards are
    // left to `GrantPassportSeasonLevelUps`.
    for (int level = 0; level <= reached && level < levels.size(); ++level) {
        const auto rewards = Gamedata::List(gold ? levels[level]->Premium() : levels[level]->Platinum());
        // `mutable_passport_season_level_up` creates the message when it is first called, so
        // levels with nothing to give must not reach it, or the delta could carry an empty
        // level-up.
        if (!rewards.empty()) {
            Grant(world, delta->mutable_passport_season_level_up()->mutable_inventory_delta(), rewards);
        }
    }
    return true;
}

int64_t PassportSeasonXp(World& world) {
    const auto* season = ActivePassportSeason(world);
    return season != nullptr ? CountOf(world, season->XpItem()) : 0;
}

void NoteActivityClaimed(World& world, uint64_t activityId, InventoryDelta* delta, int64_t xpBefore) {
    if (FindTask(activityId) != nullptr) {
        world.Number(CLAIMED + std::to_string(activityId)) = 1;
    }
    // Runs for other activities too, as their rewards may also hold season xp. When no threshold
    // has been passed, it grants nothing.
    GrantPassportSeasonLevelUps(world, delta, xpBefore);
}

void GrantPassportSeasonLevelUps(World& world, InventoryDelta* delta, int64_t xpBefore) {
    const auto* season = ActivePassportSeason(world);
    const auto* table = world.Constants().PassportSeasonLevelTable();
    if (season == nullptr || table == nullptr) {
        return;
    }
    const auto xpRequired = Gamedata::List(table->XpRequired());
    const int before = LevelOf(xpRequired, xpBefore);
    const int after = LevelOf(xpRequired, CountOf(world, season->XpItem()));
    const auto levels = Gamedata::List(season->LevelRewards());
    // Going from level 1 to level 3 pays levels 2 and 3, as level 1 lies at or below `xpBefore`.
    // From below the first threshold the loop starts at level 0. Levels past the end of the
    // season's reward list pay nothing.
    for (int level = std::max(before + 1, 0); level <= after && level < levels.size(); ++level) {
        InventoryDelta* levelUp = delta->mutable_passport_season_level_up()->mutable_inventory_delta();
        Grant(world, levelUp, Gamedata::List(levels[level]->Free()));
        if (Owns(world, season->PassportItem())) {
            Grant(world, levelUp, Gamedata::List(levels[level]->Premium()));
        }
        if (Owns(world, season->PlatinumPassportItem())) {
            Grant(world, levelUp, Gamedata::List(levels[level]->Platinum()));
        }
    }
}

SANDBOX_FEATURE(PassportSeason, "buy_passport_season_level");

}  // namespace Taviolo::Sandbox

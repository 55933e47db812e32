#include <algorithm>
#include <vector>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"
#include "sandbox/home/activities.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t XP_ITEM_ID = 40;
constexpr uint64_t DAILY_PVP_REWARD_ID = 10;

struct Reward {
    uint64_t Item;
    int64_t Count;
};

struct Task {
    uint64_t Id;
    PlayerActivityType Type;
    const char* Name;
    const char* Description;
    uint64_t Done;
    uint64_t Required;
    Gamedata::DeepLinkLocation Link;
    Reward Prize;
};

/// The day's tasks beside the campaign's, each at nothing done, as every day starts: a look round the store,
/// which the day hands out done, the task of doing them all, a video to watch, a choice of rewards after two
/// chests, gear to upgrade and the arena's stars.
const std::vector<Task>& DailyTasks() {
    static const std::vector<Task> tasks{
        {9101,
         DAILY_PLAYER_ACTIVITY,
         "DAILY_ACTIVITY_VISIT_SHOP",
         "DAILY_ACTIVITY_VISIT_SHOP_DESC",
         1,
         1,
         Gamedata::DeepLinkLocation::Store,
         {2, 15}},
        {9102,
         DAILY_COMPLETE_ALL,
         "DAILY_ACTIVITY_COMPLETE_ALL",
         "DAILY_ACTIVITY_COMPLETE_ALL_DESC",
         0,
         1,
         Gamedata::DeepLinkLocation::INVALID,
         {2, 50}},
        {9103,
         DAILY_WATCH_AD_PLAYER_ACTIVITY,
         "DAILY_ACTIVITY_WATCH_AD",
         "DAILY_ACTIVITY_WATCH_AD_DESC",
         0,
         1,
         Gamedata::DeepLinkLocation::INVALID,
         {2, 10}},
        {9104,
         DAILY_PLAYER_ACTIVITY,
         "DAILY_ACTIVITY_PICK_REWARD",
         "DAILY_ACTIVITY_PICK_REWARD_DESC",
         0,
         2,
         Gamedata::DeepLinkLocation::INVALID,
         {XP_ITEM_ID, 5}},
        {9105,
         DAILY_PLAYER_ACTIVITY,
         "DAILY_ACTIVITY_UPGRADE_GEAR",
         "DAILY_ACTIVITY_UPGRADE_GEAR_DESC",
         0,
         3,
         Gamedata::DeepLinkLocation::UnitInventory,
         {XP_ITEM_ID, 30}},
        {20001,
         DAILY_PVP_ACTIVITY,
         "DAILY_ACTIVITY_PVP_STARS",
         "DAILY_ACTIVITY_PVP_STARS_DESC",
         0,
         5,
         Gamedata::DeepLinkLocation::INVALID,
         {DAILY_PVP_REWARD_ID, 1}},
    };
    return tasks;
}

/// Lifetime goals, at nothing done, as a new player holds them: the first battle won and the tenth, one of
/// them worth a level, units recruited and campaign battles cleared. Those that the pin book names award
/// their pins too.
const std::vector<Task>& Achievements() {
    static const std::vector<Task> achievements{
        {9201,
         LIFETIME_PLAYER_ACTIVITY,
         "ACHIEVEMENT_FIRST_STEPS",
         "ACHIEVEMENT_FIRST_STEPS_DESC",
         0,
         1,
         Gamedata::DeepLinkLocation::INVALID,
         {2, 25}},
        {9202,
         LIFETIME_PLAYER_ACTIVITY,
         "ACHIEVEMENT_SEASONED",
         "ACHIEVEMENT_SEASONED_DESC",
         0,
         10,
         Gamedata::DeepLinkLocation::INVALID,
         {XP_ITEM_ID, 30}},
        {9203,
         LIFETIME_PLAYER_ACTIVITY,
         "ACHIEVEMENT_COLLECTOR",
         "ACHIEVEMENT_COLLECTOR_DESC",
         3,
         12,
         Gamedata::DeepLinkLocation::UnitInventory,
         {2, 60}},
        {9204,
         LIFETIME_PLAYER_ACTIVITY,
         "ACHIEVEMENT_CONQUEROR",
         "ACHIEVEMENT_CONQUEROR_DESC",
         0,
         50,
         Gamedata::DeepLinkLocation::Campaign,
         {1, 2500}},
    };
    return achievements;
}

/// The pins that the pin book says the activity awards: each comes with its claim, beside its prize, so that
/// a pin is held only once its activity is done.
void AddThePinsItAwards(World& world, PlayerActivity& activity) {
    for (const Gamedata::PinPageCollection* collection : List(world.Data().PinPageCollection())) {
        for (const Gamedata::PinPage* page : List(collection->Pages())) {
            for (const Gamedata::PinPageItem* item : List(page->PinItems())) {
                if (item->PlayerActivity() == activity.definition_id()) {
                    InventoryItem& pin = *activity.add_rewards();
                    pin.set_id(item->Pin());
                    pin.set_count(1);
                }
            }
        }
    }
}

void PutTasks(World& world, const std::vector<Task>& tasks) {
    for (const Task& task : tasks) {
        PlayerActivity& activity =
            PutActivity(world, task.Id, task.Type, task.Name, task.Description, task.Done, task.Required);
        activity.set_deep_link_location(static_cast<uint64_t>(task.Link));
        InventoryItem& reward = *activity.add_rewards();
        reward.set_id(task.Prize.Item);
        reward.set_count(task.Prize.Count);
        AddThePinsItAwards(world, activity);
        if (task.Id == 9104) {
            AddRewardChoice(activity, "campaign_rewards/gold_heap", world.GoldId(), 1200);
            AddRewardChoice(activity, "campaign_rewards/gem_pouch", world.GemsId(), 40);
        }
    }
}

void HandOutDailyTasks(World& world) {
    PutTasks(world, DailyTasks());
}
SANDBOX_ON(NewDay, HandOutDailyTasks);

/// The task of doing them all is done once no other task of the day is left to claim, and only then.
void CountTheDaysTasks(World& world) {
    auto& activities = *world.Player().mutable_activities();
    const bool isAnyLeft = std::ranges::any_of(
        activities, [](const PlayerActivity& activity) { return activity.type() == DAILY_PLAYER_ACTIVITY; });
    const uint64_t done = isAnyLeft ? 0 : 1;
    for (PlayerActivity& activity : activities) {
        if (activity.type() == DAILY_COMPLETE_ALL && activity.current_value() != done) {
            activity.set_current_value(done);
            world.Push(PLAYER_ACTIVITY_DYNAMIC_MESSAGE, activity);
        }
    }
}
SANDBOX_ON(AfterCall, CountTheDaysTasks);

void HandOutAchievements(World& world) {
    PutTasks(world, Achievements());
}
SANDBOX_ON(NewPlayer, HandOutAchievements);

/// Grants the open gift of that energy and marks it claimed.
void ClaimEnergyGift(World& world, const ClaimDailyEnergyGiftRequest& request,
                     ClaimDailyEnergyGiftResponse& response) {
    PlayerEnergyTracker* tracker = FindEnergyTracker(world, request.energy_item_id());
    CallOutUnless(tracker != nullptr, NotFound, "no such energy");
    const Gamedata::EnergyConstants* energy =
        List(world.Data().EnergyConstants())
            .Find(&Gamedata::EnergyConstants::InventoryItem, request.energy_item_id());
    CallOutUnless(energy != nullptr, NotFound, "no such energy");
    RefuseUnless(CountOf(world, request.energy_item_id()) < static_cast<int64_t>(energy->GlobalCap()),
                 BadRequest, "the energy is full");
    const auto open =
        std::find_if(tracker->mutable_daily_gifts()->begin(), tracker->mutable_daily_gifts()->end(),
                     [&](const PlayerEnergyDailyGifts& gift) {
                         return !gift.claimed() && gift.start_timestamp() <= world.Now() &&
                                world.Now() < gift.start_timestamp() + energy->DailyGiftExpireSeconds();
                     });
    RefuseUnless(open != tracker->mutable_daily_gifts()->end(), BadRequest, "no gift is open");
    open->set_claimed(true);
    // Entry n is level n, and the last one serves every level above it.
    const auto levels = List(energy->LevelConstants());
    RefuseUnless(levels.size() > 0, NotFound, "no gift for this energy");
    const auto* level = levels.AtOrDefault(std::min<size_t>(world.Player().level(), levels.size() - 1));
    Grant(world, response.mutable_inventory_delta(), request.energy_item_id(),
          static_cast<int64_t>(level->DailyGiftAmount()));
    response.set_energy_item_id(request.energy_item_id());
    *response.mutable_daily_gifts() = tracker->daily_gifts();
}
SANDBOX_CHANGE("claim_energy_gift", ClaimEnergyGift);

/// Home's daily stars: how far the day's arena stars task has come, of how many, and whether its reward is
/// taken. Every player is handed the task each day, so once it is off their record it was claimed.
void HomePlayerActivity(World& world, const HomePlayerActivityRequest&,
                        HomePlayerActivityResponse& response) {
    const auto& tasks = DailyTasks();
    const auto stars = std::ranges::find(tasks, DAILY_PVP_ACTIVITY, &Task::Type);
    CallOutUnless(stars != tasks.end(), NotFound, "no stars to earn today");
    const auto& activities = world.Player().activities();
    const auto held = std::ranges::find(activities, stars->Id, &PlayerActivity::definition_id);
    if (held == activities.end()) {
        response.set_star_count(static_cast<uint32_t>(stars->Required));
        response.set_star_total(static_cast<uint32_t>(stars->Required));
        response.set_is_claimed(true);
        return;
    }
    response.set_star_count(static_cast<uint32_t>(std::min(held->current_value(), held->required_value())));
    response.set_star_total(static_cast<uint32_t>(held->required_value()));
}
SANDBOX_READ("home_player_activity", HomePlayerActivity);

}  // namespace
SANDBOX_FEATURE(DailyEnergyGift, "claim_energy_gift");

}  // namespace Taviolo::Sandbox

#include "sandbox/home/activities.h"

#include <algorithm>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"
#include "sandbox/events/event_content.h"
#include "sandbox/events/season_pass.h"

namespace Taviolo::Sandbox {
namespace {

struct DailyTask {
    uint64_t Id;
    const char* Name;
    const char* Description;
    uint64_t Done;
    uint64_t Required;
    Gamedata::DeepLinkLocation Link;
    int64_t Gold;
};

/// The day's tasks: the last is a step short of done for a new player. Campaign wins, training and the
/// energy that battles cost move them on.
constexpr DailyTask DAILY_TASKS[] = {
    {WIN_BATTLES_TASK_ID, "DAILY_ACTIVITY_WIN_BATTLES", "DAILY_ACTIVITY_WIN_BATTLES_DESC", 0, 3,
     Gamedata::DeepLinkLocation::Campaign, 300},
    {TRAIN_UNIT_TASK_ID, "DAILY_ACTIVITY_TRAIN_UNIT", "DAILY_ACTIVITY_TRAIN_UNIT_DESC", 0, 1,
     Gamedata::DeepLinkLocation::UnitInventory, 200},
    {SPEND_ENERGY_TASK_ID, "DAILY_ACTIVITY_SPEND_ENERGY", "DAILY_ACTIVITY_SPEND_ENERGY_DESC", 4, 5,
     Gamedata::DeepLinkLocation::Campaign, 250},
};

void HandOutDailyTasks(World& world) {
    auto& activities = *world.Player().mutable_activities();
    // Only its own: other features hand out daily tasks of their own.
    for (int i = activities.size() - 1; i >= 0; --i) {
        const uint64_t id = activities.Get(i).definition_id();
        if (std::any_of(std::begin(DAILY_TASKS), std::end(DAILY_TASKS),
                        [id](const DailyTask& task) { return task.Id == id; })) {
            activities.DeleteSubrange(i, 1);
        }
    }
    for (const DailyTask& task : DAILY_TASKS) {
        PlayerActivity& activity = *activities.Add();
        activity.set_definition_id(task.Id);
        activity.set_name(task.Name);
        activity.set_description(task.Description);
        activity.set_type(DAILY_PLAYER_ACTIVITY);
        activity.set_current_value(task.Done);
        activity.set_required_value(task.Required);
        activity.set_sort_order(task.Id);
        activity.set_deep_link_location(static_cast<uint64_t>(task.Link));
        InventoryItem& reward = *activity.add_rewards();
        reward.set_id(world.GoldId());
        reward.set_count(task.Gold);
    }
}
SANDBOX_ON(NewDay, HandOutDailyTasks);

/// Grants a finished activity's rewards and takes it off the record.
void ClaimActivity(World& world, const ClaimActivityRequest& request, ClaimActivityResponse& response) {
    auto& activities = *world.Player().mutable_activities();
    const auto found = std::find_if(
        activities.begin(), activities.end(),
        [&](const PlayerActivity& activity) { return activity.definition_id() == request.definition_id(); });
    CallOutUnless(found != activities.end(), NotFound, "no such activity");
    // Watching the video is what completes a watch-ad activity.
    CallOutUnless(
        found->type() == DAILY_WATCH_AD_PLAYER_ACTIVITY || found->current_value() >= found->required_value(),
        BadRequest, "the activity is not done");
    const int64_t seasonXpBefore = PassportSeasonXp(world);
    for (const InventoryItem& reward : found->rewards()) {
        Grant(world, response.mutable_inventory_delta(), reward.id(), static_cast<int64_t>(reward.count()));
    }
    // A choice is numbered from 1; an activity with choices needs one.
    CallOutUnless(found->reward_choices().empty() || request.reward_choice() != 0, BadRequest,
                  "choose a reward");
    if (request.reward_choice() != 0) {
        CallOutUnless(std::cmp_less_equal(request.reward_choice(), found->reward_choices_size()), BadRequest,
                      "no such choice");
        for (const InventoryItem& reward :
             found->reward_choices(static_cast<int>(request.reward_choice() - 1)).rewards()) {
            Grant(world, response.mutable_inventory_delta(), reward.id(),
                  static_cast<int64_t>(reward.count()));
        }
    }
    response.set_definition_id(request.definition_id());
    response.set_validated(true);
    activities.erase(found);
    NoteActivityClaimed(world, request.definition_id(), response.mutable_inventory_delta(), seasonXpBefore);
}
SANDBOX_RPC("claim_activity", ClaimActivity);

}  // namespace

void HoldMonsterHunter(World& world) {
    constexpr uint64_t DEFEATED = 37;
    constexpr uint64_t GOAL = 100;
    constexpr int64_t GEMS = 40;
    auto& activities = *world.Player().mutable_activities();
    for (int i = activities.size() - 1; i >= 0; --i) {
        if (activities.Get(i).definition_id() == MONSTER_HUNTER_ID) {
            activities.DeleteSubrange(i, 1);
        }
    }
    PlayerActivity& activity = *activities.Add();
    activity.set_definition_id(MONSTER_HUNTER_ID);
    activity.set_name("ACHIEVEMENT_MONSTER_HUNTER");
    activity.set_description("ACHIEVEMENT_MONSTER_HUNTER_DESC");
    activity.set_type(LIFETIME_PLAYER_ACTIVITY);
    activity.set_current_value(DEFEATED);
    activity.set_required_value(GOAL);
    activity.set_sort_order(MONSTER_HUNTER_ID);
    activity.set_deep_link_location(static_cast<uint64_t>(Gamedata::DeepLinkLocation::Campaign));
    InventoryItem& reward = *activity.add_rewards();
    reward.set_id(world.GemsId());
    reward.set_count(GEMS);
}

void HoldSprintBest(World& world) {
    constexpr uint64_t SPRINT_POINTS = 340;
    constexpr uint64_t SPRINT_GOAL = 1000;
    auto& activities = *world.Player().mutable_activities();
    for (int i = activities.size() - 1; i >= 0; --i) {
        if (activities.Get(i).definition_id() == SPRINT_BEST_ID) {
            activities.DeleteSubrange(i, 1);
        }
    }
    PlayerActivity& activity = *activities.Add();
    activity.set_definition_id(SPRINT_BEST_ID);
    activity.set_name("CHALLENGE_EMBER_SPRINT_NAME");
    activity.set_description("CHALLENGE_EMBER_SPRINT_PORTAL_DESCRIPTION");
    activity.set_type(LEADERBOARD_CHALLENGE);
    activity.set_score_type(HIGH_SCORE);
    activity.set_related_leaderboard_challenge_id(EMBER_SPRINT_ID);
    activity.set_current_value(SPRINT_POINTS);
    activity.set_required_value(SPRINT_GOAL);
    activity.set_sort_order(SPRINT_BEST_ID);
}

uint64_t BattleTrackerOf(uint64_t activityId) {
    switch (activityId) {
        case MONSTER_HUNTER_ID:
        case SEASON_DEFEATS_TASK_ID:
            return ENEMIES_DEFEATED_TRACKER_ID;
        case SPRINT_BEST_ID:
            return CHALLENGE_SCORE_TRACKER_ID;
        default:
            return 0;
    }
}

void GiveBattleTrackers(World& world, BattleLib_Bootstrap::Player& player) {
    const bool paidTrack = HoldsTheSeasonsGoldPass(world);
    for (const PlayerActivity& activity : world.Player().activities()) {
        const uint64_t tracker = BattleTrackerOf(activity.definition_id());
        if (activity.type() == SEASONAL_PLAYER_ACTIVITY && !paidTrack) {
            continue;
        }
        if (tracker != 0 && activity.current_value() < activity.required_value()) {
            BattleLib_ActivityTracker& counted = *player.add_activity_trackers();
            counted.set_activity_id(activity.definition_id());
            counted.set_tracker_id(tracker);
            counted.set_value(activity.current_value());
        }
    }
}

void TakeBattleActivityResults(World& world,
                               const google::protobuf::RepeatedPtrField<BattleActivityResult>& results,
                               uint64_t most) {
    const bool paidTrack = HoldsTheSeasonsGoldPass(world);
    for (const BattleActivityResult& result : results) {
        const uint64_t tracker = BattleTrackerOf(result.activity_def_id());
        if (tracker != ENEMIES_DEFEATED_TRACKER_ID || result.tracker_def_id() != tracker) {
            continue;
        }
        uint64_t by = 0;
        for (const PlayerActivity& activity : world.Player().activities()) {
            const bool counts = activity.type() != SEASONAL_PLAYER_ACTIVITY || paidTrack;
            if (counts && activity.definition_id() == result.activity_def_id() &&
                result.activity_value() > activity.current_value()) {
                by = std::min(result.activity_value() - activity.current_value(), most);
            }
        }
        if (by > 0) {
            AdvanceActivity(world, result.activity_def_id(), by);
        }
    }
}

void AdvanceActivity(World& world, uint64_t activityId, uint64_t by) {
    for (PlayerActivity& activity : *world.Player().mutable_activities()) {
        if (activity.definition_id() != activityId || activity.current_value() >= activity.required_value()) {
            continue;
        }
        activity.set_current_value(std::min(activity.current_value() + by, activity.required_value()));
        world.Push(PLAYER_ACTIVITY_DYNAMIC_MESSAGE, activity);
    }
}

}  // namespace Taviolo::Sandbox

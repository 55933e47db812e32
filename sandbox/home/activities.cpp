/*
 * Keeps the activities on the player's record: daily tasks are put there as a day begins, play
 * moves them on, and a claim pays them out and removes them. Progress arrives in two ways:
 * `CountDeed` looks up which activities a deed counts for, while `TakeBattleActivityResults` reads
 * the totals reported for the trackers that `GiveBattleTrackers` sent into a battle. Both end in
 * `AdvanceActivity`, which caps progress at the goal and pushes the change. Paid-track season
 * tasks move on only while the player holds the gold pass. Club activities are kept apart, as
 * daily numbers.
 */
#include "sandbox/home/activities.h"

#include <algorithm>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/refusal.h"
#include "sandbox/events/event_content.h"
#include "sandbox/events/season_pass.h"

namespace Taviolo::Sandbox {
namespace {

struct DailyTask {
    uint64_t Id;
    const char* Name;
    const char* Description;
    uint64_t Required;
    Gamedata::DeepLinkLocation Link;
    int64_t Gold;
};

/// The day's tasks, each at nothing done as every day starts. Campaign wins, training and the energy that
/// battles cost move them on.
constexpr DailyTask DAILY_TASKS[] = {
    {WIN_BATTLES_TASK_ID, "DAILY_ACTIVITY_WIN_BATTLES", "DAILY_ACTIVITY_WIN_BATTLES_DESC", 3,
     Gamedata::DeepLinkLocation::Campaign, 300},
    {TRAIN_UNIT_TASK_ID, "DAILY_ACTIVITY_TRAIN_UNIT", "DAILY_ACTIVITY_TRAIN_UNIT_DESC", 1,
     Gamedata::DeepLinkLocation::UnitInventory, 200},
    {SPEND_ENERGY_TASK_ID, "DAILY_ACTIVITY_SPEND_ENERGY", "DAILY_ACTIVITY_SPEND_ENERGY_DESC", 5,
     Gamedata::DeepLinkLocation::Campaign, 250},
};

/// The goal of different units recruited counts every unit held, those that the player was given with the
/// game or by a gift among them: each day starts from the collection as it stands, and each unit recruited
/// moves it on.
void CountTheCollection(World& world) {
    const auto held = static_cast<uint64_t>(world.Player().unit_inventory_size());
    for (PlayerActivity& activity : *world.Player().mutable_activities()) {
        if (activity.definition_id() != COLLECTOR_ID) {
            continue;
        }
        // With a goal of 12, holding 15 units counts as 12 and holding 7 counts as 7.
        const uint64_t counted = std::min(held, activity.required_value());
        // Progress is only ever raised here: if the collection is smaller than what was counted
        // before, the earlier count stays and no message goes out.
        if (counted > activity.current_value()) {
            activity.set_current_value(counted);
            world.Push(PLAYER_ACTIVITY_DYNAMIC_MESSAGE, activity);
        }
    }
}
SANDBOX_ON(NewDay, CountTheCollection);

void HandOutDailyTasks(World& world) {
    // Only its own: other features hand out daily tasks of their own.
    for (const DailyTask& task : DAILY_TASKS) {
        // `PutActivity` replaces yesterday's entry, claimed or not, so progress goes back to 0.
        // The new entry comes without rewards, which is why the gold can be added at each hand-out
        // without piling up.
        PlayerActivity& activity =
            PutActivity(world, task.Id, DAILY_PLAYER_ACTIVITY, task.Name, task.Description, 0, task.Required);
        activity.set_deep_link_location(static_cast<uint64_t>(task.Link));
        InventoryItem& reward = *activity.add_rewards();
        reward.set_id(world.GoldId());
        reward.set_count(task.Gold);
    }
}
SANDBOX_ON(NewDay, HandOutDailyTasks);

// An activity may have several rows and moves on with any of their deeds, as 9201 does with four
// kinds of win; one deed may likewise move several activities. `SEASON_DEFEATS_TASK_ID` has no
// row, since battle results move it on.
struct Counted {
    uint64_t ActivityId;
    Deed By;
};

/// What moves each of the day's, the season's and the lifetime activities on. The day's arena stars are the
/// game data's own activity, and join these in `DeedsCounting`.
constexpr Counted COUNTED[] = {
    {WIN_BATTLES_TASK_ID, Deed::CampaignWin},
    {TRAIN_UNIT_TASK_ID, Deed::UnitTrained},
    {SPEND_ENERGY_TASK_ID, Deed::CampaignEnergy},
    // Open two chests, then pick the prize.
    {9104, Deed::PackOpened},
    // Upgrade gear three times.
    {9105, Deed::GearUpgraded},
    // The season's: win campaign battles, train units, open packs, claim daily rewards, spend energy, win in
    // the arena, upgrade gear, win a tower battle and earn campaign stars.
    {25301, Deed::CampaignWin},
    {25302, Deed::UnitTrained},
    {25303, Deed::PackOpened},
    {25311, Deed::DailyRewardClaimed},
    {25312, Deed::CampaignEnergy},
    {25313, Deed::ArenaWin},
    {25321, Deed::GearUpgraded},
    {25322, Deed::TowerWin},
    {25323, Deed::CampaignStar},
    // Win your first battle, and ten: a campaign battle, the tutorial's among them, a tower's, the arena's or
    // an event's.
    {9201, Deed::CampaignWin},
    {9201, Deed::TowerWin},
    {9201, Deed::ArenaWin},
    {9201, Deed::EventWin},
    {9202, Deed::CampaignWin},
    {9202, Deed::TowerWin},
    {9202, Deed::ArenaWin},
    {9202, Deed::EventWin},
    // Clear fifty campaign battles.
    {9204, Deed::CampaignClear},
    // Recruit twelve different units.
    {COLLECTOR_ID, Deed::UnitRecruited},
};

struct ClubCounted {
    std::string_view Activity;
    Deed By;
};

/// What moves the club's activities on: the club's campaign marathon counts its members' campaign wins, its
/// arena rally the arena battles that they fight.
constexpr ClubCounted CLUB_COUNTED[] = {
    {"CAMPAIGN", Deed::CampaignWin},
    {"ARENA", Deed::ArenaFought},
};

std::string ClubActivityKey(std::string_view activity) {
    return "activities.club." + std::string(activity);
}

// Kept by hand for `AllDeeds`: a new `Deed` that is not added here still compiles but is missing
// from that list.
constexpr Deed ALL_DEEDS[] = {
    Deed::CampaignWin, Deed::CampaignClear, Deed::CampaignStar, Deed::CampaignEnergy,
    Deed::UnitTrained, Deed::GearUpgraded,  Deed::PackOpened,   Deed::DailyRewardClaimed,
    Deed::ArenaWin,    Deed::ArenaStar,     Deed::TowerWin,     Deed::UnitRecruited,
    Deed::ArenaFought, Deed::EventWin,
};

uint64_t DailyArenaStarsId(World& world) {
    const Gamedata::PlayerActivityIds* ids = world.Constants().PlayerActivities();
    return ids != nullptr ? ids->DailyPvp() : 0;
}

/// Grants a finished activity's rewards and takes it off the record.
void ClaimActivity(World& world, const ClaimActivityRequest& request, ClaimActivityResponse& response) {
    auto& activities = *world.Player().mutable_activities();
    const auto found = std::find_if(
        activities.begin(), activities.end(),
        [&](const PlayerActivity& activity) { return activity.definition_id() == request.definition_id(); });
    CallOutUnless(found != activities.end(), NotFound, "no such activity");
    // The season pass's tasks are claimed on its own screens only.
    if (found->type() == SEASONAL_PLAYER_ACTIVITY || found->type() == SEASONAL_FREE_PLAYER_ACTIVITY) {
        CallOutUnlessOpen(world, Gamedata::LockableFeature::PassportSeason);
    }
    // Watching the video is what completes a watch-ad activity.
    CallOutUnless(
        found->type() == DAILY_WATCH_AD_PLAYER_ACTIVITY || found->current_value() >= found->required_value(),
        BadRequest, "the activity is not done");
    // Read before the first reward is granted, as the rewards can hold season xp.
    // `NoteActivityClaimed` needs the old count to see which levels were passed.
    const int64_t seasonXpBefore = PassportSeasonXp(world);
    const auto grant = [&](const google::protobuf::RepeatedPtrField<InventoryItem>& rewards) {
        for (const InventoryItem& reward : rewards) {
            Grant(world, response.mutable_inventory_delta(), reward.id(),
                  static_cast<int64_t>(reward.count()));
        }
    };
    grant(found->rewards());
    // A choice is numbered from 1; an activity with choices needs one.
    CallOutUnless(found->reward_choices().empty() || request.reward_choice() != 0, BadRequest,
                  "choose a reward");
    if (request.reward_choice() != 0) {
        // Checked before the number is cast and used as an index. `std::cmp_less_equal` compares
        // by value even when one side is unsigned and the other signed. With three choices, 3
        // passes and reads index 2, while 4 is refused.
        CallOutUnless(std::cmp_less_equal(request.reward_choice(), found->reward_choices_size()), BadRequest,
                      "no such choice");
        grant(found->reward_choices(static_cast<int>(request.reward_choice() - 1)).rewards());
    }
    response.set_definition_id(request.definition_id());
    response.set_validated(true);
    // Comes after the last use of `found`, which the erase invalidates; the call below takes the
    // id from the request instead.
    activities.erase(found);
    NoteActivityClaimed(world, request.definition_id(), response.mutable_inventory_delta(), seasonXpBefore);
}
SANDBOX_CHANGE("claim_activity", ClaimActivity);

}  // namespace

// Whatever the record holds under `id` goes first, so the id stays unique and a repeated call
// starts the activity afresh at `done`. The reference points into the record: callers use it to
// add what is not set here, such as rewards and a link.
PlayerActivity& PutActivity(World& world, uint64_t id, PlayerActivityType type, const char* name,
                            const char* description, uint64_t done, uint64_t required) {
    auto& activities = *world.Player().mutable_activities();
    for (int i = activities.size() - 1; i >= 0; --i) {
        if (activities.Get(i).definition_id() == id) {
            activities.DeleteSubrange(i, 1);
        }
    }
    PlayerActivity& activity = *activities.Add();
    activity.set_definition_id(id);
    activity.set_name(name);
    activity.set_description(description);
    activity.set_type(type);
    activity.set_current_value(done);
    activity.set_required_value(required);
    activity.set_sort_order(id);
    return activity;
}

// The order of the calls numbers the choices: the first one added is the one that a claim names as
// 1. Once an activity has a choice, `ClaimActivity` refuses a claim that names none.
void AddRewardChoice(PlayerActivity& activity, const char* asset, uint64_t itemId, int64_t count) {
    PlayerActivityRewardChoice& choice = *activity.add_reward_choices();
    choice.set_preview_asset(asset);
    InventoryItem& granted = *choice.add_rewards();
    granted.set_id(itemId);
    granted.set_count(count);
}

// Starts at 37 of 100, so 63 enemies short of its 40 gems, and calling it again puts the progress
// back to 37. Battles move it on through its tracker, as no deed in `COUNTED` does.
void HoldMonsterHunter(World& world) {
    constexpr uint64_t DEFEATED = 37;
    constexpr uint64_t GOAL = 100;
    constexpr int64_t GEMS = 40;
    PlayerActivity& activity =
        PutActivity(world, MONSTER_HUNTER_ID, LIFETIME_PLAYER_ACTIVITY, "ACHIEVEMENT_MONSTER_HUNTER",
                    "ACHIEVEMENT_MONSTER_HUNTER_DESC", DEFEATED, GOAL);
    activity.set_deep_link_location(static_cast<uint64_t>(Gamedata::DeepLinkLocation::Campaign));
    InventoryItem& reward = *activity.add_rewards();
    reward.set_id(world.GemsId());
    reward.set_count(GEMS);
}

void HoldSprintBest(World& world) {
    constexpr uint64_t SPRINT_POINTS = 340;
    constexpr uint64_t SPRINT_GOAL = 1000;
    PlayerActivity& activity =
        PutActivity(world, SPRINT_BEST_ID, LEADERBOARD_CHALLENGE, "CHALLENGE_EMBER_SPRINT_NAME",
                    "CHALLENGE_EMBER_SPRINT_PORTAL_DESCRIPTION", SPRINT_POINTS, SPRINT_GOAL);
    activity.set_score_type(HIGH_SCORE);
    activity.set_related_leaderboard_challenge_id(EMBER_SPRINT_ID);
}

// Links an activity to what a battle counts for it. The result 0 means that battles count nothing,
// and `GiveBattleTrackers` relies on it to leave such activities out.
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
            // The battle counts on from the progress so far, so what it reports back is a total
            // and not a gain.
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
        // Only enemies defeated are taken from a battle, and only when the reported tracker is the
        // activity's own. A result for `SPRINT_BEST_ID` is passed over here, although its tracker
        // is handed out.
        if (tracker != ENEMIES_DEFEATED_TRACKER_ID || result.tracker_def_id() != tracker) {
            continue;
        }
        uint64_t by = 0;
        for (const PlayerActivity& activity : world.Player().activities()) {
            const bool counts = activity.type() != SEASONAL_PLAYER_ACTIVITY || paidTrack;
            // The comparison comes before the subtraction because the values are unsigned: a lower
            // total would wrap round to a huge gain. With 37 on record, a reported 45 and `most`
            // at 5, the gain of 8 is cut to 5 and the activity moves to 42.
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

std::span<const Deed> AllDeeds() {
    return ALL_DEEDS;
}

std::vector<Deed> DeedsCounting(World& world, uint64_t activityId) {
    std::vector<Deed> deeds;
    for (const Counted& counted : COUNTED) {
        if (counted.ActivityId == activityId) {
            deeds.push_back(counted.By);
        }
    }
    // Without the check for 0, an entry with id 0 would match game data that names no arena
    // activity, as `DailyArenaStarsId` gives 0 then.
    if (activityId != 0 && activityId == DailyArenaStarsId(world)) {
        deeds.push_back(Deed::ArenaStar);
    }
    return deeds;
}

void CountDeed(World& world, Deed deed, uint64_t times) {
    if (times == 0) {
        return;
    }
    const bool paidTrack = HoldsTheSeasonsGoldPass(world);
    std::vector<uint64_t> counting;
    for (const PlayerActivity& activity : world.Player().activities()) {
        const bool counts = activity.type() != SEASONAL_PLAYER_ACTIVITY || paidTrack;
        const std::vector<Deed> deeds = DeedsCounting(world, activity.definition_id());
        if (counts && std::ranges::find(deeds, deed) != deeds.end()) {
            counting.push_back(activity.definition_id());
        }
    }
    for (const uint64_t id : counting) {
        AdvanceActivity(world, id, times);
    }
    // A deed done outside a club is not added, not even for a club joined later the same day.
    if (world.Player().club_role() == INVALID_ROLE) {
        return;
    }
    for (const ClubCounted& counted : CLUB_COUNTED) {
        if (counted.By == deed) {
            world.DailyNumber(ClubActivityKey(counted.Activity)) += static_cast<int64_t>(times);
        }
    }
}

uint64_t ClubActivityDoneToday(World& world, std::string_view activity) {
    // A name outside `CLUB_COUNTED` gives 0 without its daily number being looked up.
    const bool isCounted = std::ranges::any_of(
        CLUB_COUNTED, [activity](const ClubCounted& counted) { return counted.Activity == activity; });
    // The stored number is signed, so it is raised to at least 0 before the cast; a -1 would
    // otherwise turn into a huge unsigned count.
    return isCounted
               ? static_cast<uint64_t>(std::max<int64_t>(world.DailyNumber(ClubActivityKey(activity)), 0))
               : 0;
}

void AdvanceActivity(World& world, uint64_t activityId, uint64_t by) {
    for (PlayerActivity& activity : *world.Player().mutable_activities()) {
        // An activity already at its goal is passed over, so no further message is pushed for it.
        if (activity.definition_id() != activityId || activity.current_value() >= activity.required_value()) {
            continue;
        }
        // At 48 of 50, an advance of 5 stops at 50.
        activity.set_current_value(std::min(activity.current_value() + by, activity.required_value()));
        world.Push(PLAYER_ACTIVITY_DYNAMIC_MESSAGE, activity);
    }
}

}  // namespace Taviolo::Sandbox

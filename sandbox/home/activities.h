#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sandbox/battle/skirmish.h"
#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The day's tasks that the campaign and the heroes' training move on.
inline constexpr uint64_t WIN_BATTLES_TASK_ID = 9001;
inline constexpr uint64_t TRAIN_UNIT_TASK_ID = 9002;
inline constexpr uint64_t SPEND_ENERGY_TASK_ID = 9003;

/// Puts an activity of that id on the player's record, in place of any that they hold of it, at `done` of
/// `required`, sorted by its id; the caller gives it the rest.
PlayerActivity& PutActivity(World& world, uint64_t id, PlayerActivityType type, const char* name,
                            const char* description, uint64_t done, uint64_t required);

/// Offers, among the activity's rewards to choose from, so many of that item, shown by that picture.
void AddRewardChoice(PlayerActivity& activity, const char* asset, uint64_t itemId, int64_t count);

/// The lifetime goal of different units recruited, which counts the units held.
inline constexpr uint64_t COLLECTOR_ID = 9203;

/// The lifetime goal that every enemy defeated in a campaign battle moves on.
inline constexpr uint64_t MONSTER_HUNTER_ID = 9205;

/// Hands the player that goal, a good way under way, as the server does once the campaign is well on.
void HoldMonsterHunter(World& world);

/// The player's best score in the ember sprint, which every campaign battle may beat: its battles earn the
/// sprint's points for each enemy defeated.
inline constexpr uint64_t SPRINT_BEST_ID = 9206;

/// Hands the player that record, at the points that they hold in the sprint.
void HoldSprintBest(World& world);

/// The battle tracker that counts for the activity, or 0 for an activity that no battle moves.
uint64_t BattleTrackerOf(uint64_t activityId);

/// Hands the player of a battle's set-up a tracker for each of their activities still under way that the
/// battle counts, at the activity's progress so far. The season's paid tasks count only for a holder of its
/// gold pass.
void GiveBattleTrackers(World& world, BattleLib_Bootstrap::Player& player);

/// Takes what the battle that ended counted for the player's activities, as its end request reports it: only
/// what its trackers count, and by no more than `most`, the enemies that it held. A challenge's score stays
/// with its standing, which the sample keeps as it is.
void TakeBattleActivityResults(World& world,
                               const google::protobuf::RepeatedPtrField<BattleActivityResult>& results,
                               uint64_t most);

/// What the player does that activities count. Each moves on every activity that counts it, the day's, the
/// season's and the lifetime goals alike.
enum class Deed {
    /// A campaign battle won, the tutorial's among them, fought or won at once.
    CampaignWin,
    /// A campaign battle won for the first time.
    CampaignClear,
    /// A star more of a campaign battle's best.
    CampaignStar,
    /// Energy spent on a campaign battle, one a unit.
    CampaignEnergy,
    /// A unit trained, however many levels at once.
    UnitTrained,
    /// A piece of gear equipped, or a gear tier gained.
    GearUpgraded,
    /// A pack of the store's bought.
    PackOpened,
    /// The day's login reward, or a daily reward track's, claimed.
    DailyRewardClaimed,
    /// A battle of the ranked arena won.
    ArenaWin,
    /// A star that the player's team took in a ranked arena battle.
    ArenaStar,
    /// A node of a tower's map won.
    TowerWin,
    /// A unit that the player did not have joins them.
    UnitRecruited,
    /// A battle of the ranked arena fought, won or lost.
    ArenaFought,
    /// A battle of an event's tier won, fought or won at once.
    EventWin,
};

/// Every deed, in order.
std::span<const Deed> AllDeeds();

/// The deeds that move the activity on: none for one that only a battle's trackers count, or that moves in
/// its own way.
std::vector<Deed> DeedsCounting(World& world, uint64_t activityId);

/// Moves on by `times` every activity still under way on the player's record that counts the deed, and tells
/// the client. The season's paid tasks move only for a holder of its gold pass, as its battles count them.
/// A member of a club also adds it to what they did today for the club's activity that counts it.
void CountDeed(World& world, Deed deed, uint64_t times = 1);

/// What the player did today for the club's activity of that name ("CAMPAIGN", "ARENA"), as the deeds that
/// it counts add up; 0 for one that no deed counts.
uint64_t ClubActivityDoneToday(World& world, std::string_view activity);

/// Moves one of the player's activities on by so much, up to its goal, and tells the client. One that is
/// done already, or that the player does not have today, stays as it is.
void AdvanceActivity(World& world, uint64_t activityId, uint64_t by);

}  // namespace Taviolo::Sandbox

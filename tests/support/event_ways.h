#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "proto/serverproto.h"
#include "support/collection_ways.h"

namespace Taviolo {

class InventoryItemListItem;

namespace Sandbox {
class World;
}

/// The ways into the daily rewards', the activities' and the season pass's states that a player takes from
/// home, by taps, and the states of the player on the server that some of their parts show in: every
/// activity of a kind claimed, every energy gift of the day taken, the activities' rewards multiplied. Each
/// way starts where the one before it ends, as a player goes deeper.
class EventWays : public CollectionWays {
public:
    /// The tabs of the activities' screen that it opens itself, by their place in its row: the first, the
    /// season pass's, enters the pass while a season runs (`OpenTheSeasonsActivities`).
    enum class ActivitiesTab { Daily = 1, Club = 2, Achievements = 3 };

    /// Every activity of those types done and claimed through the server's claim, as by a player who has
    /// done them all: none of them is handed out again before the day, or the season's week, starts over.
    static void ClaimEveryActivityOf(Sandbox::World& world,
                                     const std::vector<Serverproto::PlayerActivityType>& types);
    /// That activity done and claimed through the server's claim, its rewards (a pin that it awards among
    /// them) granted and the activity gone from the record.
    static void ClaimActivity(Sandbox::World& world, uint64_t activityId);
    /// The activity of that id on the player's record at `done`, or at its goal, as by a player who has done
    /// so much of it: every activity starts at nothing done.
    static void DoActivity(Sandbox::World& world, uint64_t activityId, std::optional<uint64_t> done = {});
    /// A player some days into the events, as their screens are judged in play: the daily duel's battles of
    /// the day fought, the daily hunt's first tier won with every star, and enough of the ember festival's
    /// points for its first personal milestone and not its second. A new account has none of it.
    static void PlaySomeOfTheEvents(Sandbox::World& world);
    /// The ember points that `PlaySomeOfTheEvents` gives.
    static constexpr int64_t EMBER_POINTS_EARNED = 120;
    /// Every energy gift of the day taken.
    static void TakeEveryEnergyGift(Sandbox::World& world);
    /// The activities' rewards multiplied by `QUEST_REWARD_MULTIPLIER` for a day from now, as an offer of the
    /// store grants it.
    static void MultiplyQuestRewards(Sandbox::World& world);
    static constexpr float QUEST_REWARD_MULTIPLIER = 2.0f;
    /// The sample arena, open since the day's schedule began, in the last half day of its run, whose board
    /// it hides until the end.
    static void BringTheArenaToItsHiddenBoard(Sandbox::World& world);

protected:
    /// From home, its activities' button, and the tab of the activities' screen: waits for its view.
    void OpenTheActivities(ActivitiesTab tab = ActivitiesTab::Daily);
    /// From home, the season pass's button and its activities' tab: waits for their view.
    void OpenTheSeasonsActivities();

    /// Leaves today's logins unclaimed and starts at home, which opens the calendar by itself: waits for it.
    void StartWithTodaysLoginsOpen();
    /// On the calendar, the slot of that index (a day of the month, less one).
    void ChooseTheLoginDay(int slot);

    /// Starts at home and opens the schedule of events from its button.
    void StartAtTheSchedule();
    /// On the schedule, closes the rewards of a table that ran out, which it shows first.
    void CloseTheResolvedRewards();
    /// From the start, the schedule and its first group, the ember group, activated and opened on its events.
    void OpenTheEmberGroup();
    /// On the schedule, the row of that group or challenge brought into view, and its enter button tapped.
    void TapTheScheduledRowOf(uint64_t groupId);
    /// On the schedule, the group of that id, already activated, opened on its events.
    void OpenTheScheduledGroup(uint64_t groupId);
    /// The content ids of the open group's entries, in the order of its rows.
    std::vector<uint64_t> EntryOrder();
    /// The enter button of the open group's row of an entry, brought into view and tapped.
    void TapEntry(uint64_t contentId);

    /// From home, the daily events' button and the first event's tiers, on their rewards: the first row
    /// that shows of a reward that only a VIP's win brings, or null where none shows.
    Ref<InventoryItemListItem> OpenTheFirstRewardForVipsOnly();
};

}  // namespace Taviolo

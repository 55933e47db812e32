/*
 * Prepares the sandbox's world for tests of events, activities and logins, and walks the app to
 * the screens that show them. The functions that take a `World` change its state without touching
 * the screen; the others tap controls by their path and wait for what should appear. Some of these
 * start from home by themselves, as `OpenTheEmberGroup` does. `OpenTheScheduledGroup`,
 * `EntryOrder` and `TapEntry` use the schedule's view at once, so it has to be open already.
 */
#include "support/event_ways.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/daily/login/daily_login_list_item.h"
#include "events/daily/login/daily_login_view.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/event_list_item.h"
#include "events/screen/event_view.h"
#include "events/screen/scheduled_event_game_state.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "player/widgets/inventory_item_list_item.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/server.h"

namespace Taviolo {

namespace {

constexpr int64_t MULTIPLIED_FOR_S = 86400;
/// How long a group's row celebrates its activation.
constexpr float GROUP_ACTIVATION_S = 1.0f;
/// How long a list takes to bring a row into view.
constexpr float ROW_SCROLL_S = 0.3f;

std::string_view ViewOf(EventWays::ActivitiesTab tab) {
    switch (tab) {
        case EventWays::ActivitiesTab::Daily:
            return "DailyActivityView";
        case EventWays::ActivitiesTab::Club:
            return "ClubActivityView";
        case EventWays::ActivitiesTab::Achievements:
            return "AchievementsView";
    }
    return "";
}

}  // namespace

void EventWays::PlaySomeOfTheEvents(Sandbox::World& world) {
    const std::optional<Serverproto::Event> hunt = Sandbox::FindEvent(world, Sandbox::DAILY_HUNT_ID);
    const std::optional<Serverproto::Event> duel = Sandbox::FindEvent(world, Sandbox::DAILY_DUEL_ID);
    // Both events have to be in the world before this is called, since their progress is set
    // through them.
    if (!hunt || !duel) {
        throw std::logic_error("the daily events are missing");
    }
    Sandbox::ProgressAt(world, hunt->tiers(0).id()).set_star_count(3);
    Sandbox::StatusOf(world, *duel).set_battles_remaining(0);
    Sandbox::SetCount(world, Sandbox::EMBER_POINTS_ID, EMBER_POINTS_EARNED);
}

void EventWays::DoActivity(Sandbox::World& world, uint64_t activityId, std::optional<uint64_t> done) {
    // What time has brought is handed out first, as the next call would find it.
    Sandbox::CatchUp(world);
    // Sets the progress but claims nothing. With 5 required, the value becomes 5, or 2 when `done`
    // is 2, even if it was higher before. An id that the player does not have changes nothing.
    for (Serverproto::PlayerActivity& activity : *world.Player().mutable_activities()) {
        if (activity.definition_id() == activityId) {
            activity.set_current_value(done.value_or(activity.required_value()));
        }
    }
}

void EventWays::ClaimEveryActivityOf(Sandbox::World& world,
                                     const std::vector<Serverproto::PlayerActivityType>& types) {
    // The ids are gathered first because each claim works on the same list of activities and may
    // change it during the walk.
    std::vector<uint64_t> claimed;
    for (const Serverproto::PlayerActivity& activity : world.Player().activities()) {
        if (std::ranges::find(types, activity.type()) != types.end()) {
            claimed.push_back(activity.definition_id());
        }
    }
    for (const uint64_t id : claimed) {
        ClaimActivity(world, id);
    }
}

void EventWays::ClaimActivity(Sandbox::World& world, uint64_t activityId) {
    auto& activities = *world.Player().mutable_activities();
    const auto activity =
        std::ranges::find(activities, activityId, &Serverproto::PlayerActivity::definition_id);
    if (activity == activities.end()) {
        throw std::runtime_error("the player has no activity " + std::to_string(activityId));
    }
    // The claim needs the requirement met, but progress beyond it is kept: with 5 required, 2
    // becomes 5 and 7 stays 7.
    activity->set_current_value(std::max(activity->current_value(), activity->required_value()));
    // Through the server's own claim, which grants its rewards and keeps what each season's week has handed
    // out claimed.
    Serverproto::ClaimActivityRequest request;
    request.set_definition_id(activityId);
    // An activity that offers a choice of rewards is claimed with choice 1, one without any with
    // 0.
    request.set_reward_choice(activity->reward_choices().empty() ? 0 : 1);
    Serverproto::ClaimActivityResponse response;
    // The claim has to be both answered and validated. Throwing otherwise keeps a test from going
    // on with an activity that is still unclaimed.
    if (!Sandbox::Answer(world, "claim_activity", request, response) || !response.validated()) {
        throw std::runtime_error("the server would not take the claim of the activity " +
                                 std::to_string(activityId));
    }
}

void EventWays::TakeEveryEnergyGift(Sandbox::World& world) {
    for (Serverproto::PlayerEnergyTracker& tracker : *world.Player().mutable_energy_trackers()) {
        for (Serverproto::PlayerEnergyDailyGifts& gift : *tracker.mutable_daily_gifts()) {
            gift.set_claimed(true);
        }
    }
}

void EventWays::MultiplyQuestRewards(Sandbox::World& world) {
    world.Player().set_quest_reward_multiplier(QUEST_REWARD_MULTIPLIER);
    // Counted from the world's own clock, so the multiplier runs for 86400 s, a day, of that time.
    world.Player().set_quest_reward_multiplier_expiry(world.Now() + MULTIPLIED_FOR_S);
}

void EventWays::BringTheArenaToItsHiddenBoard(Sandbox::World& world) {
    // Three days less six hours, which is 66 hours or 237600 s.
    constexpr int64_t OPEN_FOR_S = 3 * 24 * 60 * 60 - 6 * 60 * 60;
    // Moves the start of the schedule back rather than the clock forward. What begins
    // `TIDE_DELAY_S` after that start has then been open for 66 hours. The casts keep the
    // subtraction signed.
    world.Number("events.schedule_start") =
        static_cast<int64_t>(world.Now()) - static_cast<int64_t>(Sandbox::TIDE_DELAY_S) - OPEN_FOR_S;
}

void EventWays::OpenTheActivities(ActivitiesTab tab) {
    Tap("HomeView.DailyActivityButton");
    WaitForView("PlayerActivityTabView");
    // The screen opens on the tab chosen last.
    Settle();
    if (!View(ViewOf(tab))) {
        // The enum's value is the index of the tab, so its order has to match that of the tabs on
        // the screen.
        Tap(Format("PlayerActivityTabView.TabGroup/Tab[{0}]", static_cast<int>(tab)));
    }
    WaitForView(ViewOf(tab));
    Settle();
}

void EventWays::OpenTheSeasonsActivities() {
    Tap("HomeView.PassportActivityButton");
    WaitForView("PassportSeasonLevelsView");
    Tap("PassportSeasonTabView.TabGroup/Tab[1]");
    WaitForView("PassportSeasonActivitiesView");
    Settle();
}

void EventWays::StartWithTodaysLoginsOpen() {
    // Has to come before the start: nothing here taps the calendar open, it is expected to come up
    // by itself at home.
    LeaveTodaysLoginsOpen();
    StartAtHome();
    WaitForView("DailyLoginView");
}

void EventWays::ChooseTheLoginDay(int slot) {
    const Ref<DailyLoginView> calendar = View<DailyLoginView>();
    // A failed assertion only leaves this function, so a caller that goes on needs to check for
    // it. The slots are counted from zero.
    ASSERT_TRUE(calendar) << DescribeScreen();
    Tap(calendar->Slots().at(slot)->GetButton());
    Settle();
}

void EventWays::StartAtTheSchedule() {
    StartAtHome();
    Tap("HomeView.ScheduledEventsButton");
    WaitForState<ScheduledEventGameState>();
}

// The rewards have to show up first. Waiting for them keeps the tap from coming too early, and
// waiting until they are gone keeps them from covering the next one.
void EventWays::CloseTheResolvedRewards() {
    WaitForView("ResolvedEventMilestoneRewardsView");
    Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
    WaitUntilGone("ResolvedEventMilestoneRewardsView");
}

void EventWays::OpenTheEmberGroup() {
    StartAtTheSchedule();
    CloseTheResolvedRewards();
    const std::string row = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
    Tap(row + "._activationButton");
    // The button to enter is tapped only after the celebration, which starts with the tap above.
    Wait(GROUP_ACTIVATION_S);
    Tap(row + "._enterButtonSmall");
    WaitUntil(
        [this] {
            // The same view shows the groups and then the events of one, so waiting for the view
            // alone would end too soon. It may also be absent for a while, hence the check for
            // null.
            const Ref<ScheduledEventView> schedule = View<ScheduledEventView>();
            return schedule && schedule->ShownList() == AEventView::EventListType::Events;
        },
        "the group's events");
}

void EventWays::TapTheScheduledRowOf(uint64_t groupId) {
    // Scrolls there in no time, so that the group's row is among the visible ones when they are
    // searched.
    View<ScheduledEventView>()->ScrollToEventGroup(groupId, 0.0f);
    Settle();
    const auto rows = FindAll<EventGroupListItem>("ScheduledEventView.EventGroupList");
    // Rows that the list holds without showing are passed over, even if they still carry the
    // group's id.
    const auto row = std::ranges::find_if(rows, [groupId](const Ref<EventGroupListItem>& each) {
        return each->IsVisible() && each->EventGroupId() == groupId;
    });
    if (row == rows.end()) {
        throw std::runtime_error("the schedule lists no group " + std::to_string(groupId));
    }
    Tap((*row)
            ->GetTransform()
            ->FindDescendant("_enterButtonSmall")
            ->GetSceneObject()
            ->GetComponent<Button>());
}

void EventWays::OpenTheScheduledGroup(uint64_t groupId) {
    TapTheScheduledRowOf(groupId);
    WaitUntil(
        [this] {
            const Ref<ScheduledEventView> schedule = View<ScheduledEventView>();
            return schedule && schedule->ShownList() == AEventView::EventListType::Events;
        },
        "the group's events");
    Settle();
}

// The order is that of the selected group's data, not of the rows on the screen, so entries out of
// view are included. Empty when the view gives no events.
std::vector<uint64_t> EventWays::EntryOrder() {
    std::vector<uint64_t> ids;
    if (const auto* entries = View<ScheduledEventView>()->SelectedGroupEvents()) {
        for (const auto& entry : *entries) {
            ids.push_back(entry->ContentId());
        }
    }
    return ids;
}

void EventWays::TapEntry(uint64_t contentId) {
    const std::vector<uint64_t> order = EntryOrder();
    const auto found = std::find(order.begin(), order.end(), contentId);
    ASSERT_NE(found, order.end()) << "the entry is not listed";
    const int index = static_cast<int>(found - order.begin());
    // The list is moved by the entry's index in the data, and the wait lets the scrolling end
    // before the rows are searched.
    View<ScheduledEventView>()->Fields().EventList->GoToIndex(index);
    Wait(ROW_SCROLL_S);
    const auto rows = FindAll<EventListItem>("ScheduledEventView.EventList");
    for (size_t at = 0; at < rows.size(); ++at) {
        if (rows[at]->IsVisible() && rows[at]->ListItemDataIndex() == index) {
            // The path needs the row's place among those found, which can differ from the index in
            // the data: entry 7 may well be shown by row 2.
            Tap("ScheduledEventView.EventList/EventListItem[" + std::to_string(at) + "]._enterButton");
            return;
        }
    }
    FAIL() << "the entry's row is not in view";
}

// Goes from a fresh start as a collector into the first daily event and switches its tiers to
// their rewards. Gives null when none of the rewards shown is for VIPs only, so the caller has to
// check.
Ref<InventoryItemListItem> EventWays::OpenTheFirstRewardForVipsOnly() {
    StartAsCollector();
    Tap("HomeView.DailyEventsButton");
    WaitForView("DailyEventView");
    Tap("DailyEventView.EventList/EventListItem[0]._enterButton");
    WaitUntil(
        [this] {
            const auto view = View<DailyEventView>();
            return view && view->ShownList() == AEventView::EventListType::EventTiers;
        },
        "the event's tiers");
    Tap("DailyEventView.RewardsToggle");
    Settle();
    for (const Ref<InventoryItemListItem>& reward :
         FindAll<InventoryItemListItem>("DailyEventView.EventTierList")) {
        // A reward can be marked as exclusive and still be hidden, and a hidden one could not be
        // tapped.
        if (reward->IsVipExclusive() && reward->GetSceneObject()->IsActiveInHierarchy()) {
            return reward;
        }
    }
    return nullptr;
}

}  // namespace Taviolo

// Events: the schedule's groups, their activation, battles and chests; the day's challenges, their refresh
// and instant battles; the milestone rewards; and their failures.

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string_view>

#include "battle/squad/squad_select_game_state.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/core/reflection.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "events/arena/model/limited_time_arena_model.h"
#include "events/arena/preview/lta_preview_event_game_state.h"
#include "events/arena/widgets/lta_leaderboard_progress_widget.h"
#include "events/arena/widgets/lta_ui_event_timer_utils.h"
#include "events/battle/event_battle_game_state.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/milestones/event_milestone_reward_view.h"
#include "events/milestones/resolved_event_milestone_rewards_view.h"
#include "events/model/event_domain_controller.h"
#include "events/model/event_extensions.h"
#include "events/model/event_group_model.h"
#include "events/model/event_model.h"
#include "events/screen/daily_event_game_state.h"
#include "events/screen/event_controller.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/event_list_item.h"
#include "events/screen/event_tier_list_item.h"
#include "events/screen/event_view.h"
#include "events/screen/scheduled_event_game_state.h"
#include "events/widgets/event_ui_timer.h"
#include "framework/badges/badge.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_actions.h"
#include "framework/states/game_state_machine.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/views/view_controller.h"
#include "framework/widgets/particle_flyup.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/screen/home_game_state.h"
#include "home/trophies/profile_trophy_celebration_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_icon_widget.h"
#include "player/widgets/inventory_item_list_item.h"
#include "pve/instant_battle/instant_battle_rewards_view.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/tower_content.h"
#include "sandbox/social/clubs.h"
#include "sandbox/store/store_catalogue.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/model/club_util.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_actions.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_game_state.h"
#include "store/model/store_data.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/screen/store_game_state.h"
#include "store/screen/store_view.h"
#include "store/shipments/shipment_view.h"
#include "support/action_log.h"
#include "support/battle_journey.h"
#include "support/engine/test_content.h"
#include "support/event_ways.h"
#include "support/far_numbers.h"
#include "support/granted_offers.h"
#include "support/planted_links.h"
#include "support/sample_gamedata.h"

namespace Taviolo {

namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::Not;

/// A trophy's celebration that has been closed.
class StandInTrophyCelebration final : public ProfileTrophyCelebrationController {};

/// Above the schedule's unlock, below the leaderboard challenges' and the arenas'.
constexpr int EVENTS_LEVEL = 9;

// Fixture that the event journeys build on. It prepares the server's world before the game is
// launched, and offers steps that each leave the screen in a known list: groups, then a group's
// events, then an event's tiers. Helpers that read counts, such as `BattlesLeft`, ask the device's
// copy of the record, while those that set them, such as `LeaveBattles`, edit the server's. The
// tests lean on that difference to tell what the client was told from what the server holds.
class Events : public EventWays {
protected:
    // The constructor runs before those of the fixtures derived from this one and before the
    // test's body, so they add to a world that already has strong heroes and some play.
    // `EventArenas`, for one, calls `SetLevel` again and so replaces level 9 by 15.
    Events() {
        SetLevel(EVENTS_LEVEL);
        // Heroes strong enough to win every sample battle, of a player who has played the events a while.
        Server().Edit([](Sandbox::World& world) {
            RaiseToWinning(world);
            PlaySomeOfTheEvents(world);
        });
    }

    /// The schedule's row of a group, brought into view.
    Ref<EventGroupListItem> GroupRow(uint64_t groupId) {
        // Needs the schedule's screen to be open. The list is moved with a scroll of no duration,
        // then given half a second to put the group on a row. Rows are reused, so a hidden one may
        // still carry an id: a row counts when it is both visible and of this group. A group that
        // is not listed throws rather than gives null, and the challenge test relies on that to
        // show that a group is absent.
        const auto view = View<ScheduledEventView>();
        view->ScrollToEventGroup(groupId, 0.0f);
        Wait(0.5f);
        for (const auto& row : FindAll<EventGroupListItem>("ScheduledEventView.EventGroupList")) {
            if (row->IsVisible() && row->EventGroupId() == groupId) {
                return row;
            }
        }
        throw std::runtime_error("the group is not listed");
    }

    // Finds the button beneath the given row by its name, so the caller need not know at which
    // place in the list the row stands. It must be a row that was just looked up, since a scroll
    // can give the same row to another group.
    void TapEnter(const Ref<EventGroupListItem>& row) {
        Tap(row->GetTransform()
                ->FindDescendant("_enterButtonSmall")
                ->GetSceneObject()
                ->GetComponent<Button>());
    }

    // Gives the texts that a player could read on the widget. A label is left out when it or one
    // of its parents is inactive, so a text that stays set on a hidden label does not satisfy a
    // `Contains` check, and empty labels are left out so that they do not clutter a failed check's
    // message.
    std::vector<std::string> TextsOf(const Ref<Component>& widget) const {
        std::vector<std::string> texts;
        for (const auto& label : widget->GetComponentsInChildren<TextGraphic>()) {
            if (label->GetSceneObject()->IsActiveInHierarchy() && !label->Text().empty()) {
                texts.push_back(label->Text());
            }
        }
        return texts;
    }

    /// Does what sends a change whose answer the server never gives although it makes it, and waits for the
    /// client to give up on it, read the record again and show what the record has.
    /// Plays `send`, whose call the server does but never answers, until the client has read the player's
    /// record again; the client logs `error` when it gives up.
    void LoseTheAnswerOf(const std::string& call, const std::string& error,
                         const std::function<void()>& send) {
        // The error is announced before the call is sent, because the client logs it while
        // `LoseTheAnswer` is still running. Announced afterwards, it would come as an error that
        // no one expected.
        ExpectError(error);
        LoseTheAnswer({.Call = call}, send);
    }

    // What the device believes, not what the server holds. It gives 0 both for an event with no
    // battles left and for one whose status the device lacks. The tests pair it with a value above
    // 0 before or after, or with the server's own count, where that difference matters.
    uint64_t BattlesLeft(uint64_t eventId) {
        const auto status = Get<PlayerDomainController>()->GetEventStatus(eventId);
        return status ? status->battles_remaining() : 0;
    }

    /// The event's battles left on the server, as a test wants them.
    void LeaveBattles(uint64_t eventId, uint64_t battles) {
        // Edits the server's world alone. The device learns of it when it reads its record, so the
        // tests call this before they launch the game. The event must exist in the sandbox's
        // world, as the result of `FindEvent` is used without a check.
        Server().Edit([eventId, battles](Sandbox::World& world) {
            Sandbox::StatusOf(world, *Sandbox::FindEvent(world, eventId)).set_battles_remaining(battles);
        });
    }

    // Launches the game and goes from home to the tiers of one daily event. `row` is the event's
    // place in the day's list: the tests use 0 for the duel and 1 for the hunt. It returns once
    // the tiers are the list shown, so the caller can reach for a tier's row at once.
    void OpenDailyEvent(int row) {
        StartAtHome();
        Tap("HomeView.DailyEventsButton");
        WaitForState<DailyEventGameState>();
        Tap("DailyEventView.EventList/EventListItem[" + std::to_string(row) + "]._enterButton");
        WaitForList<DailyEventView>(AEventView::EventListType::EventTiers);
    }

    // Events, groups and tiers are lists within one view, so going from one to the next changes no
    // game state that could be waited for. The view is looked up anew at each try and checked for
    // null first, since it may not stand yet while its state is being entered.
    template <class TView>
    void WaitForList(AEventView::EventListType list) {
        WaitUntil([this, list] { return View<TView>() && View<TView>()->ShownList() == list; }, "the list");
    }

    /// On the open group, the entry's row entered, and its tiers shown.
    void OpenTheEntrysTiers(uint64_t contentId) {
        TapEntry(contentId);
        WaitForList<ScheduledEventView>(AEventView::EventListType::EventTiers);
    }
};

TEST_F(Events, TheScheduleShowsItsGroupsAndAnExpiredTablesRewardsOnce) {
    StartAtTheSchedule();
    EXPECT_THAT(Server().Calls(), Contains("get_scheduled_events"));
    // The expired table's rewards stand in a popup over the list of groups. The tests that begin
    // at the schedule close it before they tap a row, as the row beneath would otherwise not get
    // the tap.
    CloseTheResolvedRewards();
    PhotographAtEveryShape("events_groups");
}

// A grant that another answer tells while the schedule loads waits with the schedule's own: the popup shows
// both, and the analytics tell each by its table.
TEST_F(Events, GrantsThatArriveWhileTheScheduleLoadsAreShownTogether) {
    StartAtHome();
    const auto log = Watch<DKelvoSdkLogEventAction>();
    constexpr int64_t OTHER_GOLD = 100;
    constexpr uint64_t OTHER_TABLE = 4242;
    // Holds the schedule's answer back for a second, so that the action dispatched below falls
    // between the request and its answer. Without the delay the schedule's own grants could be
    // shown first, and the two would no longer meet in one popup.
    Server().Inject("get_scheduled_events", Sandbox::Fault::Delay(TimeSpan::FromSeconds(1)));
    Tap("HomeView.ScheduledEventsButton");
    WaitForState<ScheduledEventGameState>();
    // What another answer would have brought: 100 gold, told once as the whole change and once
    // more split by table. The table's id, its rewards and its analytics tag stand at the same
    // place in their lists, which is how table 4242 comes to be told as "RAID" below.
    const auto other = NewMessage<Serverproto::InventoryDelta>();
    Serverproto::InventoryItem& gold = *other->add_items();
    gold.set_id(Sample::GOLD);
    gold.set_count(OTHER_GOLD);
    const auto byTable = NewMessage<Serverproto::ExpiredMilestoneRewards>();
    byTable->add_table_ids(OTHER_TABLE);
    *byTable->add_rewards() = *other;
    byTable->add_analytics_tag("RAID");
    Dispatch(DEventMilestoneRewardsResolvedAction{other, byTable});

    WaitForView("ResolvedEventMilestoneRewardsView");
    // Counts are added up by item, so the check holds whether the popup lists the two grants of
    // gold as one row or as two. Here 100 from the other table and 750 from the schedule's make
    // 850 gold, beside 15 gems from the schedule's alone.
    std::map<uint64_t, int64_t> shown;
    for (const Serverproto::InventoryItem& item : View<ResolvedEventMilestoneRewardsView>()->Items()) {
        shown[item.id()] += item.count();
    }
    const int64_t scheduleGold = 750;
    const int64_t scheduleGems = 15;
    EXPECT_EQ(shown, (std::map<uint64_t, int64_t>{{Sample::GOLD, OTHER_GOLD + scheduleGold},
                                                  {Sample::GEMS, scheduleGems}}));
    // The claims told to analytics are boiled down to "tag:table", such as "RAID:4242". Grouped as
    // one grant they would give a single entry, and told twice they would give more than two, so
    // the two expected entries show that the shared popup did not merge or repeat them. Their
    // order is left open.
    std::vector<std::string> told;
    for (const DKelvoSdkLogEventAction& event : log->All<DKelvoSdkLogEventAction>()) {
        if (event.St2 == "REWARD_CLAIMED") {
            told.push_back(event.St3 + ":" + event.Name);
        }
    }
    EXPECT_THAT(told, testing::UnorderedElementsAre("RAID:4242",
                                                    "TOWER:" + std::to_string(Sandbox::OLD_MILESTONES_ID)));
    CloseTheResolvedRewards();
    // One closing must be enough. Had the second grant waited for a popup of its own, that popup
    // would come up now.
    EXPECT_FALSE(View("ResolvedEventMilestoneRewardsView"));
}

// A screen whose content the server refused says that it could not be loaded: that there are no events
// would be a failure shown as an answer.
TEST_F(Events, AScreenWhoseContentIsRefusedSaysItCouldNotBeLoaded) {
    struct Case {
        const char* Rpc;
        const char* Error;
        const char* Button;
        const char* Label;
    };
    for (const Case& refused : {Case{"get_scheduled_events", "Failed to get scheduled events",
                                     "HomeView.ScheduledEventsButton", "ScheduledEventView.NoEventsLabel"},
                                Case{"get_daily_events", "Failed to get daily events",
                                     "HomeView.DailyEventsButton", "DailyEventView.NoEventsLabel"}}) {
        SCOPED_TRACE(refused.Rpc);
        StartAtHome();
        ExpectError(refused.Error);
        Server().Inject(refused.Rpc, Sandbox::Fault::Fail(Serverproto::BadRequest));
        Tap(refused.Button);
        WaitUntil([&] { return IsShowing(refused.Label); }, "the screen's empty state");
        // The same label serves a screen that has no events and one that could not load them, so
        // that it shows proves nothing by itself. Its words are what tell the failure from an
        // empty day.
        EXPECT_EQ(Text(refused.Label), Localize("EVENT_LOAD_FAILED"));
        // The next case launches the game again and meets the other screen with a client that has
        // kept nothing from this one.
        Quit();
    }
}

TEST_F(Events, AScheduleWhoseAnswerIsLostLeavesWhatItGrantedCountedOnceTheRecordIsReadAgain) {
    StartAtHome();
    // The launch has read the record already, so the test waits for the number of reads to grow
    // past this one and not merely for a read to be among the calls.
    const auto reads = std::ranges::count(Server().Calls(), "player");
    // The server settles the table that ran out as it answers, but the answer comes after the client has
    // given up on it; the schedule's next answer no longer says what was granted.
    Server().Inject("get_scheduled_events", Sandbox::Fault::Delay(TimeSpan::FromSeconds(9)));
    ExpectError("Failed to get scheduled events");
    Tap("HomeView.ScheduledEventsButton");
    WaitForState<ScheduledEventGameState>();
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "player") > reads; },
              "the record read again");
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the record to be shown");
    Settle();
    // The device's counts are held against the server's own rather than against fixed sums. A
    // grant that the device missed would leave it below the server, and one added both from a late
    // answer and from the record would leave it above, so one comparison catches both.
    for (const uint64_t itemId : {Sample::GOLD, Sample::GEMS}) {
        int64_t held = 0;
        Server().Edit([&](Sandbox::World& world) { held = Sandbox::CountOf(world, itemId); });
        EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(itemId), held) << "item " << itemId;
    }
}

// A tower event's run that the server holds past its map's last floor has climbed them all: its row counts
// the floors that there are, not more.
TEST_F(Events, ATowerRunPastItsLastFloorCountsTheFloorsThereAre) {
    // Puts the run at node 99 of the Ember tower's map, far past its last floor, before the game
    // is launched. The client then receives a record that it could not have reached by its own
    // play.
    Server().Edit([](Sandbox::World& world) {
        serverproto::TowerIdentifier id;
        id.set_tower_id(Sandbox::EMBER_TOWER_ID);
        id.set_map_id(0);
        Sandbox::OpenTowerMap(world, id).set_current_node(99);
    });
    OpenTheEmberGroup();
    const std::vector<uint64_t> order = EntryOrder();
    const auto at = std::find(order.begin(), order.end(), Sandbox::EMBER_TOWER_ID);
    ASSERT_NE(at, order.end());
    const int index = static_cast<int>(at - order.begin());
    // The list builds rows for the entries near its position, so the tower's entry is brought into
    // view before its row is looked for. The row is then known by the index of the data that it
    // shows, not by its place among the row objects.
    View<ScheduledEventView>()->Fields().EventList->GoToIndex(index);
    Wait(1);
    std::string shown;
    for (const auto& row : FindAll<EventListItem>("ScheduledEventView.EventList")) {
        if (row->IsVisible() && row->ListItemDataIndex() == index) {
            // The label is read through reflection by the name of its field, so a rename of
            // `_starLabel` in the row has to be followed here.
            const Value label = FindField(*row, "_starLabel").value().value;
            shown = std::string(Cast<Label>(Ref<Object>(label.GetReference()))->Text());
        }
    }
    // The text reads as "climbed / floors". For "12 / 12" the separator is found at 2, so the left
    // part is the first two characters and the right part starts at 5, past the separator's three.
    // Both parts must read alike: climbed as many as there are, with node 99 showing nowhere.
    const size_t slash = shown.find(" / ");
    ASSERT_NE(slash, std::string::npos) << shown;
    EXPECT_EQ(shown.substr(0, slash), shown.substr(slash + 3)) << shown;
}

// Before its activation a group's Enter stands greyed, as it opens nothing yet; tapped, it says to activate
// first. Once activated, it stands lit.
TEST_F(Events, AGroupsEnterStandsGreyedUntilItIsActivated) {
    StartAtTheSchedule();
    CloseTheResolvedRewards();
    const std::string row = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
    const std::string enter = row + "._enterButtonSmall";
    ASSERT_TRUE(IsShowing(row + "._activationRoot"));
    // The button is greyed but still takes a tap, which is what the next step needs: a button that
    // swallowed the tap would leave the player without the words that tell what to do first.
    EXPECT_FALSE(Cast<Selectable>(Find(enter))->IsInteractable());
    Tap(enter);
    WaitForText(Localize("EVENT_GROUP_ACTIVATE_FIRST"));
    Settle();
    // The activation is a call to the server, so Enter lights once its answer has come. The wait
    // after the tap leaves time for it.
    Tap(row + "._activationButton");
    Wait(1.0f);
    EXPECT_TRUE(Cast<Selectable>(Find(enter))->IsInteractable());
}

// A group whose lore began before its battles and tower waits for no activation until they begin: its Enter
// stands lit and opens the group's events, as it says.
TEST_F(Events, AGroupWhoseLoreBeganBeforeItsBattlesOpensBeforeItsActivation) {
    Server().Override<serverproto::GetScheduledEventsRequest, serverproto::GetScheduledEventsResponse>(
        "get_scheduled_events", [](Sandbox::World& world, const auto& request, auto& response) {
            // The sandbox answers first and its answer is then edited, so the rest of the schedule
            // stays as the sample has it. Battles and tower of the Ember group are moved to begin
            // an hour from now, while the group's lore, which is in neither of these two lists,
            // keeps its beginning. The same edit is made to later schedule answers as long as the
            // override stands.
            Sandbox::Answer(world, "get_scheduled_events", request, response);
            const uint64_t later = world.Now() + 60 * 60;
            for (serverproto::Event& event : *response.mutable_scheduled_events()) {
                if (event.event_group_id() == Sandbox::EMBER_GROUP_ID) {
                    event.set_begin_timestamp(later);
                }
            }
            for (serverproto::TowerEvent& tower : *response.mutable_tower_events()) {
                if (tower.event_group_id() == Sandbox::EMBER_GROUP_ID) {
                    tower.set_begin_timestamp(later);
                }
            }
        });
    StartAtTheSchedule();
    CloseTheResolvedRewards();
    const std::string row = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
    // No tap on the activation button comes before this: that Enter is lit at once is the point of
    // the test, and the tap after it shows that it truly opens the events.
    ASSERT_TRUE(Cast<Selectable>(Find(row + "._enterButtonSmall"))->IsInteractable());
    Tap(row + "._enterButtonSmall");
    WaitUntil(
        [this] {
            return View<ScheduledEventView>() &&
                   View<ScheduledEventView>()->ShownList() == AEventView::EventListType::Events;
        },
        "the events");
}

TEST_F(Events, AnActivatedGroupCelebratesAndOpensOnItsEventsAndTiers) {
    StartAtTheSchedule();
    CloseTheResolvedRewards();
    const std::string row = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
    Tap(row + "._activationButton");
    EXPECT_THAT(Server().Calls(), Contains("activate_event_group"));
    Wait(1.0f);
    EXPECT_FALSE(IsShowing(row + "._activationRoot"));
    Tap(row + "._enterButtonSmall");
    WaitUntil(
        [this] {
            return View<ScheduledEventView>() &&
                   View<ScheduledEventView>()->ShownList() == AEventView::EventListType::Events;
        },
        "the events");
    // The tower event's map leads by its sort order, the battle events follow by theirs and the info event
    // by its own, since all of them began and end together.
    EXPECT_THAT(EntryOrder(), testing::ElementsAre(Sandbox::EMBER_TOWER_ID, Sandbox::EMBER_TRIAL_ID,
                                                   Sandbox::ASH_GAUNTLET_ID, Sandbox::EMBER_LORE_ID));
    PhotographAtEveryShape("events_events");
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    PhotographAtEveryShape("events_tiers");
    // Back from the tiers goes up one list within the same screen. The test therefore waits for
    // the list of events to be shown, not for a change of game state.
    PressBack();
    WaitUntil(
        [this] {
            return View<ScheduledEventView>() &&
                   View<ScheduledEventView>()->ShownList() == AEventView::EventListType::Events;
        },
        "back");
}

/// The ember group's lore tells of the store and its button leads there; where its link names an offer that
/// the store does not hold, no button shows.
TEST_F(Events, AnInfoEventWhoseLinkNamesWhatIsNotThereOffersNoButton) {
    // Scrolls the group's events to the lore, finds the visible row that shows that entry, and
    // tells whether its button is active together with its parents. It is asked twice, with the
    // sample's link and with a planted one. A missing entry is checked with `EXPECT_NE`, as
    // gtest's fatal checks return nothing and cannot stand in a lambda that gives a bool.
    const auto loreButtonShows = [this] {
        const std::vector<uint64_t> order = EntryOrder();
        const auto at = std::find(order.begin(), order.end(), Sandbox::EMBER_LORE_ID);
        EXPECT_NE(at, order.end());
        const int index = static_cast<int>(at - order.begin());
        View<ScheduledEventView>()->Fields().EventList->GoToIndex(index);
        Wait(1);
        for (const auto& row : FindAll<EventListItem>("ScheduledEventView.EventList")) {
            if (row->IsVisible() && row->ListItemDataIndex() == index) {
                const Value button = FindField(*row, "_actionButton").value().value;
                return Cast<Button>(Ref<Object>(button.GetReference()))
                    ->GetSceneObject()
                    ->IsActiveInHierarchy();
            }
        }
        ADD_FAILURE() << "the lore's row is not shown";
        return false;
    };
    OpenTheEmberGroup();
    EXPECT_TRUE(loreButtonShows());

    // From here on the answers of the server are edited before they reach the client: the links of
    // info events are made to lead to the store with an id that the store does not hold. The
    // client has already read the schedule, so the game is restarted to make it read the edited
    // one.
    Server().ChangeAnswers([](const std::string&, Sandbox::ProtoMessage& answer) {
        return PlantLinks(answer, "InfoEvent", Gamedata::DeepLinkLocation::Store, "987654");
    });
    Restart();
    Tap("HomeView.ScheduledEventsButton");
    WaitForState<ScheduledEventGameState>();
    Settle();
    // The first visit to the schedule has already had the expired table settled, so on this second
    // one its popup may or may not come. It is closed where it does, rather than waited for.
    if (IsShowing("ResolvedEventMilestoneRewardsView")) {
        CloseTheResolvedRewards();
    }
    OpenTheScheduledGroup(Sandbox::EMBER_GROUP_ID);
    EXPECT_FALSE(loreButtonShows());
    Server().ChangeAnswers(nullptr);
}

TEST_F(Events, TheTrialsShipmentButtonOpensItsShipment) {
    OpenTheEmberGroup();
    // The group holds a trial with a shipment of its own, so its events offer the shortcut.
    ASSERT_TRUE(IsShowing("ScheduledEventView.ShipmentWidget"));
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    ASSERT_TRUE(IsShowing("ScheduledEventView.ShipmentWidget"));
    // The calls so far are dropped, so that the shipments' call checked below is one that this tap
    // brought about.
    Server().ClearCalls();
    Tap("ScheduledEventView.ShipmentWidget");
    WaitForState<StoreGameState>();
    WaitForView("ShipmentView");
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("shipments"));
    const auto view = View<ShipmentView>();
    ASSERT_TRUE(view->SelectedShipment());
    EXPECT_EQ(view->SelectedShipment()->def_id(), Sandbox::EMBER_TRIAL_SHIPMENT_ID);
    // However wide the screen, the offers stand in the middle of their row.
    const auto list = view->Fields().ItemsScrollRect;
    AtEveryShape([&](const std::string& shape) {
        Wait(0.3f);
        // The two bounds start at opposite ends of the range of a float, so that the first visible
        // row sets both. If no row is visible they stay crossed, and the assertion that left is
        // below right stops the check instead of letting it pass on nothing.
        float left = std::numeric_limits<float>::max();
        float right = std::numeric_limits<float>::lowest();
        list->ForEachItem([&](const Ref<WrappedScrollRectListItem>& row) {
            if (row->IsVisible()) {
                const auto corners = row->GetRectTransform()->WorldCorners();
                left = std::min(left, corners[0].x);
                right = std::max(right, corners[2].x);
            }
        });
        const auto viewport = list->GetRectTransform()->WorldCorners();
        const auto content = list->Content()->WorldCorners();
        ASSERT_LT(left, right) << shape;
        // Rows that do not fit scroll from the left end as they always did.
        if (content[2].x - content[0].x <= viewport[2].x - viewport[0].x + 1.0f) {
            // Centred means as much room on the left as on the right. In a viewport from 0 to
            // 1000, rows that span 200 to 800 leave 200 on either side; rows pushed to the left
            // end would leave 0 and 400. Two units of difference are allowed for rounding.
            EXPECT_NEAR(left - viewport[0].x, viewport[2].x - right, 2.0f) << shape;
        }
        // The time of the next offers stands right after its words, as "New offers in 11h 56min" reads,
        // however long those words run in the language chosen.
        const Ref<TextGraphic> time = view->Fields().ResetTimerLabel;
        // The words have no field of their own here: they are taken as the sibling that stands
        // directly before the time in the footer. Another object put between the two would break
        // this lookup, and the assertion on `words` would say so when it holds no text.
        const auto& footer = time->GetTransform()->Parent()->Children();
        const Ref<TextGraphic> words = footer.at(time->GetTransform()->SiblingIndex() - 1)
                                           ->GetSceneObject()
                                           ->GetComponent<TextGraphic>();
        ASSERT_TRUE(words) << shape;
        const auto screenX = [](const Ref<TextGraphic>& text, float x) {
            return text->GetRectTransform()->LocalToScreen({x, 0.0f}).x;
        };
        // The gap is measured between the drawn texts and not between their rectangles, because a
        // rectangle can be wider than the words in it. Above 0 they do not overlap, and below 24
        // they still read as one phrase. It is taken in screen space, so both texts are compared
        // in the same coordinates.
        const float gap =
            screenX(time, time->TextBounds().Min().x) - screenX(words, words->TextBounds().Max().x);
        EXPECT_GT(gap, 0.0f) << shape;
        EXPECT_LT(gap, 24.0f) << shape << ": \"" << words->PlainText() << "\" stands apart from its time";
        Screenshot("ShipmentView_" + shape);
    });
}

// Back from the trial's tiers, the group's events offer the shortcut again, as when they were first shown.
TEST_F(Events, BackFromATiersListTheEventsStillOfferTheirShipment) {
    OpenTheEmberGroup();
    ASSERT_TRUE(IsShowing("ScheduledEventView.ShipmentWidget"));
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    PressBack();
    WaitForList<ScheduledEventView>(AEventView::EventListType::Events);
    Settle();
    EXPECT_TRUE(IsShowing("ScheduledEventView.ShipmentWidget"));
    Server().ClearCalls();
    // The shortcut is tried as well as seen. A button that came back without its shipment would be
    // shown just the same, so the tap must lead to the trial's own.
    Tap("ScheduledEventView.ShipmentWidget");
    WaitForState<StoreGameState>();
    WaitForView("ShipmentView");
    ASSERT_TRUE(View<ShipmentView>()->SelectedShipment());
    EXPECT_EQ(View<ShipmentView>()->SelectedShipment()->def_id(), Sandbox::EMBER_TRIAL_SHIPMENT_ID);
}

// A group that sells its wares in the store links to their tab from its events and its tiers, and from
// nowhere else.
// The daily hunt's tiers and its chest outgrow a wide screen. A drag or a turn of the wheel over a row's
// description, or its rewards, which fit their panels, moves the list of tiers, as it does anywhere else on
// the rows: the panels took both and moved nothing.
TEST_F(Events, TheTiersMoveByADragOrTheWheelOverTheirRowsPanels) {
    constexpr int HUNT_ROW = 1;
    OpenDailyEvent(HUNT_ROW);
    Wait(1.0f);
    const Ref<ScrollView> list = Cast<ScrollView>(Find("DailyEventView.EventTierList"));
    const Rect shown = OnScreen(list);
    // Finds a panel fit to start a gesture on: active, with both of its corners inside the list's
    // rectangle, and reachable by a pointer. A row cut by the list's edge would have its panel
    // partly outside, and a drag begun there could miss it. It gives null if no such row is shown.
    const auto panelOfAWholeRow = [&](std::string_view panel) -> Ref<Component> {
        for (const Ref<EventTierListItem>& row : FindAll<EventTierListItem>("DailyEventView.EventTierList")) {
            const Ref<Transform> found = row->GetTransform()->FindDescendant(panel);
            if (found && found->GetSceneObject()->IsActiveInHierarchy() &&
                shown.Contains(OnScreen(found).Min()) && shown.Contains(OnScreen(found).Max()) &&
                Engine::UiDriver::IsReachable(found)) {
                return found;
            }
        }
        return nullptr;
    };
    for (const auto& [toggle, panel] : {std::pair{"", "_infoScrollRect"},
                                        std::pair{"DailyEventView.RewardsToggle", "_rewardsScrollRect"}}) {
        SCOPED_TRACE(panel);
        if (*toggle != '\0') {
            Tap(toggle);
        }
        const Ref<Component> over = panelOfAWholeRow(panel);
        ASSERT_TRUE(over) << DescribeScreen();
        const float before = list->VerticalNormalizedPosition();
        // The drag below must lower the position, which ranges down to 0. A list that already
        // stands at 0 could not move, and the test would then blame the panel for it.
        ASSERT_GT(before, 0.0f);
        User().Drag(over, {0.0f, 120.0f});
        Settle();
        const float dragged = list->VerticalNormalizedPosition();
        EXPECT_LT(dragged, before);
        // The drag has moved the rows, so the panel used before may have left the list's
        // rectangle. Another whole one is looked for before the wheel is turned over it.
        const Ref<Component> again = panelOfAWholeRow(panel);
        ASSERT_TRUE(again) << DescribeScreen();
        User().Wheel(again, 2.0f);
        Settle();
        // The wheel is turned the other way from the drag, so it must raise the position again.
        // That also leaves the list with room to be dragged when the second panel is tried.
        EXPECT_GT(list->VerticalNormalizedPosition(), dragged);
    }
}

TEST_F(Events, TheLanternsLinkToTheStoreOpensItOnTheirSupplies) {
    OpenTheEmberGroup();
    EXPECT_FALSE(IsShowing("ScheduledEventView.StoreDeepLinkRoot")) << "a group that links nowhere";
    PressBack();
    WaitForList<ScheduledEventView>(AEventView::EventListType::EventGroups);
    EXPECT_FALSE(IsShowing("ScheduledEventView.StoreDeepLinkRoot")) << "the list of groups";
    OpenTheScheduledGroup(Sandbox::LANTERN_GROUP_ID);
    EXPECT_TRUE(IsShowing("ScheduledEventView.StoreDeepLinkRoot"));
    // The link is checked on the group's events and once more on its tiers, and tapped from the
    // tiers, the deeper of the two. Together with the two checks above it shows that the link
    // follows the group that is open and not the screen.
    OpenTheEntrysTiers(Sandbox::TWIN_LANTERNS_ID);
    ASSERT_TRUE(IsShowing("ScheduledEventView.StoreDeepLinkRoot"));
    Tap("ScheduledEventView.StoreDeepLinkButton");
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    Settle();
    ASSERT_TRUE(View<StoreView>()->ShownTab());
    EXPECT_EQ(View<StoreView>()->ShownTab()->Tab->id(), Sandbox::SUPPLIES_TAB_ID);
}

TEST_F(Events, AShowcaseItemTheGameDataLacksShowsNoIconOfTheRowsLastEvent) {
    OpenTheEmberGroup();
    const auto view = View<ScheduledEventView>();
    const std::vector<uint64_t> order = EntryOrder();
    const auto at = std::find(order.begin(), order.end(), Sandbox::EMBER_TRIAL_ID);
    ASSERT_NE(at, order.end());
    const int index = static_cast<int>(at - order.begin());
    // Looks the row up afresh at each call, as an update of the view may have given the entry
    // another row. Inactive objects are included in the search because the icon is expected to be
    // hidden for part of the test: without that, the hidden icon would not be found, and the check
    // that it is hidden could not be made.
    const auto firstIcon = [&]() -> Ref<InventoryItemIconWidget> {
        for (const auto& row : FindAll<EventListItem>("ScheduledEventView.EventList")) {
            if (row->IsVisible() && row->ListItemDataIndex() == index) {
                return row->GetComponentInChildren<InventoryItemIconWidget>(Search::IncludeInactive);
            }
        }
        return nullptr;
    };
    ASSERT_TRUE(firstIcon());
    EXPECT_TRUE(firstIcon()->GetSceneObject()->IsActiveSelf());

    // The trial now shows first an item that the content does not know yet: its lookup is logged as a miss.
    AllowErrors();
    constexpr uint64_t UNKNOWN_ITEM = 987654321;
    // A group's entries are of several kinds, such as towers, battles and lore, so the entry is
    // cast to the kind that has showcase items. Its index is the one found in `EntryOrder`, which
    // the assertion on the cast backs up.
    const auto trial = Cast<EventModel>((*view->SelectedGroupEvents())[static_cast<size_t>(index)]);
    ASSERT_TRUE(trial);
    const uint64_t known = trial->Event()->showcase_items(0);
    // Changes the event that the view itself holds, without a new answer from the server. The view
    // does not notice that by itself, hence the call that makes it show the events' status again.
    trial->Event()->set_showcase_items(0, UNKNOWN_ITEM);
    view->UpdateSelectedEventStatus(true);
    Settle();
    ASSERT_TRUE(firstIcon());
    EXPECT_FALSE(firstIcon()->GetSceneObject()->IsActiveSelf());

    // With the known item put back, the icon must return. This shows that hiding it belongs to the
    // item shown and does not stick to the row.
    trial->Event()->set_showcase_items(0, known);
    view->UpdateSelectedEventStatus(true);
    Settle();
    EXPECT_TRUE(firstIcon()->GetSceneObject()->IsActiveSelf());
}

// Adds the trial's battles to the event steps: its first tier, the stars the device has for it,
// and the way from the group into the battle. The fixtures for trophies and for a tier's wide
// reward build on it.
class EventBattles : public Events {
protected:
    /// What a VIP's win of an event's first tier brings more.
    static constexpr int64_t VIP_TIER_GEMS = 10;

    // Static, so that the lambdas handed to the server can call it without capturing the test.
    static Serverproto::EventIdentifier FirstTier() {
        Serverproto::EventIdentifier id;
        id.set_event_content_id(Sandbox::EMBER_TRIAL_ID);
        id.set_tier_index(0);
        return id;
    }

    uint64_t StarsOfFirstTier() {
        // Read from the device's record, with 0 for a tier that has no progress yet. A test that
        // wants to see stars arrive reads it before and after the battle.
        const auto progress = Get<PlayerDomainController>()->GetEventProgress(FirstTier());
        return progress ? progress->star_count() : 0;
    }

    /// The activated group's first event, on its first tier, and from there into its battle.
    void StartFirstTiersBattle() {
        OpenTheEmberGroup();
        StartTheTrialsFirstTier();
    }

    /// From the ember group's events, the trial's first tier's battle.
    void StartTheTrialsFirstTier() {
        OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
        // The list opens at the furthest tier that the player has beaten, so it is taken back to
        // the first. The path with `[0]` in the tap below relies on that.
        View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(0);
        Wait(0.3f);
        Tap("ScheduledEventView.EventTierList/EventTierListItem[0]._enterBattleButton");
        WaitForState<SquadSelectGameState>();
        Tap("SquadSelectView.BattleButton");
        // The battle's state is entered while the transition still covers the screen. Waiting for
        // both keeps a test from tapping at the cover.
        WaitUntil([this] { return IsIn<EventBattleGameState>() && !View("BattleStateTransitionView"); },
                  "the battle");
        // What the client asked the server for is checked here, once for the tests that start this
        // battle: the trial and its tier 0. A wrong row tapped above would show here rather than
        // as an odd result at the battle's end.
        const auto asked = Server().LastRequest<Serverproto::EventBattleStartRequest>("event_battle_start");
        EXPECT_EQ(asked.event_id().event_content_id(), Sandbox::EMBER_TRIAL_ID);
        EXPECT_EQ(asked.event_id().tier_index(), 0u);
    }
};

TEST_F(EventBattles, AWonTierBattleKeepsItsStarsAndReturnsToTheTiers) {
    StartFirstTiersBattle();
    EXPECT_EQ(StarsOfFirstTier(), 0u);
    FightToTheEnd();
    EXPECT_THAT(Server().Calls(), Contains("event_battle_end"));
    const auto ended = Server().LastRequest<Serverproto::EventBattleEndRequest>("event_battle_end");
    EXPECT_TRUE(ended.win());
    EXPECT_GT(ended.star_level(), 0u);
    // The stars that the device now keeps must be those that it reported at the end of the battle.
    // How many they are is left open, above 0, so the test does not hang on how the fight went.
    EXPECT_EQ(StarsOfFirstTier(), ended.star_level());
    WaitForView("BattleVictoryView");
    // The win can raise the player's level, and then a card stands over the results and would take
    // the tap meant for Continue. It is closed once its animation has ended; without a new level
    // there is nothing to do.
    if (View("PlayerLevelUpView")) {
        WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the card's animation to end");
        Tap("PlayerLevelUpView.CloseHandlers[0]");
    }
    Screenshot("events_victory");
    Tap("BattleVictoryView.ContinueButton");
    WaitForState<ScheduledEventGameState>();
    WaitForList<ScheduledEventView>(AEventView::EventListType::EventTiers);
    View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(0);
    Wait(0.3f);
    const auto rows = FindAll<EventTierListItem>("ScheduledEventView.EventTierList");
    // The list holds more row objects than the one wanted, so the first tier's row is known by
    // being visible and showing the data at index 0.
    const auto first = std::find_if(rows.begin(), rows.end(), [](const Ref<EventTierListItem>& row) {
        return row->IsVisible() && row->ListItemDataIndex() == 0;
    });
    ASSERT_NE(first, rows.end());
    Screenshot("events_tiers_won");
    EXPECT_EQ((*first)->FilledStarCount(), static_cast<int>(ended.star_level()));
}

/// The club's points that the festival's table shows on its club track, from its "Club total" line.
uint64_t ShownClubTotal(const std::string& line) {
    // Keeps the digits of the line and reads them as one number, so that words and group
    // separators do not matter: "Club total: 1,250" gives 1250. Another number in the same line
    // would be joined to it, so the line must hold just the one. A line without digits gives 0,
    // which the test's check for more than 0 then reports.
    std::string digits;
    std::ranges::copy_if(line, std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    return digits.empty() ? 0 : std::stoull(digits);
}

TEST_F(EventBattles, AClubsPointsOnTheFestivalsTableGrowByWhatItsMemberWinsAndPayItsRungs) {
    Server().Edit([](Sandbox::World& world) { Sandbox::JoinFirstSampleClub(world); });
    OpenTheEmberGroup();
    const std::string total = "EventMilestoneRewardView.TotalCurrencyLabel";
    // From the group's events to the club's side of its reward table, where the second tab is the
    // club's. It is used before and after the battle. The fatal check in it ends the lambda and
    // not the test.
    const auto openClubTrack = [&] {
        Tap("ScheduledEventView.EventMilestoneRewardButton");
        WaitForState<EventMilestoneRewardGameState>();
        Tap("EventMilestoneRewardView.TabGroup/Tab[1]");
        Wait(0.3f);
        ASSERT_TRUE(IsShowing("EventMilestoneRewardView.ValidClubRoot")) << DescribeScreen();
    };
    openClubTrack();
    const uint64_t before = ShownClubTotal(Text(total));
    // The club's mates have given their shares before the player plays.
    EXPECT_GT(before, 0u) << Text(total);
    PressBack();
    WaitForList<ScheduledEventView>(AEventView::EventListType::Events);

    const int64_t pointsBefore = Get<PlayerDomainController>()->GetItemCount(Sandbox::EMBER_POINTS_ID);
    StartTheTrialsFirstTier();
    FightToTheEnd();
    WaitForView("BattleVictoryView");
    if (View("PlayerLevelUpView")) {
        WaitUntil([this] { return IsShowing("PlayerLevelUpView.Canvas"); }, "the card's animation to end");
        Tap("PlayerLevelUpView.CloseHandlers[0]");
    }
    Tap("BattleVictoryView.ContinueButton");
    WaitForState<ScheduledEventGameState>();
    WaitForList<ScheduledEventView>(AEventView::EventListType::EventTiers);
    // The points won are measured and not assumed, so the test holds whatever the trial pays. The
    // same number is then expected on top of the club's total.
    const int64_t won = Get<PlayerDomainController>()->GetItemCount(Sandbox::EMBER_POINTS_ID) - pointsBefore;
    ASSERT_GT(won, 0) << "the trial's win pays festival points";
    PressBack();
    WaitForList<ScheduledEventView>(AEventView::EventListType::Events);

    openClubTrack();
    // With 1000 points before and 15 won, the line must read as the localized text around a
    // formatted 1015. The expected text is built the way the screen writes it, so a change of
    // language or separator does not break the check.
    EXPECT_EQ(Text(total), Format(Localize("EVENT_MILESTONE_CLUB_CURRENCY_TOTAL"),
                                  Tessark::UI::TextUtil::FormatNumber(before + static_cast<uint64_t>(won))));
    PhotographAtEveryShape("events_milestones_club_points");

    // A rung that the club's points reach is offered, and the server pays it.
    const auto rungs =
        FindAll<EventMilestoneRewardListItem>("EventMilestoneRewardView.ClubRewardsScrollRect");
    // The first rung can be claimed with no points at all, so it would prove nothing about the
    // club's total. A rung with a higher id is looked for, one whose claim button is active, as
    // the points are what open it.
    const auto reached = std::ranges::find_if(rungs, [](const Ref<EventMilestoneRewardListItem>& rung) {
        return rung->IsVisible() && rung->RewardId() > 1 &&
               rung->GetTransform()->FindDescendant("_claimButton")->GetSceneObject()->IsActiveInHierarchy();
    });
    ASSERT_NE(reached, rungs.end()) << "a rung above the first is reached. " << DescribeScreen();
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(Sample::GEMS);
    Tap((*reached)->GetTransform()->FindDescendant("_claimButton")->GetSceneObject()->GetComponent<Button>());
    WaitUntil([&] { return Get<PlayerDomainController>()->GetItemCount(Sample::GEMS) > gems; }, "the gems");
    const auto claimed =
        Server().LastRequest<Serverproto::ClaimEventMilestoneRewardRequest>("claim_event_milestone_reward");
    EXPECT_TRUE(claimed.is_club_reward());
    EXPECT_EQ(claimed.reward_id(), (*reached)->RewardId());
}

// The sprint counts the festival points that a win brings: the answer tells them, and the sprint's standing
// holds them, on the device and on the server.
TEST_F(EventBattles, FestivalPointsWonWhileTheSprintRunsAddToItsStanding) {
    // Asks the server for the challenges as a client would, without going through the client, and
    // gives the sprint's points for this player. If the sprint is not in the answer it gives 0,
    // which the assertion on `before` catches.
    const auto sprintPoints = [this] {
        int32_t points = 0;
        Server().Edit([&points](Sandbox::World& world) {
            Serverproto::GetCurrentLeaderboardChallengesResponse kept;
            Sandbox::Answer(world, "get_current_leaderboard_challenges",
                            Serverproto::GetCurrentLeaderboardChallengesRequest(), kept);
            for (const Serverproto::LeaderboardChallengeStatus& status : kept.current_statuses()) {
                if (status.challenge_id() == Sandbox::EMBER_SPRINT_ID) {
                    points = status.personal_score_info().points();
                }
            }
        });
        return points;
    };
    // The challenges open a level above the events.
    SetLevel(EVENTS_LEVEL + 1);
    const int32_t before = sprintPoints();
    ASSERT_GT(before, 0);
    OpenTheEmberGroup();
    // The watch starts before the battle, as the action is sent when the battle's answer comes.
    // Exactly one is expected: two for the same win would count its points twice.
    const auto earned = Watch<DLeaderboardChallengePointsEarnedAction>();
    const int64_t pointsBefore = Get<PlayerDomainController>()->GetItemCount(Sandbox::EMBER_POINTS_ID);
    StartTheTrialsFirstTier();
    FightToTheEnd();
    WaitForView("BattleVictoryView");
    const int64_t won = Get<PlayerDomainController>()->GetItemCount(Sandbox::EMBER_POINTS_ID) - pointsBefore;
    ASSERT_GT(won, 0) << "the trial's win pays festival points";
    ASSERT_EQ(earned->Actions.size(), 1u);
    const auto told = std::any_cast<DLeaderboardChallengePointsEarnedAction>(earned->Actions.front());
    EXPECT_EQ(told.ChallengeID, Sandbox::EMBER_SPRINT_ID);
    EXPECT_EQ(told.EarnedCount, won);
    EXPECT_EQ(sprintPoints(), before + won) << "the server keeps what it told";
    // The standing is looked up with the id and the start time that the action told, so the test
    // also shows that these two lead to the challenge that the device keeps.
    const auto [definition, status] = Get<LeaderboardChallengeDomainController>()->GetLeaderboardChallenge(
        told.ChallengeID, told.StartTime);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->personal_score_info().points(), before + won) << "the device adds what it was told";
}

TEST_F(EventBattles, ATierWonWithAllStarsIsWonAtOnceFromTheInstantBattlePopup) {
    // With three stars the first tier counts as won in full, which is what makes its row offer the
    // instant battle. It is set in the server's world before the launch, so the client finds it in
    // its record.
    Server().Edit([](Sandbox::World& world) { Sandbox::ProgressAt(world, FirstTier()).set_star_count(3); });
    OpenTheEmberGroup();
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(0);
    Wait(0.3f);
    const uint64_t before =
        Get<PlayerDomainController>()->GetEventStatus(Sandbox::EMBER_TRIAL_ID)->battles_remaining();
    Tap("ScheduledEventView.EventTierList/EventTierListItem[0]._instantBattleButton");
    WaitForView("InstantBattleView");
    PhotographAtEveryShape("events_instant_battle");
    Tap("InstantBattleView.AttemptsButtonContainer.SingleUse");
    WaitUntil([&] { return IsShowing("InstantBattleView.RewardScrollRoot"); }, "the rewards");
    const auto asked = Server().LastRequest<Serverproto::InstantBattleEventRequest>("instant_battle_event");
    EXPECT_EQ(asked.event_id().event_content_id(), Sandbox::EMBER_TRIAL_ID);
    EXPECT_EQ(asked.num_battles(), 1u);
    // One battle asked for takes one battle off what the device holds. The number before is read
    // after the launch and just ahead of the popup, so it is the day's actual limit and not an
    // assumed one.
    EXPECT_EQ(Get<PlayerDomainController>()->GetEventStatus(Sandbox::EMBER_TRIAL_ID)->battles_remaining(),
              before - 1);
    PhotographAtEveryShape("events_instant_battle_rewards");
}

// The first tier offers every player gems more for a VIP: its win brings them only to a VIP.
TEST_F(EventBattles, ATiersRewardForVipsOnlyComesOnlyToAVip) {
    Server().Edit([](Sandbox::World& world) { Sandbox::ProgressAt(world, FirstTier()).set_star_count(3); });
    OpenTheEmberGroup();
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(0);
    Wait(0.3f);
    const auto gems = [this] { return Get<PlayerDomainController>()->GetItemCount(Sample::GEMS); };
    // Wins the tier once and goes back to the tiers. The number of calls is taken before the tap,
    // so that on the second use the first win's call cannot pass for the new one, and both the
    // call and the shown rewards are waited for.
    const auto winAtOnce = [this] {
        const size_t wins = CallsOf("instant_battle_event");
        Tap("ScheduledEventView.EventTierList/EventTierListItem[0]._instantBattleButton");
        WaitForView("InstantBattleView");
        Tap("InstantBattleView.AttemptsButtonContainer.SingleUse");
        WaitUntil(
            [&] {
                return CallsOf("instant_battle_event") > wins &&
                       IsShowing("InstantBattleView.RewardScrollRoot");
            },
            "the rewards");
        Settle();
        PressBack();
        WaitUntilGone("InstantBattleView");
    };
    const int64_t before = gems();
    winAtOnce();
    EXPECT_EQ(gems(), before) << "a player who is no VIP";
    // The player becomes a VIP in the server's world while the game stays open on the tiers. Both
    // wins are thus of the same tier on the same screen. If there were 500 gems, the first win
    // leaves 500 and the second makes 510.
    Server().Edit(&CollectionWays::MakeVip);
    winAtOnce();
    EXPECT_EQ(gems(), before + VIP_TIER_GEMS) << "a VIP";
}

// A tier of one reward whose item has a wide picture shows it wide, by the rules of every tier's rewards: a
// first-time reward once the tier is won, or a capped one used up, is not offered there either, and one
// nearly used up offers what is left.
struct WideRewardCase {
    // `Stars` is what the player has on the tier before it is shown, and `Given` how much of a
    // capped reward has been handed out already. Together with the tag they decide whether the
    // reward is offered and with which count.
    const char* Name;
    Serverproto::LootTag Tag;
    uint64_t Stars;
    uint64_t Given;
    /// The count that the wide reward shows; none where it is not offered.
    const char* Shown;
};

// The reward is a range of 10 to 20. Shown whole it reads "10 - 20". With 45 handed out 5 are
// left, so the row shows "5" instead of the range; with 50 the cap is reached and nothing is
// shown. A first-time reward depends on the stars alone: offered at 0, gone at 1.
constexpr WideRewardCase WIDE_REWARD_CASES[] = {
    {"FirstTimeNotYetWon", Serverproto::FIRST_TIME_REWARD, 0, 0, "10 - 20"},
    {"FirstTimeWon", Serverproto::FIRST_TIME_REWARD, 1, 0, nullptr},
    {"CappedWithSomeLeft", Serverproto::PERSISTENT_LOOT, 1, 45, "5"},
    {"CappedAndUsedUp", Serverproto::PERSISTENT_LOOT, 1, 50, nullptr},
};

// gtest finds this by the type of the parameter and uses it in its messages. Without it a failed
// case would be printed as the bytes of the struct.
void PrintTo(const WideRewardCase& c, std::ostream* os) {
    *os << c.Name;
}

class ATiersOneWideReward : public EventBattles, public testing::WithParamInterface<WideRewardCase> {};

TEST_P(ATiersOneWideReward, IsOfferedByTheRulesOfEveryReward) {
    const WideRewardCase c = GetParam();
    Server().Edit([c](Sandbox::World& world) {
        Sandbox::ProgressAt(world, FirstTier()).set_star_count(c.Stars);
        // Sets the count on the capped rewards that the trial's status already lists; the loop
        // adds none. For the first-time cases the count is 0.
        for (auto& reward : *Sandbox::StatusOf(world, *Sandbox::FindEvent(world, Sandbox::EMBER_TRIAL_ID))
                                 .mutable_persistent_rewards()) {
            reward.set_reward_count(c.Given);
        }
    });
    // The first tier pays festival points alone, capped or for its first win only.
    Server().Override<serverproto::GetScheduledEventsRequest, serverproto::GetScheduledEventsResponse>(
        "get_scheduled_events", [c](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "get_scheduled_events", request, response);
            for (serverproto::Event& event : *response.mutable_scheduled_events()) {
                if (event.content_id() != Sandbox::EMBER_TRIAL_ID) {
                    continue;
                }
                auto& rewards =
                    *event.mutable_tiers(0)->mutable_battle_node()->mutable_possible_reward_ranges();
                // The tier's own rewards are removed first, since the wide form is for a tier that
                // pays a single reward. One other reward left in the list would bring the usual
                // row of items back.
                rewards.Clear();
                serverproto::ItemCountRange& points = *rewards.Add();
                points.set_item_id(Sandbox::EMBER_POINTS_ID);
                points.set_count_min(10);
                points.set_count_max(20);
                points.set_loot_tag(c.Tag);
                points.set_guaranteed(true);
            }
        });
    OpenTheEmberGroup();
    // The item gets its wide picture here, after the schedule is loaded and before the tiers are
    // opened, as the rows look the item up when they are shown. The doubled braces are escapes of
    // `Format`, so `{0}` alone is replaced by the item's id.
    Get<GamedataDomainController>()->SetGamedata(SampleGamedataWith(
        Format(R"({{inventory_item: [{{id: {0}, wide_icon: "icons_items/tower_coins"}}]}})",
               Sandbox::EMBER_POINTS_ID)));
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    Tap("ScheduledEventView.RewardsToggle");
    View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(0);
    Wait(0.3f);
    const std::string row = "ScheduledEventView.EventTierList/EventTierListItem[0]";
    if (c.Shown == nullptr) {
        // Where nothing is to be offered, the wide picture's absence is not enough: the reward
        // might have slipped into the ordinary panel. The panel must therefore have no text at
        // all.
        EXPECT_FALSE(IsShowing(row + "._singleWideRewardItem"));
        EXPECT_THAT(Texts(row + "._rewardsPanel"), IsEmpty());
    } else {
        ASSERT_TRUE(IsShowing(row + "._singleWideRewardItem"));
        EXPECT_THAT(Texts(row + "._singleWideRewardItem"), Contains(c.Shown));
        PhotographAtEveryShape(std::string("events_tier_wide_reward_") + c.Name);
    }
}

INSTANTIATE_TEST_SUITE_P(Events, ATiersOneWideReward, testing::ValuesIn(WIDE_REWARD_CASES),
                         [](const testing::TestParamInfo<WideRewardCase>& info) { return info.param.Name; });

// Every tier of the trial pays, beside its own gold, a reward whose item the game data lacks. As the tiers'
// list reuses its rows, each tier's row shows its own gold alone, and no reward of a tier that it served
// before in place of the one it cannot show.
TEST_F(EventBattles, ATiersRewardThatTheGameDataLacksLeavesNoRewardOfAnotherTierOnItsRow) {
    constexpr uint64_t LACKED_ITEM = 987654;
    Server().Override<serverproto::GetScheduledEventsRequest, serverproto::GetScheduledEventsResponse>(
        "get_scheduled_events", [](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "get_scheduled_events", request, response);
            for (serverproto::Event& event : *response.mutable_scheduled_events()) {
                if (event.content_id() != Sandbox::EMBER_TRIAL_ID) {
                    continue;
                }
                for (int tier = 0; tier < event.tiers_size(); ++tier) {
                    auto& rewards =
                        *event.mutable_tiers(tier)->mutable_battle_node()->mutable_possible_reward_ranges();
                    rewards.Clear();
                    // The lacking item comes first and the gold second, so the row meets the one
                    // that it cannot show before the one that it can. The counts differ by tier,
                    // 1000 for the first and 1001 for the next, so a picture of the screen tells
                    // from which tier a reward came.
                    for (const uint64_t item : {LACKED_ITEM, Sample::GOLD}) {
                        serverproto::ItemCountRange& reward = *rewards.Add();
                        reward.set_item_id(item);
                        reward.set_count_min(1000 + tier);
                        reward.set_count_max(1000 + tier);
                        reward.set_guaranteed(true);
                    }
                }
            }
        });
    ExpectError(Format("Could not find Gamedata.InventoryItem with ContentId: {0}", LACKED_ITEM));
    OpenTheEmberGroup();
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    Tap("ScheduledEventView.RewardsToggle");
    const auto tiers = View<ScheduledEventView>()->Fields().EventTierList;
    /// The rewards that each tier's row shows, as "tier: count of rows".
    const auto rewardsShown = [this] {
        // Rows without rewards, such as those of chests, are skipped. For the others the items
        // that are active and visible are counted, so that an item object kept for reuse but
        // hidden does not count.
        std::vector<std::string> shown;
        for (const Ref<EventTierListItem>& row :
             FindAll<EventTierListItem>("ScheduledEventView.EventTierList")) {
            if (!row->IsVisible() || row->Rewards().empty()) {
                continue;
            }
            int rows = 0;
            for (const auto& reward : row->GetComponentsInChildren<InventoryItemListItem>()) {
                rows += reward->GetSceneObject()->IsActiveInHierarchy() && reward->IsVisible() ? 1 : 0;
            }
            shown.push_back(Format("{0}: {1}", row->ListItemDataIndex(), rows));
        }
        return shown;
    };
    // The list is taken to its last row and back to its first, which makes it hand the same row
    // objects to other tiers. After each move every tier row shown must read like "2: 1", tier
    // index 2 with one reward. A reward left over from the tier served before would make it "2:
    // 2".
    for (const int at : {tiers->DataCount() - 1, 0}) {
        tiers->GoToIndex(at);
        Wait(0.3f);
        const std::vector<std::string> shown = rewardsShown();
        ASSERT_FALSE(shown.empty());
        EXPECT_THAT(shown, Each(testing::EndsWith(": 1"))) << DescribeScreen();
    }
}

TEST_F(EventBattles, APopupThatOpensWhileAnInstantBattleIsOnItsWayLeavesItsScrimUp) {
    Server().Edit([](Sandbox::World& world) { Sandbox::ProgressAt(world, FirstTier()).set_star_count(3); });
    OpenTheEmberGroup();
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(0);
    Wait(0.3f);
    Tap("ScheduledEventView.EventTierList/EventTierListItem[0]._instantBattleButton");
    WaitForView("InstantBattleView");
    const uint64_t before = BattlesLeft(Sandbox::EMBER_TRIAL_ID);
    const std::string single = "InstantBattleView.AttemptsButtonContainer.SingleUse";
    // The button's place is worked out before the helper starts, while nothing covers it yet.
    // Inside, the popup stands over the button, and the second tap is aimed at that place instead
    // of at the control.
    OpenAPopupUnderALateAnswer(
        {.Call = "instant_battle_event"}, [&] { Tap(single); }, UiDriver::PointOn(Find(single)));
    EXPECT_EQ(BattlesLeft(Sandbox::EMBER_TRIAL_ID), before - 1) << "one battle, fought once";
}

TEST_F(EventBattles, AnInstantBattleWhoseAnswerIsLostShowsItsBattleUsedOnceTheRecordIsReadAgain) {
    Server().Edit([](Sandbox::World& world) { Sandbox::ProgressAt(world, FirstTier()).set_star_count(3); });
    LeaveBattles(Sandbox::EMBER_TRIAL_ID, 2);
    OpenTheEmberGroup();
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(0);
    Wait(0.3f);
    Tap("ScheduledEventView.EventTierList/EventTierListItem[0]._instantBattleButton");
    WaitForView("InstantBattleView");
    // Starts from two battles so that the loss of one is visible on both sides: the popup must go
    // from 2 to 1 although no answer told it so, and one must be left for the tap on the maximum.
    EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"),
              Format(Localize("INSTANT_BATTLE_ATTEMPTS_REMAINING"), 2));

    LoseTheAnswerOf(
        "instant_battle_event",
        "Failed to instant battle event id " + std::to_string(Sandbox::EMBER_TRIAL_ID) + " tier index 0",
        [this] { Tap("InstantBattleView.AttemptsButtonContainer.SingleUse"); });
    EXPECT_EQ(BattlesLeft(Sandbox::EMBER_TRIAL_ID), 1u);
    EXPECT_EQ(Text("InstantBattleView.AttemptsRemainingLabel"),
              Format(Localize("INSTANT_BATTLE_ATTEMPTS_REMAINING"), 1));

    // The maximum is the one battle left, not two of which the server would refuse the second.
    Tap("InstantBattleView.AttemptsButtonContainer.MaxUse");
    WaitUntil([&] { return IsShowing("InstantBattleView.RewardScrollRoot"); }, "the rewards");
    // Two calls in all: the one whose answer was lost and the one for the maximum. The second took
    // a single battle, so the count goes from 1 to 0; had the popup still believed in two, it
    // would have asked for one more than the server has.
    EXPECT_EQ(std::ranges::count(Server().Calls(), "instant_battle_event"), 2);
    EXPECT_EQ(BattlesLeft(Sandbox::EMBER_TRIAL_ID), 0u);
}

TEST_F(EventBattles, AnInstantBattleTappedTwiceWhileItIsAnsweredIsWonOnce) {
    Server().Edit([](Sandbox::World& world) { Sandbox::ProgressAt(world, FirstTier()).set_star_count(3); });
    OpenTheEmberGroup();
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(0);
    Wait(0.3f);
    Tap("ScheduledEventView.EventTierList/EventTierListItem[0]._instantBattleButton");
    WaitForView("InstantBattleView");
    const uint64_t before = BattlesLeft(Sandbox::EMBER_TRIAL_ID);
    TapTwiceWhileTheAnswerIsLate("InstantBattleView.AttemptsButtonContainer.SingleUse",
                                 "instant_battle_event");
    WaitUntil([&] { return IsShowing("InstantBattleView.RewardScrollRoot"); }, "the rewards");
    Settle();
    // The call is counted as well as the battle. A second call that the server refused would leave
    // the battles right and still be a tap that should not have gone out.
    EXPECT_EQ(std::ranges::count(Server().Calls(), "instant_battle_event"), 1);
    EXPECT_EQ(BattlesLeft(Sandbox::EMBER_TRIAL_ID), before - 1);
}

// The tiers left open over the day's end say that the spent battles are coming back; a status that cannot be
// read then says so rather than leave the spent counts standing without a word.
TEST_F(EventBattles, BattlesThatCannotBeBroughtBackAtTheDaysEndSaySo) {
    LeaveBattles(Sandbox::EMBER_TRIAL_ID, 0);
    OpenTheEmberGroup();
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    const auto alerts = Watch<DAlertTextAction>();
    Server().Inject("get_event_status", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("Failed to get event statuses");
    const auto dayEnd = static_cast<int64_t>(Get<PlayerDomainController>()->Record().day_end_timestamp());
    // Moves the clock to a minute past the day's end. With an hour left of the day that is 3600 +
    // 60 seconds. The margin puts the clock clearly beyond the turn of the day, so that the screen
    // has to ask for the new statuses.
    Skip(TimeSpan::FromSeconds(
        static_cast<double>(dayEnd - Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 60)));
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "get_event_status") > 0; },
              "the statuses read again");
    Wait(3.0f);
    Settle();
    const std::vector<std::string> told =
        Lists::Transform(alerts->All<DAlertTextAction>(), [](const auto& alert) { return alert.Text; });
    // Two messages are wanted in their order: first that the battles are being brought back, and
    // as the last one that this failed. The order matters to the player, who would otherwise be
    // left with a promise as the last word.
    ASSERT_THAT(told, Contains(Localize("EVENT_STATUS_UPDATING")));
    EXPECT_EQ(told.back(), Localize("EVENT_RELOAD_FAILED"));
    EXPECT_TRUE(IsShowing("ScheduledEventView"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

// The popup's last instant battle offers a refresh of the battle limit; its dialog stands while the day turns
// and the screen beneath reads the new day's status. Confirmed then, with the battles back, it buys nothing,
// as the events screen's own refresh does.
TEST_F(EventBattles, ARefreshOfThePopupConfirmedOnceTheBattlesAreBackBuysNothing) {
    Server().Edit([](Sandbox::World& world) { Sandbox::ProgressAt(world, FirstTier()).set_star_count(3); });
    // The trial sells refreshes of its battle limit, as the daily events do.
    Server().Override<serverproto::GetScheduledEventsRequest, serverproto::GetScheduledEventsResponse>(
        "get_scheduled_events", [](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "get_scheduled_events", request, response);
            for (serverproto::Event& event : *response.mutable_scheduled_events()) {
                if (event.content_id() == Sandbox::EMBER_TRIAL_ID) {
                    // Adds one price of 20 gems to the trial's list of refresh costs. Without a
                    // price the popup would have no refresh to sell, and the dialog that this test
                    // confirms would not come up.
                    serverproto::ItemCount& price = *event.add_battle_limit_refresh_cost();
                    price.set_item_id(Sample::GEMS);
                    price.set_count(20);
                }
            }
        });
    // A single battle is left, so the one fought below is the last and the popup turns to its
    // refresh button in place of another attempt.
    LeaveBattles(Sandbox::EMBER_TRIAL_ID, 1);
    OpenTheEmberGroup();
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(0);
    Wait(0.3f);
    Tap("ScheduledEventView.EventTierList/EventTierListItem[0]._instantBattleButton");
    WaitForView("InstantBattleView");
    Tap("InstantBattleView.AttemptsButtonContainer.SingleUse");
    WaitUntil([&] { return IsShowing("InstantBattleView.RefreshAttemptsButton"); }, "the refresh");
    ASSERT_EQ(BattlesLeft(Sandbox::EMBER_TRIAL_ID), 0u);
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(Sample::GEMS);
    const auto alerts = New<ActionLog<DAlertTextAction>>();
    // The log is registered by hand after the popup has been used, so it holds the messages from
    // the refresh on. It is unregistered at the end of the test, before it goes out of scope.
    Get<DispatchSystem>()->Register(&*alerts);
    Tap("InstantBattleView.RefreshAttemptsButton");
    WaitForView("DialogView");
    const auto dayEnd = static_cast<int64_t>(Get<PlayerDomainController>()->Record().day_end_timestamp());
    Skip(TimeSpan::FromSeconds(
        static_cast<double>(dayEnd - Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 60)));
    // The dialog is still open at this point. What is waited for is that the screen beneath it has
    // fetched the new day's status, since the purchase must be judged by the status at the time of
    // the confirmation and not by the one at which the dialog was opened.
    WaitUntil([&] { return BattlesLeft(Sandbox::EMBER_TRIAL_ID) != 0; }, "the new day's battles");
    Settle();
    TapText(Localize("DIALOG_BUY"));
    Settle();
    EXPECT_THAT(Server().Calls(), Not(Contains("refresh_battle_limit")));
    EXPECT_THAT(
        Lists::Transform(alerts->All<DAlertTextAction>(), [](const auto& alert) { return alert.Text; }),
        Contains(Localize("EVENT_VICTORIES_REMAINING_ALERT")));
    // No call, a message that says why, and the gems untouched: the three together show that the
    // confirmation was turned down on the device and that the player paid nothing.
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GEMS), gems);
    Get<DispatchSystem>()->Unregister(&*alerts);
}

TEST_F(EventBattles, ARetreatIsReportedAsALossWithoutStarsAndLeadsBackToTheTiers) {
    StartFirstTiersBattle();
    // The battle's menu is opened when it is the player's turn, so the retreat comes from a battle
    // that is under way.
    ASSERT_TRUE(WaitForTurn());
    const auto analytics = WatchAnalytics();
    Tap("BattleAutoBattleView.MenuButton");
    Tap("BattleMenuView.QuitButton");
    // In this dialog the button named `CancelButton` is the one that gives the battle up. The
    // checks below depend on it: the battle ends as a forfeit.
    Tap("DialogView.CancelButton");
    WaitForTheEnd();
    const auto ended = Server().LastRequest<Serverproto::EventBattleEndRequest>("event_battle_end");
    EXPECT_FALSE(ended.win());
    EXPECT_EQ(ended.star_level(), 0u);
    // A loss counts the encounter that it reached.
    const DKelvoSdkLogEventAction completed = BattleCompleted(*analytics);
    EXPECT_EQ(completed.Val, 0);
    EXPECT_EQ(Lists::ValueOr(completed.Data, "BATTLE_OUTCOME").As<std::string>(), "Forfeit");
    EXPECT_FALSE(completed.Data.contains("WIN_STATUS_PRE"));
    EXPECT_EQ(StarsOfFirstTier(), 0u);
    WaitForView("BattleDefeatView");
    Tap("BattleDefeatView.ContinueButton");
    WaitForState<ScheduledEventGameState>();
    WaitForList<ScheduledEventView>(AEventView::EventListType::EventTiers);
}

TEST_F(EventBattles, AFailedEndOfBattleLeadsHomeAndRecordsNoStars) {
    StartFirstTiersBattle();
    // The refusal is set once the battle has started, so it meets the end of the battle alone. The
    // fight itself is won on the device, and yet no stars may be kept, as the server has not
    // accepted the result.
    Server().Inject("event_battle_end", Sandbox::Fault::Fail(Serverproto::NotFound));
    ExpectError("End battle call failed, code: ");
    FightToTheRefusedResult();
    EXPECT_FALSE(View("BattleVictoryView"));
    EXPECT_EQ(StarsOfFirstTier(), 0u);
}

/// The trial's first two tiers have been won, so that its last is open, whose first win earns the ember
/// crest. The squad is strong enough to win it.
class EventTrophies : public EventBattles {
protected:
    static constexpr int LAST_TIER = 2;
    static constexpr uint64_t STRONG_LEVEL = 30;

    // The stars come out as 3, 3 and 0 for the tiers 0, 1 and 2. The zero is written too, so that
    // a win of the last tier is surely its first, whatever the base fixtures have played. The
    // units are put to level 30 on top of what the base fixture did for them.
    EventTrophies() {
        Server().Edit([](Sandbox::World& world) {
            for (const uint64_t unit : {Sample::BRINDLE, Sample::TOLLA, Sample::WRENNA}) {
                Sandbox::PutUnit(world, nullptr, Sandbox::MakeUnit(world, unit, STRONG_LEVEL));
            }
            Serverproto::EventIdentifier tier;
            tier.set_event_content_id(Sandbox::EMBER_TRIAL_ID);
            for (int index = 0; index <= LAST_TIER; ++index) {
                tier.set_tier_index(static_cast<uint64_t>(index));
                Sandbox::ProgressAt(world, tier).set_star_count(index < LAST_TIER ? 3 : 0);
            }
        });
    }

    /// From the trial's tiers, the last one's battle, fought to its end.
    void WinTheTrialsLastTier() {
        // Also checks that the client reported a win. Were the fight lost, the tests would
        // otherwise fail later and less clearly, on a trophy that did not come.
        StartTheTrialsLastTier();
        FightToTheEnd();
        EXPECT_TRUE(Server().LastRequest<Serverproto::EventBattleEndRequest>("event_battle_end").win());
    }

    /// From the trial's tiers, into the last one's battle.
    void StartTheTrialsLastTier() {
        WaitForList<ScheduledEventView>(AEventView::EventListType::EventTiers);
        View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(LAST_TIER);
        Wait(0.3f);
        // The row is looked up for its path after the scroll, because the place of a row object
        // among its siblings does not tell which tier it shows once the list has moved.
        Tap(TierRow(LAST_TIER) + "._enterBattleButton");
        WaitForState<SquadSelectGameState>();
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return IsIn<EventBattleGameState>() && !View("BattleStateTransitionView"); },
                  "the battle");
    }

    /// The path of the tier list's row that shows the tier of that index.
    std::string TierRow(int index) {
        // Turns a tier's index into a path that `Tap` understands, by finding the visible row that
        // shows this data. If there is none it records a failure and still gives a path to the
        // first row, so the caller's next step runs on while the message names the tier that was
        // missing.
        const auto rows = FindAll<EventTierListItem>("ScheduledEventView.EventTierList");
        for (size_t at = 0; at < rows.size(); ++at) {
            if (rows[at]->IsVisible() && rows[at]->ListItemDataIndex() == index) {
                return "ScheduledEventView.EventTierList/EventTierListItem[" + std::to_string(at) + "]";
            }
        }
        ADD_FAILURE() << "no row shows tier " << index;
        return "ScheduledEventView.EventTierList/EventTierListItem[0]";
    }

    /// What the row of the tier of that index offers.
    std::vector<uint64_t> OfferedByTier(int index) {
        // Collects the item ids from the ranges that the row was given, so it tells what the tier
        // offers even where an item's picture is scrolled out of the panel. It is empty if no
        // visible row shows the tier.
        std::vector<uint64_t> ids;
        for (const auto& row : FindAll<EventTierListItem>("ScheduledEventView.EventTierList")) {
            if (row->IsVisible() && row->ListItemDataIndex() == index) {
                for (const Serverproto::ItemCountRange& range : row->Rewards()) {
                    ids.push_back(range.item_id());
                }
            }
        }
        return ids;
    }

    int64_t CrestsOnTheServer() {
        // Read from the server's world, so it can be set beside the device's count. The trophy
        // tests ask both, as a trophy kept on one side alone would be lost or doubled at the next
        // reading of the record.
        int64_t held = 0;
        Server().Edit(
            [&](Sandbox::World& world) { held = Sandbox::CountOf(world, Sandbox::EMBER_CREST_ID); });
        return held;
    }

    /// The trophies that the results asked to celebrate.
    static std::vector<uint64_t> Celebrated(const Ref<ActionLog<DPopupRequestAction>>& requests) {
        // Picks the celebrations out of the logged popup requests by the type of their context: a
        // request for another popup has a context of another kind, for which the cast gives null.
        std::vector<uint64_t> ids;
        for (const auto& request : requests->All<DPopupRequestAction>()) {
            if (const auto context = Cast<ProfileTrophyCelebrationController::Context>(request.Context)) {
                ids.push_back(context->ItemId);
            }
        }
        return ids;
    }

    /// Home's profile, with the trophies on its shelf and their models loaded.
    void OpenTheShelf() {
        Tap("HomeView.PlayerXpContainer");
        WaitForView("PlayerProfileView");
        Settle();
    }
};

TEST_F(EventTrophies, TheFirstWinOfTheLastTierCelebratesItsTrophyAndPutsItOnTheShelf) {
    OpenTheEmberGroup();
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(LAST_TIER);
    Wait(0.3f);
    // The tier says what its first win earns.
    EXPECT_THAT(OfferedByTier(LAST_TIER), Contains(Sandbox::EMBER_CREST_ID));
    WinTheTrialsLastTier();

    // The celebration comes before the results, with the trophy's model under its presenter.
    WaitForView("ProfileTrophyCelebrationView");
    EXPECT_FALSE(IsShowing("BattleVictoryView"));
    // The view comes up before the trophy's model hangs beneath its root, so the model is waited
    // for. The words fade in as well, and the pictures are taken when their alpha is nearly 1, as
    // a picture taken earlier would differ from run to run.
    WaitUntil(
        [this] { return Cast<Transform>(Find("ProfileTrophyCelebrationView.TrophyRoot"))->ChildCount() > 0; },
        "the trophy's model");
    WaitUntil(
        [this] {
            return Cast<CanvasGroup>(Find("ProfileTrophyCelebrationView.CanvasGroup"))->Alpha() > 0.99f;
        },
        "the words faded in");
    PhotographAtEveryShape("event_trophy_celebration");
    TapText(Localize("PROFILE_TROPHY_CELEBRATION_OK"));
    WaitUntilGone("ProfileTrophyCelebrationView");
    WaitForView("BattleVictoryView");
    // Exactly one crest on each side. The battle's answer brings it to the device, and closing the
    // celebration must not add another.
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sandbox::EMBER_CREST_ID), 1);
    EXPECT_EQ(CrestsOnTheServer(), 1);
    Tap("BattleVictoryView.ContinueButton");
    WaitForState<ScheduledEventGameState>();

    ComeBackHome();
    OpenTheShelf();
    EXPECT_TRUE(IsShowing("PlayerProfileView.TrophyRoot"));
    EXPECT_THAT(Texts("PlayerProfileView.TrophyScrollRect"), Contains(Localize("ITEM_NAME_EMBER_CREST")));
    EXPECT_FALSE(FindAll<MeshRenderer>("PlayerProfileView.TrophyLayoutGrp").empty()) << "the crest's model";
    PhotographAtEveryShape("event_trophy_shelf");
}

TEST_F(EventTrophies, ATrophyWhoseAnswerIsLostArrivesOnceAndAnotherWinEarnsNoSecond) {
    OpenTheEmberGroup();
    TapEntry(Sandbox::EMBER_TRIAL_ID);
    // The server grants the trophy with the win, but its answer never comes.
    ExpectError("End battle call failed, code: ");
    // The battle is started outside the loss and fought within it, so the only answer that can go
    // missing is that of the battle's end. The helper returns when the client has given up and
    // read the record again.
    StartTheTrialsLastTier();
    LoseTheAnswer({.Call = "event_battle_end"}, [this] { FightToTheRefusedResult(); });
    EXPECT_TRUE(Server().LastRequest<Serverproto::EventBattleEndRequest>("event_battle_end").win());
    // The celebration hangs on the battle's answer, which did not arrive. The crest itself is not
    // lost by that: it comes with the record, without a celebration.
    EXPECT_FALSE(View("ProfileTrophyCelebrationView"));
    // The record that the client reads again holds it.
    EXPECT_EQ(CrestsOnTheServer(), 1);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sandbox::EMBER_CREST_ID), 1);

    // The tier is won again, and its trophy is not earned twice.
    const auto requests = Watch<DPopupRequestAction>();
    StartAtTheSchedule();
    // The group was activated earlier in this test, and the server remembers it, so Enter can be
    // tapped without activating again.
    Tap("ScheduledEventView.EventGroupList/EventGroupListItem[0]._enterButtonSmall");
    WaitForList<ScheduledEventView>(AEventView::EventListType::Events);
    TapEntry(Sandbox::EMBER_TRIAL_ID);
    WinTheTrialsLastTier();
    WaitForView("BattleVictoryView");
    EXPECT_THAT(Celebrated(requests), testing::IsEmpty());
    EXPECT_FALSE(View("ProfileTrophyCelebrationView"));
    EXPECT_EQ(CrestsOnTheServer(), 1);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sandbox::EMBER_CREST_ID), 1);
    Tap("BattleVictoryView.ContinueButton");
    WaitForState<ScheduledEventGameState>();
    ComeBackHome();
    OpenTheShelf();
    // Counts how often the crest's name stands on the shelf. A plain check that it is there would
    // not notice a second crest.
    EXPECT_EQ(
        std::ranges::count(Texts("PlayerProfileView.TrophyScrollRect"), Localize("ITEM_NAME_EMBER_CREST")),
        1);
}

/// Above the arenas' unlock, and so the leaderboard challenges' too.
constexpr int ARENAS_LEVEL = 15;

// Event journeys of a player who is past the unlock of the arenas. The level is set after the base
// fixture's own, so the later one holds.
class EventArenas : public Events {
protected:
    EventArenas() { SetLevel(ARENAS_LEVEL); }
};

TEST_F(EventArenas, AnArenaInPreviewShowsItsMilestonesAndOpensItsPreview) {
    Give(Sandbox::ARENA_POINTS_ID, 150);
    StartAtTheSchedule();
    CloseTheResolvedRewards();
    const auto row = GroupRow(Sandbox::CINDER_ARENA_ID);
    PhotographAtEveryShape("events_arena_row");
    const auto progress = row->GetComponentInChildren<LtaLeaderboardProgressWidget>();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->MilestoneRewardsTableId(), Sandbox::ARENA_MILESTONES_ID);
    // The first rung has been passed, and can be claimed.
    EXPECT_THAT(TextsOf(progress), Contains("150 / 300"));
    EXPECT_THAT(TextsOf(progress), Contains(Localize("EVENT_MILESTONE_CLAIM")));
    EXPECT_THAT(TextsOf(row), Contains(Localize("LTA_PVP_MODE_STARTS_IN")));

    Tap(progress);
    WaitForState<EventMilestoneRewardGameState>();
    // The table that the screen asked the server for must be the arena's own. The widget leads to
    // a screen shared with other events, so the wrong table would look much the same.
    const auto asked =
        Server().LastRequest<Serverproto::GetEventMilestoneRewardsRequest>("get_event_milestone_rewards");
    EXPECT_EQ(asked.reward_table_id(), Sandbox::ARENA_MILESTONES_ID);
    Screenshot("events_arena_milestones");
    PressBack();
    WaitForState<ScheduledEventGameState>();

    // The arena opens on its preview.
    TapEnter(GroupRow(Sandbox::CINDER_ARENA_ID));
    // The same row leads to two places: its progress to the milestones, its Enter to the arena.
    // Before the arena starts, Enter must lead to the preview.
    WaitForState<LtaPreviewEventGameState>();
    WaitForView("LtaUnitsRewardsTabView");
}

// A table's claims end with its window. A rung reached and left unclaimed while the window closes on the
// open table is offered no more, and a tap meant for it sends nothing; the server hands it out by itself with
// the schedule's next reply, once, and takes no late claim of it.
TEST_F(EventArenas, ARungLeftUnclaimedAtItsTablesEndIsHandedOutWithTheNextSchedule) {
    const std::string claim =
        "EventMilestoneRewardView.PersonalRewardsScrollRect/EventMilestoneRewardListItem[0]._claimButton";
    Give(Sandbox::ARENA_POINTS_ID, 150);
    StartAtTheSchedule();
    CloseTheResolvedRewards();
    Tap(GroupRow(Sandbox::CINDER_ARENA_ID)->GetComponentInChildren<LtaLeaderboardProgressWidget>());
    WaitForState<EventMilestoneRewardGameState>();
    Settle();
    ASSERT_TRUE(IsShowing(claim));
    // The button itself is kept, not just its path. Once the window has closed it is hidden and
    // cannot be tapped by its path any more, yet the test still has to press it.
    const Ref<Button> button = Cast<Button>(Find(claim));
    const int64_t gold = Get<PlayerDomainController>()->GetItemCount(Sample::GOLD);
    const auto table =
        Get<EventDomainController>()->GetEventMilestoneRewardStatus(Sandbox::ARENA_MILESTONES_ID);
    ASSERT_TRUE(table);
    // Takes the clock ten seconds past the end of the table, counted from the table's own expiry:
    // with 500 seconds left the skip is 510.
    Skip(TimeSpan::FromSeconds(static_cast<double>(static_cast<int64_t>(table->expiration_timestamp()) -
                                                   Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 10)));
    Settle();
    EXPECT_FALSE(IsShowing(claim));
    // A tap at its place in the frame that the window closes.
    button->Clicked();
    Settle();
    EXPECT_THAT(Server().Calls(), Not(Contains("claim_event_milestone_reward")));
    // Sends the late claim straight to the server's handler, since the client has just been shown
    // not to send it. The refusal must come as a thrown `Refusal`, so that the rung cannot be paid
    // both here and with the schedule.
    Server().Edit([](Sandbox::World& world) {
        Serverproto::ClaimEventMilestoneRewardRequest late;
        late.set_reward_table_id(Sandbox::ARENA_MILESTONES_ID);
        late.set_reward_id(1);
        Serverproto::ClaimEventMilestoneRewardResponse response;
        EXPECT_THROW(Sandbox::Answer(world, "claim_event_milestone_reward", late, response),
                     Sandbox::Refusal);
    });

    PressBack();
    WaitForState<ScheduledEventGameState>();
    WaitForView("ResolvedEventMilestoneRewardsView");
    CloseTheResolvedRewards();
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GOLD), gold + 100);
    // Handed out once: the schedule's next reply has nothing more of it.
    Server().Edit([](Sandbox::World& world) {
        Serverproto::GetScheduledEventsResponse again;
        Sandbox::Answer(world, "get_scheduled_events", Serverproto::GetScheduledEventsRequest(), again);
        EXPECT_FALSE(again.has_resolved_milestone_rewards());
    });
}

/// After the run the arena's row calls the player to claim only while a chest waits for them; a player who
/// never joined the run sees its showcase instead.
TEST_F(EventArenas, AfterTheRunTheArenasRowCallsToClaimOnlyWhileAChestWaits) {
    constexpr int64_t DAY_S = 24 * 60 * 60;
    const std::string joined = "lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".joined";
    // Moves the start of the schedule into the past. What begins `TIDE_DELAY_S` after the start
    // and runs three days has then been over for an hour, which is the stretch after the run that
    // this test is about.
    Server().Edit([](Sandbox::World& world) {
        world.Number("events.schedule_start") = static_cast<int64_t>(world.Now()) -
                                                static_cast<int64_t>(Sandbox::TIDE_DELAY_S) - 3 * DAY_S -
                                                3600;
    });
    StartAtHome();
    for (const bool hasJoined : {true, false}) {
        SCOPED_TRACE(hasJoined ? "a player of the run" : "a player who never joined");
        // The flag is the server's note that the player joined this arena. It is flipped between
        // the two rounds, and the game is restarted so that the client reads the arena again and
        // does not show what it learned in the round before.
        Server().Edit([&](Sandbox::World& world) { world.Number(joined) = hasJoined ? 1 : 0; });
        Restart();
        Tap("HomeView.ScheduledEventsButton");
        WaitForState<ScheduledEventGameState>();
        Settle();
        if (View("ResolvedEventMilestoneRewardsView")) {
            CloseTheResolvedRewards();
        }
        const auto row = GroupRow(Sandbox::CINDER_ARENA_ID);
        // The two looks exclude each other. A player of the run sees the call to claim once and no
        // showcase; a player who never joined sees the showcase and no call.
        EXPECT_EQ(std::ranges::count(TextsOf(row), Localize("LTA_CLAIM_REWARDS")), hasJoined ? 1 : 0);
        EXPECT_EQ(row->GetTransform()
                      ->FindDescendant("_showcaseItemsRoot")
                      ->GetSceneObject()
                      ->IsActiveInHierarchy(),
                  !hasJoined);
        PhotographAtEveryShape(hasJoined ? "events_arena_row_claim" : "events_arena_row_ended");
    }
}

TEST_F(EventArenas, AChallengeOfItsOwnIsListedAndOpensItsScreenWhileTheArenasIsNot) {
    StartAtTheSchedule();
    CloseTheResolvedRewards();
    const auto row = GroupRow(Sandbox::EMBER_SPRINT_ID);
    EXPECT_THAT(TextsOf(row), Contains(Localize("CHALLENGE_EMBER_SPRINT_NAME")));
    EXPECT_THAT(TextsOf(row), Contains("40 / 200"));
    // `GroupRow` throws when no row shows the id, and that is what proves the absence here. The
    // arena's own challenge is reached through the arena, so a row of its own would offer it
    // twice.
    EXPECT_THROW(GroupRow(Sandbox::CINDER_ARENA_CHALLENGE_ID), std::runtime_error);
    PhotographAtEveryShape("events_challenge_row");
    // The row is looked up again, because the search for the other challenge and the change of
    // shapes may have scrolled the list or rebound its rows since the first lookup.
    TapEnter(GroupRow(Sandbox::EMBER_SPRINT_ID));
    WaitForState<LeaderboardChallengeGameState>();
    WaitForView("LeaderboardChallengeView");
}

TEST_F(Events, BelowTheirLevelsNeitherArenasNorChallengesAreListed) {
    StartAtTheSchedule();
    CloseTheResolvedRewards();
    for (const auto& row : FindAll<EventGroupListItem>("ScheduledEventView.EventGroupList")) {
        EXPECT_NE(row->EventGroupId(), Sandbox::CINDER_ARENA_ID);
        EXPECT_NE(row->EventGroupId(), Sandbox::EMBER_SPRINT_ID);
    }
}

TEST_F(Events, AnArenasCountdownFollowsItsPhases) {
    constexpr int64_t DAY_S = 24 * 60 * 60;
    constexpr int64_t HOUR_S = 60 * 60;
    StartAtHome();
    // The arena opens ten minutes from now, and its other times are counted from there: it closes
    // for two hours after a day, ends after three and celebrates until the fourth.
    const int64_t opens = Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 600;
    const auto arena = NewMessage<Serverproto::LimitedTimeArena>();
    arena->set_definition_id(Sandbox::CINDER_ARENA_ID);
    arena->set_start_time(opens);
    arena->set_end_time(opens + 3 * DAY_S);
    arena->set_celebration_end_time(opens + 4 * DAY_S);
    auto& closed = *arena->add_closed_times();
    closed.set_closed_start_time(opens + DAY_S);
    closed.set_closed_end_time(opens + DAY_S + 2 * HOUR_S);
    // Within six hours of a closing the countdown speaks of the closing instead of the end. A
    // minute after the opening the closing is 86340 seconds off, more than 21600, so the text is
    // of the end; an hour before the closing it is 3600 off, and the text changes.
    arena->set_show_closing_time_threshold_seconds(6 * HOUR_S);

    // A countdown as an arena's lobby hosts it.
    const Ref<SceneObject> root =
        Engine::Testing::Instantiate("<EventUiTimer anchor=\"bottom-right\" at=\"-60 60\"/>",
                                     View("HomeView")->GetSceneObject()->GetTransform());
    const auto timer = root->GetComponentInChildren<EventUiTimer>(Search::IncludeInactive);
    timer->Initialize(View("HomeView")->WidgetDependencies());
    const struct {
        int64_t At;
        const char* Prefix;
        bool Clocks;
    } phases[] = {
        {opens - 300, "LTA_PVP_MODE_STARTS_IN", true},
        {opens + 60, "LTA_PVP_MODE_ENDS_IN", true},
        {opens + DAY_S - HOUR_S, "LTA_PVP_MODE_CLOSING_IN", true},
        {opens + DAY_S + HOUR_S, "LTA_PVP_MODE_ACTIVE_IN", true},
        {opens + 3 * DAY_S + HOUR_S, "LTA_PVP_MODE_EVENT_ENDED", false},
    };
    // The phases must stand in the order of time, since each step skips from the present to the
    // next moment. The first lies 300 seconds ahead, five minutes before the arena opens.
    for (const auto& [at, prefix, clocks] : phases) {
        SCOPED_TRACE(prefix);
        Skip(TimeSpan::FromSeconds(static_cast<double>(at - Chronos::SyncedRealTimeUtc().ToUnixSeconds())));
        // The timer is set up again for each phase, as which text and which end it counts to are
        // chosen at that moment. One tick and one frame then bring the choice onto the labels.
        LtaUiEventTimerUtils::ConfigureTimer(*timer, *arena, *Get<EventDomainController>());
        timer->TickUpdate();
        Step();
        EXPECT_THAT(TextsOf(timer), Contains(Localize(prefix)));
        EXPECT_EQ(
            timer->GetTransform()->FindDescendant("_clocksRoot")->GetSceneObject()->IsActiveInHierarchy(),
            clocks);
    }
    Screenshot("events_arena_countdown");
    // The timer was set up by the test, not by a view, so the test shuts it down before it
    // destroys the object that carries it.
    timer->Shutdown();
    root->Destroy();
}

// A group's row is reused for another group as the list scrolls or is shown again: its countdown shows the
// group it stands for now, not the "ended" text, grey strip or hidden clock of an arena it stood for before.
TEST_F(Events, AGroupsRowShowsItsOwnCountdownAfterAnEndedArenasWasOnIt) {
    constexpr int64_t DAY_S = 24 * 60 * 60;
    constexpr int64_t HOUR_S = 60 * 60;
    StartAtTheSchedule();
    CloseTheResolvedRewards();
    const Ref<EventGroupListItem> row = GroupRow(Sandbox::EMBER_GROUP_ID);
    const auto timer = row->GetComponentInChildren<EventUiTimer>(Search::IncludeInactive);
    const auto strip = timer->GetSceneObject();
    const auto background = strip->GetComponent<Graphic>();
    const auto clocks = timer->GetTransform()->FindDescendant("_clocksRoot")->GetSceneObject();
    const int64_t now = Chronos::SyncedRealTimeUtc().ToUnixSeconds();

    const auto arena = NewMessage<Serverproto::LimitedTimeArena>();
    arena->set_definition_id(Sandbox::CINDER_ARENA_ID);
    arena->set_start_time(static_cast<uint64_t>(now - 3 * DAY_S));
    arena->set_end_time(static_cast<uint64_t>(now - HOUR_S));
    arena->set_celebration_end_time(static_cast<uint64_t>(now + DAY_S));
    // Hands the row an arena that ended an hour ago and is still celebrating, in place of its
    // group. That is what the list does when it reuses a row, without the need to scroll until it
    // happens. The look is then checked and its colour kept, to compare with later.
    row->SetData(New<LimitedTimeArenaModel>(arena, *Get<EventDomainController>()));
    Step();
    ASSERT_THAT(TextsOf(timer), Contains(Localize("LTA_PVP_MODE_EVENT_ENDED")));
    const Color endedLook = background->GetColor();

    // Builds a group that the row can show by itself: activated, so that the row has no activation
    // to ask for, and with one event that began an hour ago and ends in three days, from which a
    // countdown can be taken. `disableTimer` makes it a group that shows none.
    const auto groupOf = [&](uint64_t id, bool disableTimer) {
        const auto group = NewMessage<Serverproto::EventGroup>();
        group->set_content_id(id);
        group->set_name("EVENT_GROUP_TIDE_NAME");
        group->set_has_player_activated(true);
        group->set_disable_timer(disableTimer);
        const auto event = NewMessage<Serverproto::Event>();
        event->set_content_id(id + 1);
        event->set_event_group_id(id);
        event->set_begin_timestamp(static_cast<uint64_t>(now - HOUR_S));
        event->set_end_timestamp(static_cast<uint64_t>(now + 3 * DAY_S));
        const auto model = New<EventGroupModel>(group);
        model->Events.push_back(New<EventModel>(event));
        return model;
    };
    // A group that shows no countdown has no ended text of its own to show either.
    row->SetData(groupOf(Sandbox::TIDE_GROUP_ID, true));
    Step();
    // The harder half of the reuse: a group without a countdown sets no text, so the arena's words
    // would stay if the strip were not hidden along with its timer.
    EXPECT_FALSE(strip->IsActiveInHierarchy()) << testing::PrintToString(TextsOf(timer));

    row->SetData(groupOf(Sandbox::TIDE_GROUP_ID, false));
    Step();
    ASSERT_TRUE(strip->IsActiveInHierarchy());
    EXPECT_THAT(TextsOf(timer), Contains(Localize("EVENT_GROUP_ENDS_IN")));
    // The three things that the arena had changed are checked one by one: the text, the colour of
    // the strip and the clock that it hid. Each could be left behind by itself.
    EXPECT_NE(background->GetColor(), endedLook);
    EXPECT_TRUE(clocks->IsActiveInHierarchy());
}

// A tier's battle asked for in the moment after its event has ended, before the screen reloads its events:
// it says that the events have changed, and neither enters a battle nor sends one.
TEST_F(Events, ATiersBattleAskedForOnceItsEventHasEndedSaysSoAndStartsNone) {
    OpenTheEmberGroup();
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    const auto event = Get<EventDomainController>()->GetScheduledEvent(Sandbox::EMBER_TRIAL_ID);
    ASSERT_TRUE(event);
    const auto end = static_cast<int64_t>(event->end_timestamp());
    // Two moves are needed. This one goes to ten seconds before the end and lets the game play on
    // as usual. The ones below then put the clocks a second past the end without a frame, which is
    // the gap in which a tap can still arrive. A single skip past the end would let the screen
    // reload its events.
    Skip(TimeSpan::FromSeconds(static_cast<double>(end - Chronos::SyncedRealTimeUtc().ToUnixSeconds() - 10)));
    // The clocks pass the end with no frame in between: the screen has not yet looked.
    GameClock().SetUtcNow(DateTime::FromUnixSeconds(end + 1));
    // The game's clock and the synced time are set to the same second. If just one were moved, the
    // code that compares against the other would still see the event running.
    Chronos::SetTimeSync(TimeSync(static_cast<uint64_t>(end + 1)));
    const auto alerts = New<ActionLog<DAlertTextAction>>();
    Get<DispatchSystem>()->Register(&*alerts);
    Server().ClearCalls();
    // The actions are dispatched directly, as the row's buttons would send them, so that no frame
    // has to pass between the end of the event and the request. Both kinds of battle are tried, so
    // the message is expected twice.
    for (const auto type :
         {DEventTierListItemAction::Type::EnterBattle, DEventTierListItemAction::Type::InstantBattle}) {
        Get<DispatchSystem>()->Dispatch(DEventTierListItemAction{type, Share(event->tiers(0).id())});
    }
    EXPECT_EQ(std::ranges::count(Lists::Transform(alerts->All<DAlertTextAction>(),
                                                  [](const auto& alert) { return alert.Text; }),
                                 Localize("EVENT_EXPIRED_DIALOG")),
              2);
    Settle();
    EXPECT_FALSE(IsIn<SquadSelectGameState>());
    EXPECT_THAT(Server().Calls(), Not(Contains("event_battle_start")));
    EXPECT_FALSE(View("InstantBattleView"));
    Get<DispatchSystem>()->Unregister(&*alerts);
}

// A daily event's chest and its battles' refresh, asked for in the moment after the day's events have ended,
// before the screen has reloaded them: it says that they have changed, and sends neither.
TEST_F(Events, AChestOrARefreshAskedForOnceTheDaysEventsHaveEndedSaysSoAndSendsNeither) {
    LeaveBattles(Sandbox::DAILY_DUEL_ID, 0);
    Server().Edit([](Sandbox::World& world) {
        const serverproto::Event duel = *Sandbox::FindEvent(world, Sandbox::DAILY_DUEL_ID);
        // One star on the duel's last tier makes its chest claimable, and the line above leaves no
        // battles, so a refresh would be on offer. Both requests would thus be good ones if the
        // day's events had not ended, and the end alone can be the reason that they are turned
        // down.
        Sandbox::ProgressAt(world, duel.tiers(duel.tiers_size() - 1).id()).set_star_count(1);
    });
    OpenDailyEvent(0);
    const auto shown = View<DailyEventView>()->SelectedEvent();
    ASSERT_TRUE(shown);
    const Serverproto::EventTier& last = shown->tiers(shown->tiers_size() - 1);
    ASSERT_TRUE(last.has_reward_chest());
    const auto end = static_cast<int64_t>(shown->end_timestamp());
    // As with a tier's battle, the clocks jump past the end with no frame in between, so the
    // screen still holds the old events when the two requests come.
    GameClock().SetUtcNow(DateTime::FromUnixSeconds(end + 1));
    Chronos::SetTimeSync(TimeSync(static_cast<uint64_t>(end + 1)));
    const auto alerts = New<ActionLog<DAlertTextAction>>();
    Get<DispatchSystem>()->Register(&*alerts);
    Server().ClearCalls();
    Get<DispatchSystem>()->Dispatch(DEventRewardChestAction{Share(last.reward_chest())});
    Get<DispatchSystem>()->Dispatch(DEventRefreshAttemptAction{shown});
    EXPECT_EQ(std::ranges::count(Lists::Transform(alerts->All<DAlertTextAction>(),
                                                  [](const auto& alert) { return alert.Text; }),
                                 Localize("EVENT_DAILY_EXPIRED_DIALOG")),
              2);
    // The refresh must be stopped before its confirmation. A dialog that asks the player to pay
    // for an event that is over would be wrong even if the purchase were refused later.
    EXPECT_FALSE(View("DialogView"));
    Settle();
    EXPECT_THAT(Server().Calls(), Not(Contains("claim_event_reward_chest")));
    EXPECT_THAT(Server().Calls(), Not(Contains("refresh_battle_limit")));
    Get<DispatchSystem>()->Unregister(&*alerts);
}

TEST_F(Events, AFailedActivationIsLoggedAndTheGroupStillAsksForIt) {
    StartAtTheSchedule();
    CloseTheResolvedRewards();
    Server().Inject("activate_event_group", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Failed to activate event group 701");
    const std::string row = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
    Tap(row + "._activationButton");
    Wait(0.5f);
    // The group must still offer its activation, so that the player can try again, and the scrim
    // put up for the call must be gone, or the button would be there but out of reach.
    EXPECT_TRUE(IsShowing(row + "._activationRoot"));
    EXPECT_FALSE(IsShowing("ScrimView"));
}

TEST_F(Events, AGroupAboveThePlayersLevelStaysLockedAndOffersNoActivation) {
    // Five levels above the player, so level 14 for a player at 9. The label must name that level,
    // and the answer is edited rather than the sample, so that other tests keep their open group.
    constexpr int64_t UNLOCK_LEVEL = EVENTS_LEVEL + 5;
    Server().Override<serverproto::GetScheduledEventsRequest, serverproto::GetScheduledEventsResponse>(
        "get_scheduled_events", [](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "get_scheduled_events", request, response);
            for (serverproto::EventGroup& group : *response.mutable_event_groups()) {
                if (group.content_id() == Sandbox::EMBER_GROUP_ID) {
                    group.set_unlock_level(UNLOCK_LEVEL);
                }
            }
        });
    StartAtTheSchedule();
    CloseTheResolvedRewards();
    const std::string row = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
    // Long enough for the row's ticks, which look again at whether it asks for its activation.
    Wait(0.5f);
    EXPECT_TRUE(IsShowing(row + "._lockedRoot"));
    EXPECT_EQ(Text(row + "._lockedMsgLabel"),
              Format(Localize("EVENT_UNLOCKS_AT_PLAYER_LEVEL"), UNLOCK_LEVEL));
    // A locked group must not ask for its activation, though this player has not activated it. The
    // wait above matters, as the row decides this again on its ticks and a first frame could look
    // right by chance.
    EXPECT_FALSE(IsShowing(row + "._activationRoot"));
    PhotographAtEveryShape("events_group_locked");
}

TEST_F(Events, APointerFindsAnyControlOfARowByItsName) {
    StartAtTheSchedule();
    CloseTheResolvedRewards();
    const auto view = View<ScheduledEventView>();
    const Ref<EventGroupListItem> row = GroupRow(Sandbox::EMBER_GROUP_ID);
    // Builds the name by which a pointer is sent to a control, such as
    // "*event_group:701:_frameGraphic": the kind of row, its id and the name of a field in it. The
    // view has to find the row for the id first and then the field in that row.
    const auto pointAt = [&](std::string_view field) {
        return view->GetPointAtObject(Format("*event_group:{0}:{1}", Sandbox::EMBER_GROUP_ID, field));
    };
    const struct {
        std::string_view Field;
        Ref<Component> Target;
    } cases[] = {
        {"_frameGraphic", Find("ScheduledEventView.EventGroupList/EventGroupListItem[0]._frameGraphic")},
        {"_activationButton",
         Find("ScheduledEventView.EventGroupList/EventGroupListItem[0]._activationButton")},
        // A scene object, and a name that the row has not, point at the row.
        {"_lockedRoot", row},
        {"_noSuchField", row},
    };
    for (const auto& [field, target] : cases) {
        ASSERT_TRUE(target) << field;
        // For a field that is a component the pointer gets the component's own transform. For the
        // last two cases it gets the row's, so that a pointer always has a place to stand even
        // when the name does not lead to a component.
        EXPECT_EQ(pointAt(field), target->GetTransform()) << field;
    }
}

TEST_F(Events, TheTiersScrollToTheFurthestBeatenTierPastTheChestsBeforeIt) {
    // Every tier of the duel holds a chest, and every tier has been beaten.
    Server().Override<serverproto::GetDailyEventsRequest, serverproto::GetDailyEventsResponse>(
        "get_daily_events", [](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "get_daily_events", request, response);
            for (serverproto::Event& event : *response.mutable_daily_events()) {
                if (event.content_id() != Sandbox::DAILY_DUEL_ID) {
                    continue;
                }
                for (serverproto::EventTier& tier : *event.mutable_tiers()) {
                    // A tier without a chest gets a copy of the last tier's, with its own id
                    // written into it, as a chest knows the tier that it belongs to. With a chest
                    // after each tier, the rows of the list and the tiers no longer count alike,
                    // which is what the scroll has to cope with.
                    if (!tier.has_reward_chest()) {
                        *tier.mutable_reward_chest() = event.tiers(event.tiers_size() - 1).reward_chest();
                        *tier.mutable_reward_chest()->mutable_tier_id() = tier.id();
                    }
                }
            }
        });
    int tiers = 0;
    // Reads how many tiers the duel has and gives each of them three stars. The lambda runs at
    // once, so `tiers` is set when it is checked below; it stays 0 if the duel is not among the
    // day's events.
    Server().Edit([&](Sandbox::World& world) {
        for (const serverproto::Event& event : Sandbox::DailyEvents(world)) {
            if (event.content_id() == Sandbox::DAILY_DUEL_ID) {
                tiers = event.tiers_size();
                for (const serverproto::EventTier& tier : event.tiers()) {
                    Sandbox::ProgressAt(world, tier.id()).set_star_count(3);
                }
            }
        }
    });
    ASSERT_GE(tiers, 2);
    OpenDailyEvent(0);
    const auto view = View<DailyEventView>();
    ASSERT_EQ(view->SelectedEvent()->content_id(), Sandbox::DAILY_DUEL_ID);
    // Longer than the scroll.
    Wait(1.5f);
    const Ref<WrappedScrollRect> list = view->Fields().EventTierList;
    // Where the screen went by itself is noted before the test moves the list. It is then taken to
    // the last tier's row on purpose, and the two positions must agree.
    const float scrolled = list->GetNormalizedPosition();
    // The last tier's row follows a row for each earlier tier and one for its chest.
    list->GoToIndex(2 * (tiers - 1));
    Wait(0.1f);
    EXPECT_NEAR(list->GetNormalizedPosition(), scrolled, 0.01f);
}

// A popup that opens while a rung's claim is on its way leaves its scrim up: a second tap claims nothing
// more, and the one answer pays the rung once.
TEST_F(Events, APopupThatOpensWhileARungsClaimIsOnItsWayLeavesItsScrimUp) {
    StartAtTheSchedule();
    CloseTheResolvedRewards();
    const std::string row = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
    Tap(row + "._activationButton");
    Wait(1.0f);
    Tap(row + "._enterButtonSmall");
    Tap("ScheduledEventView.EventMilestoneRewardButton");
    WaitForState<EventMilestoneRewardGameState>();
    const int64_t gold = Get<PlayerDomainController>()->GetItemCount(1);
    const std::string claim =
        "EventMilestoneRewardView.PersonalRewardsScrollRect/EventMilestoneRewardListItem[0]._claimButton";
    // The claim's place is found while the button is still free, for the second tap is aimed there
    // after the popup has come up. The gain of exactly 100 shows that the rung was paid once,
    // neither lost under the popup nor paid again by the second tap.
    OpenAPopupUnderALateAnswer(
        {.Call = "claim_event_milestone_reward"}, [&] { Tap(claim); }, UiDriver::PointOn(Find(claim)));
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(1), gold + 100);
}

TEST_F(Events, ARungTappedTwiceWhileItsClaimIsAnsweredIsClaimedOnce) {
    OpenTheEmberGroup();
    Tap("ScheduledEventView.EventMilestoneRewardButton");
    WaitForState<EventMilestoneRewardGameState>();
    Settle();
    // Leaves out the calls made on the way to the table, so the count below starts from this
    // claim.
    Server().ClearCalls();
    const int64_t gold = Get<PlayerDomainController>()->GetItemCount(Sample::GOLD);
    TapTwiceWhileTheAnswerIsLate(
        "EventMilestoneRewardView.PersonalRewardsScrollRect/EventMilestoneRewardListItem[0]._claimButton",
        "claim_event_milestone_reward");
    WaitUntil([&] { return Get<PlayerDomainController>()->GetItemCount(Sample::GOLD) > gold; }, "the gold");
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), "claim_event_milestone_reward"), 1);
}

// A rung's claim whose answer also spends an item, and holds one at 0, flies what it gives alone and shows
// no count of nothing or less.
TEST_F(Events, ARungsClaimFliesOnlyWhatItGives) {
    OpenTheEmberGroup();
    Tap("ScheduledEventView.EventMilestoneRewardButton");
    WaitForState<EventMilestoneRewardGameState>();
    Settle();
    // Opening the table or the activation before it may still have rewards flying. They are given
    // time to land, and the assertion that none plays makes the later count belong to the claim
    // alone.
    Wait(3.0f);
    const auto playing = [this] {
        return static_cast<int>(Lists::Count(FindAll<Tessark::UI::ParticleFlyup>("HudView"),
                                             [](const auto& flyup) { return flyup->IsPlaying(); }));
    };
    ASSERT_EQ(playing(), 0);
    // Makes the server's answer to the claim also spend an item and list one at 0 beside what it
    // gives. `gains` points to the number of true gains, which is 0 until that answer is made, so
    // it serves both as the sign that the answer was given and as the number of flyups to expect.
    const GainsTold gains =
        AnswerWithSpentAndNothingBesideTheGains<Serverproto::ClaimEventMilestoneRewardRequest,
                                                Serverproto::ClaimEventMilestoneRewardResponse>(
            Server(), "claim_event_milestone_reward");
    Tap("EventMilestoneRewardView.PersonalRewardsScrollRect/EventMilestoneRewardListItem[0]._claimButton");
    WaitUntil([&] { return *gains > 0; }, "the claim's answer");
    // Long enough for the flyups to start and short enough that none has ended, as the number
    // playing at once is what is compared.
    Wait(0.1f);
    EXPECT_EQ(playing(), *gains);
    Settle();
    EXPECT_THAT(NumbersBelowZero(Texts()), testing::IsEmpty());
    EXPECT_THAT(RewardCountsOfNothingOrLess(Texts()), testing::IsEmpty());
}

TEST_F(Events, TheMilestoneButtonOpensTheTableWhoseRungIsClaimed) {
    StartAtTheSchedule();
    CloseTheResolvedRewards();
    const std::string row = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
    Tap(row + "._activationButton");
    Wait(1.0f);
    Tap(row + "._enterButtonSmall");
    Tap("ScheduledEventView.EventMilestoneRewardButton");
    WaitForState<EventMilestoneRewardGameState>();
    EXPECT_THAT(Server().Calls(), Contains("get_event_milestone_rewards"));
    PhotographAtEveryShape("events_milestones");
    const int64_t gold = Get<PlayerDomainController>()->GetItemCount(1);
    Tap("EventMilestoneRewardView.PersonalRewardsScrollRect/EventMilestoneRewardListItem[0]._claimButton");
    EXPECT_THAT(Server().Calls(), Contains("claim_event_milestone_reward"));
    // The first rung pays 100 gold. The server's call and the device's count are both checked, and
    // then the mark on the rung, so the claim is followed from the tap to the screen.
    WaitUntil([&] { return Get<PlayerDomainController>()->GetItemCount(1) == gold + 100; }, "the gold");
    EXPECT_TRUE(
        IsShowing("EventMilestoneRewardView.PersonalRewardsScrollRect/"
                  "EventMilestoneRewardListItem[0]._claimedIndicator"));
    Tap("EventMilestoneRewardView.TabGroup/Tab[1]");
    Wait(0.3f);
    EXPECT_TRUE(IsShowing("EventMilestoneRewardView.JoinClubRoot"));
    PhotographAtEveryShape("events_milestones_club");
    // Out of a club the club has no points, which still reach a rung of none.
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(Sample::GEMS);
    // The club's rungs are claimed by the same call as the personal ones, and the flag in the
    // request tells them apart. The last request is the one looked at below, as the personal claim
    // went out before it.
    Tap("EventMilestoneRewardView.ClubRewardsScrollRect/EventMilestoneRewardListItem[0]._claimButton");
    WaitUntil([&] { return Get<PlayerDomainController>()->GetItemCount(Sample::GEMS) > gems; }, "the gems");
    EXPECT_TRUE(
        Server()
            .LastRequest<Serverproto::ClaimEventMilestoneRewardRequest>("claim_event_milestone_reward")
            .is_club_reward());
}

TEST_F(Events, AClaimedRungTakesOneOffTheGroupsBadge) {
    OpenTheEmberGroup();
    PressBack();
    WaitForList<ScheduledEventView>(AEventView::EventListType::EventGroups);
    // Read from the list of groups after the group has been opened once, so the number already
    // reflects the activation. What changes it from here on is the claim alone.
    const int before = GroupRow(Sandbox::EMBER_GROUP_ID)->GroupBadge()->Count();
    EXPECT_GT(before, 0);
    Tap("ScheduledEventView.EventGroupList/EventGroupListItem[0]._enterButtonSmall");
    WaitForList<ScheduledEventView>(AEventView::EventListType::Events);
    Tap("ScheduledEventView.EventMilestoneRewardButton");
    WaitForState<EventMilestoneRewardGameState>();
    const std::string rung =
        "EventMilestoneRewardView.PersonalRewardsScrollRect/EventMilestoneRewardListItem[0]";
    Tap(rung + "._claimButton");
    WaitUntil([&] { return IsShowing(rung + "._claimedIndicator"); }, "the rung claimed");
    PressBack();
    WaitForState<ScheduledEventGameState>();
    // Back from the reward table returns to the schedule, which may show the events of the group
    // that it was left from or the groups themselves. One more step back is made just where it is
    // needed, since a back from the groups would leave the screen.
    if (View<ScheduledEventView>()->ShownList() != AEventView::EventListType::EventGroups) {
        PressBack();
    }
    WaitForList<ScheduledEventView>(AEventView::EventListType::EventGroups);
    EXPECT_EQ(GroupRow(Sandbox::EMBER_GROUP_ID)->GroupBadge()->Count(), before - 1);
}

TEST_F(Events, TheMilestoneInfoExplainsTheTablesKind) {
    StartAtHome();
    const std::pair<MilestoneTypes, const char*> kinds[] = {
        {MilestoneTypes::EventTower, "EVENT_MILESTONE_INFO_TOWER"},
        {MilestoneTypes::LimitedTimeArena, "EVENT_MILESTONE_INFO_LTA"},
    };
    for (const auto& [kind, key] : kinds) {
        SCOPED_TRACE(key);
        // The same table is opened for both kinds, so the kind in the context is the one thing
        // that can change the text. Its key is completed by a suffix: "EVENT_MILESTONE_INFO_TOWER"
        // gives "EVENT_MILESTONE_INFO_TOWER_TITLE" and the same with "_BODY".
        Enter<EventMilestoneRewardGameState>(New<EventMilestoneRewardGameState::Context>(
            Sandbox::EMBER_MILESTONES_ID, EventMilestoneRewardType::Personal, kind));
        Tap("EventMilestoneRewardView.InfoButton");
        WaitForView("EventMilestoneRewardInfoView");
        EXPECT_EQ(Text("EventMilestoneRewardInfoView.TitleLabel"), Localize(std::string(key) + "_TITLE"));
        EXPECT_EQ(Text("EventMilestoneRewardInfoView.BodyLabel"), Localize(std::string(key) + "_BODY"));
        PhotographAtEveryShape(std::string("events_milestone_info_") +
                               (kind == MilestoneTypes::EventTower ? "tower" : "arena"));
        Tap("EventMilestoneRewardInfoView.CloseHandlers[0]");
        WaitUntilGone("EventMilestoneRewardInfoView");
    }
}

TEST_F(Events, AnActivationsTrophiesAreCelebratedOneAfterAnother) {
    constexpr uint64_t EMBER_CREST = 80;
    constexpr uint64_t FORGE_CROWN = 81;
    Server().Override<serverproto::ActivateEventGroupRequest, serverproto::ActivateEventGroupResponse>(
        "activate_event_group", [](Sandbox::World& world, const auto& request, auto& response) {
            // The activation is answered as usual and then grants three things more: a trophy, 10
            // gems and another trophy. The gems stand between the two so that an item that is no
            // trophy has to be passed over without ending the row of celebrations.
            Sandbox::Answer(world, "activate_event_group", request, response);
            Sandbox::Grant(world, response.mutable_inventory_delta(), EMBER_CREST);
            Sandbox::Grant(world, response.mutable_inventory_delta(), world.GemsId(), 10);
            Sandbox::Grant(world, response.mutable_inventory_delta(), FORGE_CROWN);
        });
    StartAtTheSchedule();
    CloseTheResolvedRewards();
    const auto requests = New<ActionLog<DPopupRequestAction>>();
    Get<DispatchSystem>()->Register(requests.Get());
    const auto celebrated = [&] {
        std::vector<uint64_t> ids;
        for (const auto& request : requests->All<DPopupRequestAction>()) {
            if (const auto context = Cast<ProfileTrophyCelebrationController::Context>(request.Context)) {
                ids.push_back(context->ItemId);
            }
        }
        return ids;
    };
    // The celebrations are asked for one trophy at a time.
    Tap("ScheduledEventView.EventGroupList/EventGroupListItem[0]._activationButton");
    Wait(1.0f);
    EXPECT_EQ(celebrated(), std::vector<uint64_t>{EMBER_CREST});
    const auto closed = New<StandInTrophyCelebration>();
    Dispatch(DPopupControllerAction{DPopupControllerAction::ActionType::Close, closed});
    Wait(0.3f);
    EXPECT_EQ(celebrated(), (std::vector<uint64_t>{EMBER_CREST, FORGE_CROWN}));
    // Another popup's closing, or a last trophy's, asks for nothing more.
    Dispatch(DPopupControllerAction{DPopupControllerAction::ActionType::Close, closed});
    Wait(0.3f);
    // Still two after a further closing: with both trophies celebrated there is nothing left to
    // ask for, and the first is not begun again.
    EXPECT_EQ(celebrated().size(), 2u);
    Get<DispatchSystem>()->Unregister(requests.Get());
}

TEST_F(Events, AFailedMilestoneClaimGrantsNothing) {
    StartAtHome();
    Enter<EventMilestoneRewardGameState>(New<EventMilestoneRewardGameState::Context>(
        Sandbox::EMBER_MILESTONES_ID, EventMilestoneRewardType::Personal, MilestoneTypes::EventTower));
    Server().Inject("claim_event_milestone_reward", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Failed to claim event milestone reward");
    const int64_t gold = Get<PlayerDomainController>()->GetItemCount(1);
    const std::string claim =
        "EventMilestoneRewardView.PersonalRewardsScrollRect/EventMilestoneRewardListItem[0]._claimButton";
    Tap(claim);
    Wait(0.5f);
    // The rung must be offered again after the refusal, as nothing was granted. The gold is held
    // against the count from before the tap, in case the device had added the reward ahead of the
    // answer.
    EXPECT_TRUE(IsShowing(claim));
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(1), gold);
}

TEST_F(Events, AMilestoneClaimWhoseAnswerIsLostIsCountedAndNotOfferedAgainOnceTheTableIsReadAgain) {
    StartAtHome();
    Enter<EventMilestoneRewardGameState>(New<EventMilestoneRewardGameState::Context>(
        Sandbox::EMBER_MILESTONES_ID, EventMilestoneRewardType::Personal, MilestoneTypes::EventTower));
    const std::string claim =
        "EventMilestoneRewardView.PersonalRewardsScrollRect/EventMilestoneRewardListItem[0]._claimButton";
    WaitUntil([&] { return IsShowing(claim); }, "the table");
    // Both reads have been made at least once by now, the record at the launch and the table on
    // entering. The counts taken here let the test wait for a further one of each.
    const auto reads = std::ranges::count(Server().Calls(), "player");
    const auto tables = std::ranges::count(Server().Calls(), "get_event_milestone_rewards");
    // The server grants the rung, but its answer comes after the client has given up on it.
    Server().Inject("claim_event_milestone_reward", Sandbox::Fault::Delay(TimeSpan::FromSeconds(9)));
    ExpectError("Failed to claim event milestone reward");
    Tap(claim);
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "player") > reads; },
              "the record read again");
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "get_event_milestone_rewards") > tables; },
              "the table read again");
    WaitForView("EventMilestoneRewardView");
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the table to be shown");
    Settle();
    int64_t gold = 0;
    Server().Edit([&](Sandbox::World& world) { gold = Sandbox::CountOf(world, Sample::GOLD); });
    // The server has paid the rung once, and the device has the gold from the record that it read
    // again. The table read again is what marks the rung as claimed. Without the second reading
    // the gold would be right and the rung would still be offered.
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GOLD), gold);
    EXPECT_FALSE(IsShowing(claim)) << "what was claimed is not offered again";
    EXPECT_TRUE(
        IsShowing("EventMilestoneRewardView.PersonalRewardsScrollRect/"
                  "EventMilestoneRewardListItem[0]._claimedIndicator"));
}

TEST_F(Events, AMilestoneTableThatCannotBeFetchedLeadsHome) {
    StartAtHome();
    Server().Inject("get_event_milestone_rewards", Sandbox::Fault::Fail(Serverproto::BadRequest));
    // One failure leads to two errors: first the call that was refused, then the screen that finds
    // itself without a table. Both are announced, as each is logged on its own.
    ExpectError("Error getting event milestone reward table");
    ExpectError("No reward table for event milestones");
    Get<GameStateMachine>()->EnterState<EventMilestoneRewardGameState>(
        New<EventMilestoneRewardGameState::Context>(
            Sandbox::EMBER_MILESTONES_ID, EventMilestoneRewardType::Personal, MilestoneTypes::EventTower));
    Wait(1.0f);
    WaitForState<HomeGameState>();
}

TEST_F(Events, ADailyChallengeWithNoBattlesLeftIsRefreshedForItsPrice) {
    StartAtHome();
    Tap("HomeView.DailyEventsButton");
    WaitForState<DailyEventGameState>();
    EXPECT_THAT(Server().Calls(), Contains("get_daily_events"));
    PhotographAtEveryShape("daily_events");
    Tap("DailyEventView.EventList/EventListItem[0]._enterButton");
    WaitForList<DailyEventView>(AEventView::EventListType::EventTiers);
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(2);
    Tap("DailyEventView.EventStatusComponent._battleRefreshButton");
    WaitForView("DialogView");
    PhotographAtEveryShape("daily_refresh_confirm");
    TapText(Localize("DIALOG_BUY"));
    EXPECT_THAT(Server().Calls(), Contains("refresh_battle_limit"));
    // The duel's first refresh costs 20 gems and brings its five battles back. The price is waited
    // for, as it is taken when the answer comes and not when the dialog is confirmed.
    WaitUntil([&] { return Get<PlayerDomainController>()->GetItemCount(2) == gems - 20; }, "the price");
    EXPECT_EQ(Get<PlayerDomainController>()->GetEventStatus(Sandbox::DAILY_DUEL_ID)->battles_remaining(), 5u);
}

TEST_F(Events, ARefreshWhoseAnswerIsLostIsPaidOnceAndNotOfferedAgainOnceTheRecordIsReadAgain) {
    OpenDailyEvent(0);
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(Sample::GEMS);
    Tap("DailyEventView.EventStatusComponent._battleRefreshButton");
    WaitForView("DialogView");
    LoseTheAnswerOf(
        "refresh_battle_limit",
        "Failed to refresh event battle limit for event " + std::to_string(Sandbox::DAILY_DUEL_ID),
        [this] { TapText(Localize("DIALOG_BUY")); });
    // The server took the price although its answer was lost. The device must show it taken once:
    // unchanged gems would mean that the record was not read again, and 40 less that the price was
    // taken twice.
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GEMS), gems - 20);
    EXPECT_EQ(BattlesLeft(Sandbox::DAILY_DUEL_ID), 5u);
    EXPECT_EQ(
        Get<PlayerDomainController>()->GetEventStatus(Sandbox::DAILY_DUEL_ID)->battle_limit_refreshed_count(),
        1u);
    // With its battles back, the event offers no second refresh.
    Tap("DailyEventView.EventStatusComponent._battleRefreshButton");
    Settle();
    EXPECT_FALSE(View("DialogView"));
    EXPECT_EQ(std::ranges::count(Server().Calls(), "refresh_battle_limit"), 1);
}

// A refresh offered on the day before's battles, confirmed once the day has turned and the screen has read
// the new day's status: with the day's battles back, it buys nothing. (One sent in the moment before the
// screen reads the new day is the sandbox's to refuse, as its own test plays.)
TEST_F(Events, ARefreshConfirmedAfterTheDaysEndBuysNothingOnceTheBattlesAreBack) {
    LeaveBattles(Sandbox::DAILY_DUEL_ID, 0);
    OpenDailyEvent(0);
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(Sample::GEMS);
    const auto alerts = New<ActionLog<DAlertTextAction>>();
    Get<DispatchSystem>()->Register(&*alerts);
    Tap("DailyEventView.EventStatusComponent._battleRefreshButton");
    WaitForView("DialogView");
    const auto dayEnd = static_cast<int64_t>(Get<PlayerDomainController>()->Record().day_end_timestamp());
    Skip(TimeSpan::FromSeconds(
        static_cast<double>(dayEnd - Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 60)));
    Wait(3.0f);
    Settle();
    TapText(Localize("DIALOG_BUY"));
    Settle();
    EXPECT_THAT(Server().Calls(), Not(Contains("refresh_battle_limit")));
    EXPECT_THAT(
        Lists::Transform(alerts->All<DAlertTextAction>(), [](const auto& alert) { return alert.Text; }),
        Contains(Localize("EVENT_VICTORIES_REMAINING_ALERT")));
    // The player keeps the gems and still has the five battles, which came with the new day and
    // not from the refresh.
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::GEMS), gems);
    EXPECT_EQ(BattlesLeft(Sandbox::DAILY_DUEL_ID), 5u);
    Get<DispatchSystem>()->Unregister(&*alerts);
}

// The day's end reads the events again; where that read fails the screen keeps the day before's, and says
// that they could not be brought up to date.
TEST_F(Events, EventsThatCannotBeReadAgainAtTheDaysEndSaySo) {
    OpenDailyEvent(0);
    const auto alerts = Watch<DAlertTextAction>();
    Server().Inject("get_daily_events", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("Failed to get daily events");
    const auto dayEnd = static_cast<int64_t>(Get<PlayerDomainController>()->Record().day_end_timestamp());
    Skip(TimeSpan::FromSeconds(
        static_cast<double>(dayEnd - Chronos::SyncedRealTimeUtc().ToUnixSeconds() + 60)));
    Wait(3.0f);
    Settle();
    EXPECT_THAT(
        Lists::Transform(alerts->All<DAlertTextAction>(), [](const auto& alert) { return alert.Text; }),
        Contains(Localize("EVENT_RELOAD_FAILED")));
    // The screen stays open with what it had, and no scrim is left over it, so a failed reading
    // costs the player the news and not the use of the screen.
    EXPECT_TRUE(IsShowing("DailyEventView"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

/// A club mate's answered help, claimed on the open event: its battles show back, and the help is offered no
/// more, on the screen as it stays and as it opens afresh.
TEST_F(Events, AClubMatesBattlesClaimedShowBackAndTakeTheRequestAway) {
    constexpr auto HELP = serverproto::CLUB_SUPPORT_REQUEST_SCHEDULED_EVENT_ATTEMPT;
    LeaveBattles(Sandbox::EMBER_TRIAL_ID, 0);
    // The request for help is posted as already answered, so that the button offers the battles
    // for claiming rather than the asking. The player has to be in a club first, as the request
    // belongs to it.
    Server().Edit([](Sandbox::World& world) {
        Sandbox::JoinFirstSampleClub(world);
        Sandbox::PostAnsweredSupport(world, HELP);
    });
    OpenTheEmberGroup();
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    const std::string help = "ScheduledEventView.ClubSupportRequestButton";
    const std::string battles = "ScheduledEventView.EventStatusComponent._battlesRemainingLabel";
    ASSERT_TRUE(IsShowing(help));
    // The label's words for no battles are kept and later compared with, so the test need not know
    // how the count is written.
    const std::string none = Text(battles);
    Tap(help);
    Settle();
    EXPECT_GT(BattlesLeft(Sandbox::EMBER_TRIAL_ID), 0u);
    EXPECT_NE(Text(battles), none);
    EXPECT_FALSE(IsShowing(help)) << Text(battles);
    const std::string shown = Text(battles);

    // Leaves the tiers and enters them again. The label and the button are then filled from the
    // device's record and not from what the claim did to the open screen, and both ways must show
    // the same.
    PressBack();
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    EXPECT_EQ(Text(battles), shown);
    EXPECT_FALSE(IsShowing(help));
}

TEST_F(Events, AClubMatesBattlesClaimedWhoseAnswerIsLostAreShownBackAndTheHelpTaken) {
    constexpr auto HELP = serverproto::CLUB_SUPPORT_REQUEST_SCHEDULED_EVENT_ATTEMPT;
    LeaveBattles(Sandbox::EMBER_TRIAL_ID, 0);
    Server().Edit([](Sandbox::World& world) {
        Sandbox::JoinFirstSampleClub(world);
        Sandbox::PostAnsweredSupport(world, HELP);
    });
    OpenTheEmberGroup();
    OpenTheEntrysTiers(Sandbox::EMBER_TRIAL_ID);
    const std::string claim = "ScheduledEventView.ClubSupportRequestButton";
    ASSERT_TRUE(IsShowing(claim));
    PhotographAtEveryShape("events_club_battles");

    LoseTheAnswerOf(
        "refresh_battle_limit",
        "Failed to refresh event battle limit for event " + std::to_string(Sandbox::EMBER_TRIAL_ID),
        [&] { Tap(claim); });
    uint64_t onServer = 0;
    Server().Edit([&](Sandbox::World& world) {
        onServer =
            Sandbox::StatusOf(world, *Sandbox::FindEvent(world, Sandbox::EMBER_TRIAL_ID)).battles_remaining();
    });
    EXPECT_GT(onServer, 0u);
    // The number of battles that the help brings is taken from the server, so the test does not
    // fix it. Above 0 and the same on both sides is what matters.
    EXPECT_EQ(BattlesLeft(Sandbox::EMBER_TRIAL_ID), onServer) << "the battles are back";
    EXPECT_FALSE(IsShowing(claim));
    // The battles and the request are kept in different places, so the battles alone coming back
    // would not be enough. If the request were still open on the device, the button would return
    // and offer what the server has already handed out.
    const auto help = Get<ClubUtil>()->GetClubSupportRequestForLocalPlayer(HELP);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->state(), serverproto::CLUB_SUPPORT_REQUEST_STATE_CLAIMED)
        << "the help is not offered again";
    EXPECT_EQ(std::ranges::count(Server().Calls(), "refresh_battle_limit"), 1);
}

TEST_F(Events, ADailyInstantBattleWhoseAnswerIsLostShowsItsBattleUsedOnceTheRecordIsReadAgain) {
    LeaveBattles(Sandbox::DAILY_HUNT_ID, 1);
    OpenDailyEvent(1);
    View<DailyEventView>()->Fields().EventTierList->GoToIndex(0);
    Wait(0.3f);
    const std::string button = "DailyEventView.EventTierList/EventTierListItem[0]._instantBattleButton";
    LoseTheAnswerOf(
        "instant_battle_event",
        "Failed to instant battle event id " + std::to_string(Sandbox::DAILY_HUNT_ID) + " tier index 0",
        [&] { Tap(button); });
    // The only battle was used by the call whose answer was lost. No popup of rewards may come, as
    // the device was not told what they were; the gold and the gems arrive with the record, as the
    // loop below compares.
    EXPECT_EQ(BattlesLeft(Sandbox::DAILY_HUNT_ID), 0u);
    EXPECT_FALSE(View("InstantBattleRewardsView"));
    for (const uint64_t itemId : {Sample::GOLD, Sample::GEMS}) {
        int64_t held = 0;
        Server().Edit([&](Sandbox::World& world) { held = Sandbox::CountOf(world, itemId); });
        EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(itemId), held) << "item " << itemId;
    }
    // With no battle left, the tier sends no second battle that the server would refuse.
    Tap(button);
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), "instant_battle_event"), 1);
}

TEST_F(Events, ADailyTierWonWithAllStarsIsWonAtOnceAndAResetPassingOnScreenAsksForItsStatus) {
    StartAtHome();
    Tap("HomeView.DailyEventsButton");
    WaitForState<DailyEventGameState>();
    Tap("DailyEventView.EventList/EventListItem[1]._enterButton");
    WaitForList<DailyEventView>(AEventView::EventListType::EventTiers);
    PhotographAtEveryShape("daily_tiers");
    // The list has gone on to the last tier that is open; the one won with all stars is the first.
    View<DailyEventView>()->Fields().EventTierList->GoToIndex(0);
    Wait(0.3f);
    const uint64_t before =
        Get<PlayerDomainController>()->GetEventStatus(Sandbox::DAILY_HUNT_ID)->battles_remaining();
    Tap("DailyEventView.EventTierList/EventTierListItem[0]._instantBattleButton");
    EXPECT_THAT(Server().Calls(), Contains("instant_battle_event"));
    WaitUntil(
        [&] {
            return Get<PlayerDomainController>()
                       ->GetEventStatus(Sandbox::DAILY_HUNT_ID)
                       ->battles_remaining() == before - 1;
        },
        "the battle used");
    WaitForView("InstantBattleRewardsView");
    PhotographAtEveryShape("daily_instant_rewards");
    Tap("InstantBattleRewardsView.DoneButton");
    WaitUntilGone("InstantBattleRewardsView");

    // Calls made so far are dropped, so that the status asked for below is the one that the
    // passing reset brought about.
    Server().ClearCalls();
    const auto status = Get<PlayerDomainController>()->GetEventStatus(Sandbox::DAILY_HUNT_ID);
    const DateTime reset = Chronos::FromServerTimestampS(status->next_battle_limit_reset_timestamp());
    // Moves to three seconds past the moment at which the event's battles come back, as the
    // device's own status gives it. A single request is expected from then on, although the screen
    // looks at the status on frame after frame.
    Skip(reset - Chronos::SyncedRealTimeUtc() + TimeSpan::FromSeconds(3));
    Wait(1.0f);
    const auto calls = Server().Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "get_event_status"), 1);
}

// The hunt's second tier costs energy to enter: its instant battle shows that cost and takes it, as its
// fought battle does, and the rewards shown are what the win gave. With too little energy the tap leads to
// more of it and sends nothing.
TEST_F(Events, ADailyTierThatCostsEnergyTakesItWhenWonAtOnce) {
    for (const bool enough : {true, false}) {
        SCOPED_TRACE(enough ? "enough energy" : "too little energy");
        // The second round needs a launch of its own, with the energy set before the client reads
        // its record. The game left open by the first round is closed for that.
        if (IsLaunched()) {
            Quit();
        }
        Server().Edit([enough](Sandbox::World& world) {
            serverproto::EventIdentifier costly;
            costly.set_event_content_id(Sandbox::DAILY_HUNT_ID);
            costly.set_tier_index(1);
            Sandbox::ProgressAt(world, costly).set_star_count(3);
            if (!enough) {
                // One less than the entry asks for, the closest that a player can come without
                // being able to pay.
                Sandbox::SetCount(world, Sample::PVE_ENERGY, Sandbox::HUNT_ENTRY_ENERGY - 1);
            }
        });
        OpenDailyEvent(1);
        const auto list = View<DailyEventView>()->Fields().EventTierList;
        list->GoToIndex(1);
        Wait(0.3f);
        const auto rows = FindAll<EventTierListItem>("DailyEventView.EventTierList");
        // The row object of the second tier is found by its data, and its place among the objects
        // becomes the index in the button's path. After a scroll that place need not be 1.
        const auto row =
            std::ranges::find_if(rows, [](const auto& each) { return each->ListItemDataIndex() == 1; });
        ASSERT_NE(row, rows.end());
        const std::string button = "DailyEventView.EventTierList/EventTierListItem[" +
                                   std::to_string(row - rows.begin()) + "]._instantBattleButton";
        const auto cost = Cast<CostButton>(Find(button));
        ASSERT_TRUE(cost);
        EXPECT_EQ(cost->CostItemId, Sample::PVE_ENERGY);
        EXPECT_EQ(cost->CostAmount, Sandbox::HUNT_ENTRY_ENERGY);
        const int64_t energy = Get<PlayerDomainController>()->GetItemCount(Sample::PVE_ENERGY);
        Server().ClearCalls();
        Tap(button);
        Settle();
        if (!enough) {
            EXPECT_THAT(Server().Calls(), Not(Contains("instant_battle_event")));
            EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::PVE_ENERGY), energy);
            EXPECT_FALSE(View("InstantBattleRewardsView"));
            // In the round without enough energy there is no request and no reward to look at, so
            // the checks below are for the paid battle alone.
            continue;
        }
        const auto asked =
            Server().LastRequest<Serverproto::InstantBattleEventRequest>("instant_battle_event");
        EXPECT_EQ(asked.event_id().tier_index(), 1u);
        WaitForView("InstantBattleRewardsView");
        int64_t held = 0;
        Server().Edit([&](Sandbox::World& world) { held = Sandbox::CountOf(world, Sample::PVE_ENERGY); });
        // The energy falls by exactly the entry's cost, on the device and on the server. Taken on
        // one side alone, the two would drift apart until the record is next read.
        EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sample::PVE_ENERGY),
                  energy - Sandbox::HUNT_ENTRY_ENERGY);
        EXPECT_EQ(held, energy - Sandbox::HUNT_ENTRY_ENERGY);
        EXPECT_THAT(NumbersBelowZero(Texts("InstantBattleRewardsView")), testing::IsEmpty());
        PhotographAtEveryShape("daily_instant_rewards_for_energy");
    }
}

// A tier that the content locks and gives no reason for, on an event whose tiers open without the one before,
// says that it is not open: its row stood without a word and without a button.
TEST_F(Events, ALockedTierWithoutItsReasonSaysThatItIsNotOpen) {
    // Walks a message and the messages within it, and clears `locked_key` in each `BattleNode`
    // that it meets. It is a `std::function` so that it can call itself, and static so that the
    // lambda given to the server can use it without a capture. It works for answers of different
    // types, as it goes by their descriptors.
    static const std::function<void(google::protobuf::Message&)> forget =
        [](google::protobuf::Message& message) {
            const google::protobuf::Reflection& edit = *message.GetReflection();
            std::vector<const google::protobuf::FieldDescriptor*> fields;
            // The fields that are set are listed first and edited afterwards, so clearing one does
            // not disturb the walk. Fields that are not set are not listed, so nothing is created
            // by asking for a mutable message.
            edit.ListFields(message, &fields);
            for (const google::protobuf::FieldDescriptor* field : fields) {
                if (message.GetDescriptor()->name() == "BattleNode" && field->name() == "locked_key") {
                    edit.ClearField(&message, field);
                } else if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
                    if (!field->is_repeated()) {
                        forget(*edit.MutableMessage(&message, field));
                        continue;
                    }
                    for (int at = 0; at < edit.FieldSize(message, field); ++at) {
                        forget(*edit.MutableRepeatedMessage(&message, field, at));
                    }
                }
            }
        };
    Server().ChangeAnswers([](const std::string&, google::protobuf::Message& answer) {
        forget(answer);
        return true;
    });
    OpenDailyEvent(1);
    const auto list = View<DailyEventView>()->Fields().EventTierList;
    // Locked tiers stand towards the end, so the list is taken to its last row before the labels
    // are looked at.
    list->GoToIndex(list->DataCount() - 1);
    Wait(0.3f);
    int locked = 0;
    for (size_t index = 0; index < FindAll<EventTierListItem>("DailyEventView.EventTierList").size();
         ++index) {
        const std::string label =
            Format("DailyEventView.EventTierList/EventTierListItem[{0}]._lockedLabel", index);
        if (IsShowing(label)) {
            ++locked;
            EXPECT_EQ(Text(label), "This is not available right now.");
        }
    }
    // Guards the loop above, which would pass without a check if no locked row were shown.
    EXPECT_GT(locked, 0) << DescribeScreen();
}

TEST_F(Events, AStatusThatCannotBeBroughtUpToDateIsAskedForAgainOnlyAfterAWhile) {
    // A refused answer, and one that leaves the status as it was: either way the screen must not ask again on
    // every frame.
    ExpectError("Failed to get event statuses");
    // The two ways in which asking does not help: the call fails, or it succeeds and changes
    // nothing. `ALWAYS` keeps the fault in place for the repeated requests, where a fault for one
    // call would let the second one through.
    for (const Sandbox::Fault fault :
         {Sandbox::Fault::Fail(Serverproto::BadRequest), Sandbox::Fault::Empty()}) {
        SCOPED_TRACE(static_cast<int>(fault.What));
        StartAtHome();
        Tap("HomeView.DailyEventsButton");
        WaitForState<DailyEventGameState>();
        Server().Inject("get_event_status", fault, Sandbox::Fault::ALWAYS);
        Server().ClearCalls();
        const auto status = Get<PlayerDomainController>()->GetEventStatus(Sandbox::DAILY_HUNT_ID);
        const DateTime reset = Chronos::FromServerTimestampS(status->next_battle_limit_reset_timestamp());
        Skip(reset - Chronos::SyncedRealTimeUtc() + TimeSpan::FromSeconds(3));
        Wait(2.0f);
        // Two seconds of frames with an expired status bring one request. The delay between tries
        // is then skipped, which brings the second, and after the fault has been lifted a third,
        // which at last renews the status. Calls are counted from the clearing above, so the
        // numbers run 1, 2, 3.
        EXPECT_EQ(std::ranges::count(Server().Calls(), "get_event_status"), 1);
        EXPECT_FALSE(IsShowing("ScrimView"));
        Skip(TimeSpan::FromSeconds(AEventController::REFRESH_RETRY_DELAY_S));
        Wait(1.0f);
        EXPECT_EQ(std::ranges::count(Server().Calls(), "get_event_status"), 2);
        Server().ClearFaults();
        Skip(TimeSpan::FromSeconds(AEventController::REFRESH_RETRY_DELAY_S));
        Wait(1.0f);
        EXPECT_EQ(std::ranges::count(Server().Calls(), "get_event_status"), 3);
        // The last request was answered in full, so the status now reaches past the present even
        // with the buffer that the screen allows for. That ends the asking.
        EXPECT_FALSE(EventExtensions::HasExpired(
            *Get<PlayerDomainController>()->GetEventStatus(Sandbox::DAILY_HUNT_ID),
            EventExtensions::DEFAULT_BUFFER_WINDOW_S));
        Quit();
    }
}

TEST_F(Events, AVipWinsEveryDailyTierWonWithAllStarsAtOnce) {
    // The pass is set to end a day, 86400 seconds, after the present day's end, so it cannot run
    // out during the test.
    Server().Edit(
        [](Sandbox::World& world) { world.Player().set_vip_expire_timestamp(world.DayEnd() + 86400); });
    StartAtHome();
    Tap("HomeView.DailyEventsButton");
    WaitForState<DailyEventGameState>();
    const uint64_t before =
        Get<PlayerDomainController>()->GetEventStatus(Sandbox::DAILY_HUNT_ID)->battles_remaining();
    ASSERT_GT(before, 0u);
    Tap("DailyEventView.InstantWinAllButton");
    EXPECT_THAT(Server().Calls(), Contains("instant_battle_all_daily_events"));
    WaitForView("InstantBattleRewardsView");
    // Every battle left of the hunt went to its tier won with all stars.
    EXPECT_EQ(Get<PlayerDomainController>()->GetEventStatus(Sandbox::DAILY_HUNT_ID)->battles_remaining(), 0u);
    PhotographAtEveryShape("daily_win_all_rewards");
    Tap("InstantBattleRewardsView.DoneButton");
    WaitUntilGone("InstantBattleRewardsView");
    EXPECT_TRUE(IsIn<DailyEventGameState>());
}

TEST_F(Events, AWinAllWhoseAnswerIsLostShowsTheBattlesUsedAndIsNotOfferedAgain) {
    Server().Edit(
        [](Sandbox::World& world) { world.Player().set_vip_expire_timestamp(world.DayEnd() + 86400); });
    StartAtHome();
    Tap("HomeView.DailyEventsButton");
    WaitForState<DailyEventGameState>();
    ASSERT_GT(BattlesLeft(Sandbox::DAILY_HUNT_ID), 0u);
    LoseTheAnswerOf("instant_battle_all_daily_events", "Failed to instant win all daily events",
                    [this] { Tap("DailyEventView.InstantWinAllButton"); });
    EXPECT_EQ(BattlesLeft(Sandbox::DAILY_HUNT_ID), 0u);
    EXPECT_FALSE(View("InstantBattleRewardsView"));
    for (const uint64_t itemId : {Sample::GOLD, Sample::GEMS}) {
        int64_t held = 0;
        Server().Edit([&](Sandbox::World& world) { held = Sandbox::CountOf(world, itemId); });
        EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(itemId), held) << "item " << itemId;
    }
    // With no battle left there is nothing for the button to win. It must be known from the record
    // read again, since the answer that would have said so was lost.
    EXPECT_FALSE(View<DailyEventView>()->Fields().InstantWinAllButton->Interactable())
        << "nothing is left to win";
}

TEST_F(Events, AWinAllTappedTwiceWhileItIsAnsweredIsSentOnce) {
    Server().Edit(
        [](Sandbox::World& world) { world.Player().set_vip_expire_timestamp(world.DayEnd() + 86400); });
    StartAtHome();
    Tap("HomeView.DailyEventsButton");
    WaitForState<DailyEventGameState>();
    TapTwiceWhileTheAnswerIsLate("DailyEventView.InstantWinAllButton", "instant_battle_all_daily_events");
    WaitForView("InstantBattleRewardsView");
    Settle();
    const auto calls = Server().Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "instant_battle_all_daily_events"), 1);
    const auto& views = Get<ViewController>()->Views();
    // The views are counted because a second answer would put a second popup of rewards over the
    // first, which looks the same on the screen and shows itself only when the first is closed.
    EXPECT_EQ(std::ranges::count_if(
                  views, [](const Ref<AView>& view) { return Is<InstantBattleRewardsView>(view); }),
              1);
}

// Instant wins switched off by the server: a VIP's win-all says so and wins nothing, as a tier's instant win
// does.
TEST_F(Events, AWinAllWithInstantWinsSwitchedOffSaysSoAndWinsNothing) {
    Server().Edit([](Sandbox::World& world) {
        world.Player().set_vip_expire_timestamp(world.DayEnd() + 86400);
        // The player has the pass, so the switch is the one thing that stands against the win. It
        // is a list in the player's record, which the client reads at the launch.
        world.Player().add_disabled_features(static_cast<uint64_t>(Gamedata::LockableFeature::InstantBattle));
    });
    StartAtHome();
    Tap("HomeView.DailyEventsButton");
    WaitForState<DailyEventGameState>();
    const uint64_t before = BattlesLeft(Sandbox::DAILY_HUNT_ID);
    Tap("DailyEventView.InstantWinAllButton");
    Settle();
    EXPECT_TRUE(Shows(Localize("FEATURE_LOCKED_GENERIC"))) << DescribeScreen();
    EXPECT_FALSE(View("InstantBattleRewardsView"));
    EXPECT_THAT(Server().Calls(), Not(Contains("instant_battle_all_daily_events")));
    EXPECT_EQ(BattlesLeft(Sandbox::DAILY_HUNT_ID), before);
    // The dialog has to be closed by its own button and leave the player on the day's events, as
    // it tells of a switch and leads nowhere.
    TapText("OK");
    WaitUntilGone("SystemDialogView");
    EXPECT_TRUE(IsIn<DailyEventGameState>());
}

// The win of them all is offered by the rule that the server wins by: from a player whom it grants one
// battle, each of its conditions set just short and just at. CI plays the costly tier's energy;
// `scripts/soak` plays every condition: GRANTED_OFFERS=all.
class WinAllOffers : public GrantedOffers, public testing::WithParamInterface<GrantedOffers::Condition> {};

TEST_P(WinAllOffers, AWinAllIsOfferedJustWhenTheServerGrantsIt) {
    // The same condition is played twice, first just short of what the server asks and then just
    // at it. An offer that depends on something else would come out the same both times, and one
    // of the two would fail.
    for (const bool met : {false, true}) {
        SCOPED_TRACE(met ? "met" : "just short");
        EXPECT_THAT(PlayTheWinAll(GetParam(), met), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Each, WinAllOffers,
                         testing::ValuesIn(GrantedOffers::Sampled(GrantedOffers::WinAllConditions(),
                                                                  "energy")),
                         [](const auto& info) { return info.param.Name; });

TEST_F(Events, WinAllOffersThePassToThoseWithoutIt) {
    StartAtHome();
    Tap("HomeView.DailyEventsButton");
    WaitForState<DailyEventGameState>();
    Tap("DailyEventView.InstantWinAllButton");
    // The same button, without the pass, leads to the store instead. The player in this test has
    // not been made a VIP, unlike in the tests above, and no win may be asked of the server.
    WaitForState<StoreGameState>();
    EXPECT_THAT(Server().Calls(), Not(Contains("instant_battle_all_daily_events")));
}

class EventChests : public Events {
protected:
    // One star is enough for a chest, as it asks for its tier to be won and not for all the stars.
    // Tier index 2 is the hunt's third and last, the one that its chest follows.
    EventChests() {
        // The daily hunt's last tier has been won, so its chest can be opened.
        Server().Edit([](Sandbox::World& world) {
            Serverproto::EventIdentifier last;
            last.set_event_content_id(Sandbox::DAILY_HUNT_ID);
            last.set_tier_index(2);
            Sandbox::ProgressAt(world, last).set_star_count(1);
        });
    }

    /// The hunt's tiers, scrolled to the chest after its last one.
    void OpenHuntChest() {
        StartAtHome();
        Tap("HomeView.DailyEventsButton");
        WaitForState<DailyEventGameState>();
        Tap("DailyEventView.EventList/EventListItem[1]._enterButton");
        WaitForList<DailyEventView>(AEventView::EventListType::EventTiers);
        // Tiers 0 to 2 take the rows 0 to 2, and the chest comes after them at 3.
        View<DailyEventView>()->Fields().EventTierList->GoToIndex(3);
        Wait(0.3f);
    }

    std::string ChestButton() const {
        // Looks through the first four row objects for the one that shows a claimable chest, since
        // a scrolled list does not keep its objects in the order of the data. It must be asked
        // while the chest is still claimable: the tests that look at the row afterwards keep the
        // path that they got before the claim.
        for (int index = 0; index < 4; ++index) {
            const std::string row =
                "DailyEventView.EventTierList/EventTierListItem[" + std::to_string(index) + "]";
            if (IsShowing(row + "._chestClaimableRoot")) {
                return row + "._chestButtonSmall";
            }
        }
        return "DailyEventView.EventTierList/EventTierListItem[0]._chestButtonSmall";
    }
};

// A chest whose tier has not been won says so, and its Open is dimmed rather than offered; a tap on it shows
// what the chest holds and claims nothing. Once claimed, it offers Open no more.
TEST_F(Events, ALockedChestOffersNoOpeningAndATapShowsWhatItHolds) {
    constexpr int HUNT_ROW = 1;
    OpenDailyEvent(HUNT_ROW);
    View<DailyEventView>()->Fields().EventTierList->GoToIndex(3);
    Wait(0.3f);
    std::string row;
    // Finds the row by its locked root, the counterpart of what `ChestButton` looks for. The loop
    // stops at the first row found, and an empty path after it means that no locked chest was
    // shown.
    for (int index = 0; index < 4 && row.empty(); ++index) {
        const std::string path =
            "DailyEventView.EventTierList/EventTierListItem[" + std::to_string(index) + "]";
        if (IsShowing(path + "._chestLockedRoot")) {
            row = path;
        }
    }
    ASSERT_FALSE(row.empty()) << "no locked chest is shown. " << DescribeScreen();
    EXPECT_TRUE(Shows(Localize("EVENT_CHEST_LOCKED")));
    EXPECT_FALSE(IsInteractable(row + "._chestButtonSmall")) << "a locked chest offers Open";
    Server().ClearCalls();
    // The button is dimmed but still takes the tap, which must open the preview and not the chest.
    // The title names the hunt's chest, so the preview is known to be of the one tapped.
    Tap(row + "._chestButtonSmall");
    WaitForView("ItemRewardsPreviewView");
    EXPECT_EQ(Text("ItemRewardsPreviewView.TitleLabel"), Localize("EVENT_DAILY_HUNT_CHEST"));
    EXPECT_THAT(Server().Calls(), Not(Contains("claim_event_reward_chest")));
}

TEST_F(EventChests, AChestTappedTwiceWhileItsClaimIsAnsweredIsClaimedOnce) {
    OpenHuntChest();
    Server().ClearCalls();
    // The path is worked out before the first tap, as an argument, while the chest is still
    // claimable. The reveal that follows shows that the one claim was answered.
    TapTwiceWhileTheAnswerIsLate(ChestButton(), "claim_event_reward_chest");
    WaitForState<PackOpeningGameState>();
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), "claim_event_reward_chest"), 1);
}

TEST_F(EventChests, AClaimableChestIsOpenedInThePackReveal) {
    OpenHuntChest();
    EXPECT_TRUE(IsInteractable(ChestButton()));
    PhotographAtEveryShape("daily_chest");
    View<DailyEventView>()->Fields().EventTierList->GoToIndex(3);
    Wait(0.3f);
    Tap(ChestButton());
    EXPECT_THAT(Server().Calls(), Contains("claim_event_reward_chest"));
    WaitForState<PackOpeningGameState>();
    // Its Continue returns to the event, where the chest now reads as claimed.
    LeaveTheReveal();
    EXPECT_TRUE(IsIn<DailyEventGameState>());
    EXPECT_TRUE(Shows("Claimed"));
    Serverproto::EventIdentifier last;
    last.set_event_content_id(Sandbox::DAILY_HUNT_ID);
    last.set_tier_index(2);
    EXPECT_TRUE(Get<PlayerDomainController>()->GetEventProgress(last)->reward_chest_claimed());
}

TEST_F(EventChests, AChestWhoseClaimAnswerIsLostIsCountedAndNotOfferedAgainOnceTheRecordIsReadAgain) {
    OpenHuntChest();
    const std::string button = ChestButton();
    const auto reads = std::ranges::count(Server().Calls(), "player");
    // The server opens the chest, but its answer comes after the client has given up on it.
    Server().Inject("claim_event_reward_chest", Sandbox::Fault::Delay(TimeSpan::FromSeconds(9)));
    ExpectError("Failed to claim event reward chest with id");
    Tap(button);
    WaitUntil([&] { return std::ranges::count(Server().Calls(), "player") > reads; },
              "the record read again");
    WaitUntil([this] { return !IsShowing("LoadingScrimView"); }, "the record to be shown");
    Settle();
    EXPECT_TRUE(IsIn<DailyEventGameState>());
    Serverproto::EventIdentifier last;
    last.set_event_content_id(Sandbox::DAILY_HUNT_ID);
    last.set_tier_index(2);
    const auto progress = Get<PlayerDomainController>()->GetEventProgress(last);
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->reward_chest_claimed());
    // The row's path is the button's without its last part:
    // "DailyEventView.EventTierList/EventTierListItem[2]._chestButtonSmall" is cut at its last
    // dot. The search goes from the end because an earlier dot stands after the view's name. The
    // claimed and claimable roots are then looked up on that same row.
    const std::string row = button.substr(0, button.rfind('.'));
    EXPECT_TRUE(IsShowing(row + "._chestClaimedRoot"));
    EXPECT_FALSE(IsShowing(row + "._chestClaimableRoot")) << "what was claimed is not offered again";
    EXPECT_FALSE(IsInteractable(button)) << "a claimed chest offers Open";
    // A claimed chest is tapped once more. The count of calls below stays at the one whose answer
    // was lost, so the device itself holds the second claim back.
    Tap(button);
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), "claim_event_reward_chest"), 1);
    for (const uint64_t itemId : {Sample::GOLD, Sample::GEMS}) {
        int64_t held = 0;
        Server().Edit([&](Sandbox::World& world) { held = Sandbox::CountOf(world, itemId); });
        EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(itemId), held) << "item " << itemId;
    }
}

TEST_F(EventChests, AChestThatCannotBeClaimedStaysClaimable) {
    OpenHuntChest();
    Server().Inject("claim_event_reward_chest", Sandbox::Fault::Fail(Serverproto::BadRequest));
    ExpectError("Failed to claim event reward chest with id");
    const std::string button = ChestButton();
    const int64_t gems = Get<PlayerDomainController>()->GetItemCount(2);
    Tap(button);
    Wait(0.5f);
    EXPECT_TRUE(IsIn<DailyEventGameState>());
    // The claimable button must still be there, on the event's own screen and not in a reveal, so
    // that the player can try again. The gems, unchanged, show that nothing was paid out for the
    // refused claim.
    EXPECT_TRUE(IsShowing(button));
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(2), gems);
}

}  // namespace

}  // namespace Taviolo

// The badges of the events, the raids and the arena: an event's battles left to play, a raid's tier that the
// club can pay to start, an arena's chests waiting once its run has ended, and a hero of the arena that the
// player's stamina can refresh. Each is made to wait through the sandbox, found counted on every badge that
// shows it, home's and the screen's alike, and counted no longer once it is taken.

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "battle/squad/squad_select_game_state.h"
#include "engine/ui/button.h"
#include "engine/ui/selectable.h"
#include "events/arena/celebration/lta_celebrate_event_game_state.h"
#include "events/arena/celebration/lta_celebrate_event_view.h"
#include "events/arena/squad/lta_squad_select_unit_slot.h"
#include "events/arena/squad/lta_squad_select_view.h"
#include "events/screen/daily_event_game_state.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/event_list_item.h"
#include "events/screen/event_view.h"
#include "events/screen/scheduled_event_game_state.h"
#include "framework/badges/badge.h"
#include "framework/badges/badging_controller.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/world.h"
#include "sandbox/events/event_content.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "support/badge_counts.h"

namespace Taviolo {
namespace {

using testing::Contains;

constexpr int EVENTS_LEVEL = 9;
constexpr int RAIDS_LEVEL = 12;
/// Above the arenas' unlock.
constexpr int ARENAS_LEVEL = 15;
constexpr uint64_t ARENA_STAMINA_ID = 22;
/// What the first paid refresh of a hero of the arena costs in its stamina.
constexpr int64_t FIRST_REFRESH_PRICE = 10;
/// A hero of the player's that has fought its free battles of the arena's run, and rests.
constexpr uint64_t RESTING_HERO = 1001;
constexpr int64_t DAY_S = 24 * 60 * 60;
/// The sample raid's tiers: the sapling for a ticket, the elder for two and the ancient, locked, for three.
constexpr int RAID_TIERS = 3;
/// The battles that the ember trial is left with.
constexpr uint64_t TRIAL_BATTLES = 2;

class EventBadges : public BadgeCounts {
protected:
    static Serverproto::EventIdentifier TrialsFirstTier() {
        Serverproto::EventIdentifier id;
        id.set_event_content_id(Sandbox::EMBER_TRIAL_ID);
        id.set_tier_index(0);
        return id;
    }

    /// The player in a club of that role, whose pool holds that many raid tickets.
    void JoinAClubWithTickets(Serverproto::ClubRole role, int64_t tickets) {
        JoinLanternKeepers(role);
        Server().Edit(
            [tickets](Sandbox::World& world) { world.Number(Sandbox::CLUB_RAID_TICKETS) = tickets; });
    }

    /// From the raid's summary, its tiers, whose statuses have come.
    void OpenTheRaidsTiers() {
        Tap("RaidDetailsSummaryView.StartRaidButton");
        WaitForView("RaidTierSelectView");
        WaitUntil([this] { return IsShowing(TierCard(0) + "._nameLabel"); }, "the tiers");
        Settle();
    }

    static std::string TierCard(int index) {
        return "RaidTierSelectView.TierScrollRect/RaidTierSelectListItem[" + std::to_string(index) + "]";
    }

    /// The count of the badge at `path`, shown or not.
    int BadgeAt(std::string_view path) { return Cast<Badge>(Find(path))->Count(); }

    /// The counts of the start buttons' badges of the raid's tiers, in their order, shown or not.
    std::vector<int> TierBadges() {
        std::vector<int> counts;
        for (int index = 0; index < RAID_TIERS; ++index) {
            counts.push_back(BadgeAt(TierCard(index) + "._enterBattleButtonBadge"));
        }
        return counts;
    }

    static std::string ArenasKey(const std::string& what) {
        return "lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + "." + what;
    }

    /// The sample arena's run has ended, for a player who fought in it: a chest waits for each board that the
    /// player placed on.
    void EndTheArenasRun() {
        Server().Edit([](Sandbox::World& world) {
            world.Number("events.schedule_start") = static_cast<int64_t>(world.Now()) -
                                                    static_cast<int64_t>(Sandbox::TIDE_DELAY_S) - 3 * DAY_S -
                                                    3600;
            world.Number(ArenasKey("joined")) = 1;
        });
    }

    /// The sample arena an hour into its run, joined by the player, whose hero `RESTING_HERO` has fought its
    /// free battles and rests for `restS` more, by default two hours; the player holds that much of the
    /// arena's stamina.
    void RestAHeroOfTheArena(int64_t stamina, int64_t restS = 2 * 60 * 60) {
        Server().Edit([restS](Sandbox::World& world) {
            world.Number("events.schedule_start") =
                static_cast<int64_t>(world.Now()) - static_cast<int64_t>(Sandbox::TIDE_DELAY_S) - 3600;
            world.Number(ArenasKey("joined")) = 1;
            const std::string hero = ArenasKey(std::to_string(RESTING_HERO) + ".");
            world.Number(hero + "battled") = 3;
            world.Number(hero + "cooldown") = static_cast<int64_t>(world.Now()) + restS;
        });
        Give(ARENA_STAMINA_ID, stamina);
    }

    /// The slot of the arena's squad that shows the resting hero.
    Ref<LtaSquadSelectUnitSlot> RestingHerosSlot() {
        WaitForView("LtaSquadSelectView");
        for (const auto& slot : View<LtaSquadSelectView>()->UnitSlots()) {
            if (slot->UnitId() == RESTING_HERO) {
                return Cast<LtaSquadSelectUnitSlot>(slot);
            }
        }
        throw std::runtime_error("the arena's squad shows no resting hero: " + DescribeScreen());
    }

    /// The count of the badge of the open group's row of an entry, brought into view.
    int EntrysBadge(uint64_t contentId) {
        const std::vector<uint64_t> order = EntryOrder();
        const auto found = std::ranges::find(order, contentId);
        if (found == order.end()) {
            ADD_FAILURE() << "the group lists no entry " << contentId;
            return -1;
        }
        const int index = static_cast<int>(found - order.begin());
        View<ScheduledEventView>()->Fields().EventList->GoToIndex(index);
        Settle();
        for (const auto& row : FindAll<EventListItem>("ScheduledEventView.EventList")) {
            if (row->IsVisible() && row->ListItemDataIndex() == index) {
                return Counted(Ref<Component>(row));
            }
        }
        ADD_FAILURE() << "the entry's row is not in view";
        return -1;
    }
};

// An event with battles left to play: its row among the festival's events counts them, and the festival's row
// on the schedule and home's events button count the event, once; once its battles are fought, at once from
// its first tier, none of them does.
TEST_F(EventBadges, AnEventsBattlesLeftToPlayAreCountedUntilTheyAreFought) {
    SetLevel(EVENTS_LEVEL);
    Server().Edit([](Sandbox::World& world) {
        world.Number("events.activated." + std::to_string(Sandbox::EMBER_GROUP_ID)) = 1;
        Sandbox::ProgressAt(world, TrialsFirstTier()).set_star_count(3);
        Sandbox::StatusOf(world, *Sandbox::FindEvent(world, Sandbox::EMBER_TRIAL_ID))
            .set_battles_remaining(TRIAL_BATTLES);
    });
    StartAtHome();
    const int atHome = Counted("HomeView.ScheduledEventsButton");
    OpenTheSchedule();
    ExpectEveryBadgeCounted("the schedule");
    const int onTheGroup = Counted(ScheduledRowOf(Sandbox::EMBER_GROUP_ID));
    EXPECT_GT(onTheGroup, 0);
    OpenTheScheduledGroup(Sandbox::EMBER_GROUP_ID);
    ExpectEveryBadgeCounted("the festival's events");
    EXPECT_EQ(EntrysBadge(Sandbox::EMBER_TRIAL_ID), static_cast<int>(TRIAL_BATTLES));

    TapEntry(Sandbox::EMBER_TRIAL_ID);
    WaitUntil(
        [this] {
            const Ref<ScheduledEventView> schedule = View<ScheduledEventView>();
            return schedule && schedule->ShownList() == AEventView::EventListType::EventTiers;
        },
        "the trial's tiers");
    View<ScheduledEventView>()->Fields().EventTierList->GoToIndex(0);
    Settle();
    Tap("ScheduledEventView.EventTierList/EventTierListItem[0]._instantBattleButton");
    WaitForView("InstantBattleView");
    Tap("InstantBattleView.AttemptsButtonContainer.MaxUse");
    WaitUntil([this] { return IsShowing("InstantBattleView.RewardScrollRoot"); }, "the rewards");
    Settle();
    ASSERT_THAT(Server().Calls(), Contains("instant_battle_event"));
    ASSERT_EQ(Get<PlayerDomainController>()->GetEventStatus(Sandbox::EMBER_TRIAL_ID)->battles_remaining(),
              0u);
    PressBack();
    WaitUntilGone("InstantBattleView");
    PressBack();
    WaitUntil(
        [this] {
            const Ref<ScheduledEventView> schedule = View<ScheduledEventView>();
            return schedule && schedule->ShownList() == AEventView::EventListType::Events;
        },
        "the festival's events");
    Settle();
    EXPECT_EQ(EntrysBadge(Sandbox::EMBER_TRIAL_ID), 0);
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.ScheduledEventsButton"), atHome - 1);
    // The rewards of the table that ran out were shown once, on the first visit.
    Tap("HomeView.ScheduledEventsButton");
    WaitForState<ScheduledEventGameState>();
    Settle();
    EXPECT_EQ(Counted(ScheduledRowOf(Sandbox::EMBER_GROUP_ID)), onTheGroup - 1);
}

// The day's events are no scheduled events, and no badge counts their battles: their rows, which are the
// schedule's entries' rows, show no badge, and leave none for the badging controller to count, while their
// battles wait to be played.
TEST_F(EventBadges, TheDaysEventsRowsCarryNoBadge) {
    SetLevel(EVENTS_LEVEL);
    StartAtHome();
    Tap("HomeView.DailyEventsButton");
    WaitForState<DailyEventGameState>();
    WaitUntil([this] { return IsShowing("DailyEventView.EventList/EventListItem[0]._enterButton"); },
              "the day's events");
    Settle();
    ExpectEveryBadgeCounted("the day's events");
    const std::vector<Ref<EventListItem>> rows = FindAll<EventListItem>("DailyEventView.EventList");
    ASSERT_FALSE(rows.empty());
    ASSERT_GT(Get<PlayerDomainController>()->GetEventStatus(Sandbox::DAILY_DUEL_ID)->battles_remaining(), 0u);
    for (const Ref<EventListItem>& row : rows) {
        EXPECT_THAT(row->GetComponentsInChildren<Badge>(), testing::IsEmpty()) << "shown";
        for (const Ref<Badge>& badge : row->GetComponentsInChildren<Badge>(Search::IncludeInactive)) {
            EXPECT_FALSE(Get<ABadgingController>()->IsRegistered(badge));
        }
    }
}

// A raid not begun whose tiers the club's tickets pay for: for an officer, who may start one, the summary's
// start button counts it, and so does the start button of each tier open that the tickets pay for, a price
// paid exactly too; a member, who may not start one, is counted nothing.
TEST_F(EventBadges, ARaidsTiersThatTheClubCanPayForAreCountedForAnOfficer) {
    const struct {
        const char* Case;
        Serverproto::ClubRole Role;
        int64_t Tickets;
        std::vector<int> Tiers;
    } cases[] = {
        {"a leader with tickets for every tier", Serverproto::LEADER_ROLE, 5, {1, 1, 0}},
        {"a co-leader with the elder's price", Serverproto::CO_LEADER_ROLE, 2, {1, 1, 0}},
        {"a leader with the sapling's price", Serverproto::LEADER_ROLE, 1, {1, 0, 0}},
        {"a leader without tickets", Serverproto::LEADER_ROLE, 0, {0, 0, 0}},
        {"a member", Serverproto::MEMBER_ROLE, 5, {0, 0, 0}},
    };
    SetLevel(RAIDS_LEVEL);
    for (const auto& [name, role, tickets, tiers] : cases) {
        SCOPED_TRACE(name);
        JoinAClubWithTickets(role, tickets);
        StartAtHome();
        OpenTheRaid();
        ExpectEveryBadgeCounted("the raid's summary");
        const bool any = std::ranges::count(tiers, 1) > 0;
        EXPECT_EQ(Counted("RaidDetailsSummaryView.StartRaidButton"), any ? 1 : 0) << "shown";
        EXPECT_EQ(BadgeAt("RaidDetailsSummaryView.StartRaidBadge"), any ? 1 : 0);
        OpenTheRaidsTiers();
        ExpectEveryBadgeCounted("the raid's tiers");
        EXPECT_EQ(TierBadges(), tiers);
        Quit();
    }
}

// A leader starts the tier that the club's tickets pay for: the raid under way, neither its tiers' start
// buttons nor the summary's count it any longer.
TEST_F(EventBadges, ARaidsTierTheClubCanPayForIsCountedUntilTheRaidStarts) {
    SetLevel(RAIDS_LEVEL);
    JoinAClubWithTickets(Serverproto::LEADER_ROLE, 5);
    StartAtHome();
    OpenTheRaid();
    EXPECT_EQ(Counted("RaidDetailsSummaryView.StartRaidButton"), 1);
    OpenTheRaidsTiers();
    EXPECT_EQ(TierBadges(), (std::vector<int>{1, 1, 0}));
    Tap(TierCard(1) + "._enterBattleButton");
    WaitForView("DialogView");
    Tap("DialogView.CostButtonOne");
    WaitForText("Raid started!");
    ASSERT_EQ(Server().LastRequest<Serverproto::StartRaidRequest>("start_raid").tier_index(), 1);
    Settle();
    EXPECT_EQ(TierBadges(), (std::vector<int>{0, 0, 0})) << "the raid under way, with a ticket left";
    Tap("DialogView.ButtonOne");
    WaitForState<SquadSelectGameState>();
    Tap("HudView.HomeButton");
    WaitForHome();
    OpenTheRaid();
    ExpectEveryBadgeCounted("the summary of the raid under way");
    EXPECT_EQ(BadgeAt("RaidDetailsSummaryView.StartRaidBadge"), 0);
}

// A raid that opens only tomorrow cannot be started yet: its tiers offer no start, and neither its summary
// nor its tiers count one for an officer whose club could pay for it, nor for the raid that is open beside
// it.
TEST_F(EventBadges, ARaidNotYetOpenIsCountedForNoTier) {
    SetLevel(RAIDS_LEVEL);
    JoinAClubWithTickets(Serverproto::LEADER_ROLE, 5);
    Server().Edit([](Sandbox::World& world) {
        world.Number("raids.bramble_court") = 1;
        world.Number("raids.bramble.opens") = static_cast<int64_t>(world.Now()) + DAY_S;
    });
    StartAtHome();
    OpenTheRaid(1);
    ExpectEveryBadgeCounted("the summary of a raid to come");
    EXPECT_EQ(BadgeAt("RaidDetailsSummaryView.StartRaidBadge"), 0);
    OpenTheRaidsTiers();
    EXPECT_FALSE(Cast<Selectable>(Find(TierCard(0) + "._enterBattleButton"))->Interactable());
    EXPECT_EQ(BadgeAt(TierCard(0) + "._enterBattleButtonBadge"), 0);
    // The raid that is open counts its own tiers alone.
    Tap("HudView.HomeButton");
    WaitForHome();
    OpenTheRaid();
    EXPECT_EQ(BadgeAt("RaidDetailsSummaryView.StartRaidBadge"), 1);
    OpenTheRaidsTiers();
    EXPECT_EQ(TierBadges(), (std::vector<int>{1, 1, 0}));
}

// A start that the server refuses spends nothing: the summary and the tiers that the club's tickets pay for
// are still counted.
TEST_F(EventBadges, ARaidsTierWhoseStartIsRefusedIsStillCounted) {
    SetLevel(RAIDS_LEVEL);
    JoinAClubWithTickets(Serverproto::LEADER_ROLE, 5);
    StartAtHome();
    OpenTheRaid();
    OpenTheRaidsTiers();
    Server().Inject("start_raid", Sandbox::Fault::Fail(Serverproto::Error));
    Tap(TierCard(1) + "._enterBattleButton");
    WaitForView("DialogView");
    Tap("DialogView.CostButtonOne");
    Settle();
    AnswerTheAlerts();
    ASSERT_THAT(Server().Calls(), Contains("start_raid"));
    // The refusal told, the tiers lead back to the summary.
    WaitForView("RaidDetailsSummaryView");
    Settle();
    EXPECT_EQ(Counted("RaidDetailsSummaryView.StartRaidButton"), 1);
    OpenTheRaidsTiers();
    EXPECT_EQ(TierBadges(), (std::vector<int>{1, 1, 0}));
}

// The arena's run over, its chests wait for the player who fought in it: the arena's rows among the modes and
// on the schedule count them while one of them waits, and no longer once each has been opened.
TEST_F(EventBadges, AnArenasChestsAreCountedUntilEachIsOpened) {
    SetLevel(ARENAS_LEVEL);
    EndTheArenasRun();
    StartAtHome();
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(1, 1));
    EnterTheArena();
    ExpectEveryBadgeCounted("the arena's podium");
    const auto chests = [this] {
        std::vector<Ref<LtaPvpChestSlot>> shown;
        for (const auto& slot : View<LtaCelebrateEventView>()->PvpChestSlots()) {
            if (slot->GetSceneObject()->IsActiveInHierarchy()) {
                shown.push_back(slot);
            }
        }
        return shown;
    };
    const size_t waiting = chests().size();
    ASSERT_EQ(waiting, 2u) << "the world's board and the contest group's";
    for (size_t opened = 0; opened < waiting; ++opened) {
        if (opened == 1) {
            EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(1, 1)) << "a chest still waits";
            EnterTheArena();
        }
        Tap(chests().at(opened)->GetSceneObject()->GetComponentInChildren<Button>());
        WaitForState<PackOpeningGameState>();
        LeaveTheReveal();
        WaitForState<LtaCelebrateEventGameState>();
        Settle();
    }
    ASSERT_EQ(std::ranges::count(Server().Calls(), "claim_limited_time_arena_reward"), 2);
    PressBack();
    WaitForView("PvpModeView");
    Settle();
    EXPECT_EQ(ArenasBadge(FindAll<PvpModeListItem>("PvpModeView.PvpModeScrollRect").at(1)), 0)
        << "the modes, come back to";
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(0, 0));
}

/// The arena's stamina that the player holds while a hero of the arena rests.
class ArenaStaminaBadges : public EventBadges, public testing::WithParamInterface<int64_t> {};

// A hero of the arena that rests, and stamina enough for its refresh, a price paid exactly too: the arena's
// rows among the modes and on the schedule count it, once the arena itself has been looked at, and no longer
// once the hero has been refreshed from its slot. Less stamina than the price counts nothing.
TEST_P(ArenaStaminaBadges, AHeroThatTheStaminaCanRefreshIsCountedUntilItIsRefreshed) {
    const int counted = GetParam() >= FIRST_REFRESH_PRICE ? 1 : 0;
    SetLevel(ARENAS_LEVEL);
    RestAHeroOfTheArena(GetParam());
    StartAtHome();
    // The arena's run not yet looked at, besides.
    EXPECT_EQ(ArenasBadge(ArenasModeRow()), 1 + counted);
    Tap("HudView.HomeButton");
    WaitForHome();
    EnterTheArena();
    ExpectEveryBadgeCounted("the arena's squad");
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(counted, counted));
    if (counted == 0) {
        return;
    }
    EnterTheArena();
    Tap(RestingHerosSlot()->RefreshStaminaButton());
    Settle();
    ASSERT_EQ(
        Server().LastRequest<Serverproto::RefreshUnitsStaminaRequest>("refresh_units_stamina").unit_ids(0),
        RESTING_HERO);
    PressBack();
    WaitForView("PvpModeView");
    Settle();
    EXPECT_EQ(ArenasBadge(FindAll<PvpModeListItem>("PvpModeView.PvpModeScrollRect").at(1)), 0)
        << "the modes, come back to";
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(0, 0));
}

INSTANTIATE_TEST_SUITE_P(Held, ArenaStaminaBadges,
                         testing::Values(10 * FIRST_REFRESH_PRICE, 2 * FIRST_REFRESH_PRICE,
                                         FIRST_REFRESH_PRICE, FIRST_REFRESH_PRICE - 1),
                         [](const testing::TestParamInfo<int64_t>& info) {
                             return info.param > 2 * FIRST_REFRESH_PRICE
                                        ? std::string("EnoughForTwoRefreshes")
                                    : info.param > FIRST_REFRESH_PRICE  ? std::string("MoreThanThePrice")
                                    : info.param == FIRST_REFRESH_PRICE ? std::string("ThePrice")
                                                                        : std::string("LessThanThePrice");
                         });

// A hero whose rest is over fights again without a refresh: nothing is counted for it.
TEST_F(EventBadges, AnArenasHeroWhoseRestIsOverIsNotCounted) {
    SetLevel(ARENAS_LEVEL);
    RestAHeroOfTheArena(3 * FIRST_REFRESH_PRICE, -60);
    StartAtHome();
    EnterTheArena();
    EXPECT_FALSE(RestingHerosSlot()->RefreshStaminaButton()->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(0, 0));
}

// A refresh that the server refuses spends nothing: the hero is still counted.
TEST_F(EventBadges, AnArenasHeroWhoseRefreshIsRefusedIsStillCounted) {
    SetLevel(ARENAS_LEVEL);
    RestAHeroOfTheArena(3 * FIRST_REFRESH_PRICE);
    StartAtHome();
    EnterTheArena();
    Server().Inject("refresh_units_stamina", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("RefreshUnitsStaminaRequest rpc failed");
    Tap(RestingHerosSlot()->RefreshStaminaButton());
    Settle();
    AnswerTheAlerts();
    ASSERT_THAT(Server().Calls(), Contains("refresh_units_stamina"));
    EXPECT_EQ(ArenasBadgesFromHome(), std::make_pair(1, 1));
}

}  // namespace
}  // namespace Taviolo

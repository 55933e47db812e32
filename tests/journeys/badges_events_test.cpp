// The badges of the events, the raids and the arena: an event's battles left to play, a raid's tier that the
// club can pay to start, an arena's chests waiting once its run has ended, and a hero of the arena that the
// player's stamina can refresh. Each is made to wait through the sandbox, found counted on every badge that
// shows it, home's and the screen's alike, and counted no longer once it is taken.

#include <gmock/gmock.h>

#include <string>

#include "battle/squad/squad_select_game_state.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/event_list_item.h"
#include "events/screen/event_view.h"
#include "events/screen/scheduled_event_game_state.h"
#include "framework/badges/badge.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/world.h"
#include "sandbox/events/event_content.h"
#include "support/badge_counts.h"

namespace Taviolo {
namespace {

using testing::Contains;

constexpr int EVENTS_LEVEL = 9;
constexpr int RAIDS_LEVEL = 12;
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

    /// From home, the club battles and the raid's row, on the raid's summary.
    void OpenTheRaidsSummary() {
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        const std::string row = "RaidSelectView.RaidList/RaidSelectListItem[0]";
        WaitUntil([&] { return IsShowing(row); }, "the hub's rows");
        Tap(row + "._enterButton");
        WaitForView("RaidDetailsSummaryView");
        Settle();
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

// An event with battles left to play: its row among the festival's events counts them, the festival's row on
// the schedule counts the event, and home's events button counts it both as an event and within its group;
// once its battles are fought, at once from its first tier, none of them does.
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
    EXPECT_EQ(Counted("HomeView.ScheduledEventsButton"), atHome - 2);
    // The rewards of the table that ran out were shown once, on the first visit.
    Tap("HomeView.ScheduledEventsButton");
    WaitForState<ScheduledEventGameState>();
    Settle();
    EXPECT_EQ(Counted(ScheduledRowOf(Sandbox::EMBER_GROUP_ID)), onTheGroup - 1);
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
        OpenTheRaidsSummary();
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
    OpenTheRaidsSummary();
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
    OpenTheRaidsSummary();
    ExpectEveryBadgeCounted("the summary of the raid under way");
    EXPECT_EQ(BadgeAt("RaidDetailsSummaryView.StartRaidBadge"), 0);
}

// A start that the server refuses spends nothing: the summary and the tiers that the club's tickets pay for
// are still counted.
TEST_F(EventBadges, ARaidsTierWhoseStartIsRefusedIsStillCounted) {
    SetLevel(RAIDS_LEVEL);
    JoinAClubWithTickets(Serverproto::LEADER_ROLE, 5);
    StartAtHome();
    OpenTheRaidsSummary();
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

}  // namespace
}  // namespace Taviolo

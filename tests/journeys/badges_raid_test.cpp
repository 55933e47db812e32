// The badges of the club's raids and of an event's club milestones: a raid's milestones reached, the battles
// of the day left in a raid under way, a raid's chest waiting, and a club's rung of an event's milestones
// that the club's points reach. Each is made to wait through the sandbox, found counted on every badge
// that shows it, home's and the screen's alike, as many as wait, and counted no longer once it is taken.

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

#include "battle/squad/squad_select_game_state.h"
#include "engine/ui/button.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/model/event_domain_controller.h"
#include "events/raid/battle/raid_battle_game_state.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/scheduled_event_game_state.h"
#include "framework/badges/badge.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/world.h"
#include "sandbox/events/event_content.h"
#include "support/badge_counts.h"
#include "support/unknown_raid_kind.h"

namespace Taviolo {
namespace {

using testing::Contains;

constexpr int RAIDS_LEVEL = 12;
constexpr int EVENTS_LEVEL = 9;
/// The ember festival's club rungs that its sample club's points lie between.
constexpr int EMBER_CLUB_RUNGS = 3;
constexpr uint64_t EMBER_CLUB_SECOND_RUNG = 1000;
constexpr uint64_t EMBER_CLUB_THIRD_RUNG = 5000;

/// The rungs of the raids' milestones on each track, and the thresholds that the journeys' points lie
/// between: the player's marks reach the second personal rung and not the third, and the club's points
/// reach its first rung and not its second.
constexpr int PERSONAL_RUNGS = 3;
constexpr int CLUB_RUNGS = 2;
constexpr int64_t SECOND_RUNGS_MARKS = 450;
constexpr uint64_t CLUB_FIRST_RUNG = 2000;
constexpr uint64_t CLUB_SECOND_RUNG = 8000;
constexpr const char* SUMMARY = "RaidDetailsSummaryView";
constexpr const char* HUBS_FIRST_ROW = "RaidSelectView.RaidList/RaidSelectListItem[0]";

/// The raid's badges as a player finds them from home: home's club battles button, the raid's row of the hub,
/// and its summary's milestones button.
struct RaidCounts {
    int AtHome;
    int OnTheRow;
    int OnTheSummary;
};

bool operator==(const RaidCounts& one, const RaidCounts& other) {
    return one.AtHome == other.AtHome && one.OnTheRow == other.OnTheRow &&
           one.OnTheSummary == other.OnTheSummary;
}

void PrintTo(const RaidCounts& counts, std::ostream* out) {
    *out << "home " << counts.AtHome << ", row " << counts.OnTheRow << ", summary " << counts.OnTheSummary;
}

class RaidBadges : public BadgeCounts {
protected:
    /// The player's raid marks, which the raids' milestones count.
    void HoldRaidMarks(int64_t marks) {
        Server().Edit(
            [marks](Sandbox::World& world) { Sandbox::SetCount(world, Sandbox::RAID_MARKS_ID, marks); });
    }

    /// The server's mark of a rung of the raids' milestones claimed, on the personal track or the club's.
    static std::string ClaimedKey(bool club, int rungId) {
        return "events.milestone." + std::to_string(Sandbox::RAID_MILESTONES_ID) +
               (club ? ".club." : ".personal.") + std::to_string(rungId);
    }

    /// A rung of the raids' milestones claimed already.
    void ClaimedAlready(bool club, int rungId) {
        Server().Edit([club, rungId](Sandbox::World& world) { world.Number(ClaimedKey(club, rungId)) = 1; });
    }

    /// From home, the club battles' hub, once its rows stand.
    void OpenTheHub() {
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        WaitUntil([this] { return IsShowing(HUBS_FIRST_ROW); }, "the hub's rows");
        Settle();
    }

    /// Home's count of the club battles, then the raid's row and its summary's milestones button, reached by
    /// their taps; ends on the summary.
    RaidCounts CountsFromHome() {
        RaidCounts counts{};
        counts.AtHome = Counted("HomeView.ClubDungeonButton");
        OpenTheHub();
        ExpectEveryBadgeCounted("the club battles' hub");
        counts.OnTheRow = Counted(HUBS_FIRST_ROW);
        Tap(std::string(HUBS_FIRST_ROW) + "._enterButton");
        WaitForView(SUMMARY);
        Settle();
        ExpectEveryBadgeCounted("the raid's summary");
        counts.OnTheSummary = Counted("RaidDetailsSummaryView.MilestonesButton");
        return counts;
    }

    /// A raid of the club under way, its Elder tier started by the leader, with that many battles of the day
    /// left to the player; the club's mates have given enough for the first club rung of the raids'
    /// milestones, which is claimed, so that the raid's own badges count alone.
    void JoinTheRaidUnderWay(int64_t battlesLeft) {
        StartTheRaidsTier(1);
        ClaimedAlready(true, 1);
        Server().Edit([battlesLeft](Sandbox::World& world) {
            world.Record<Serverproto::RaidStatus>(Sandbox::THORNWOOD_RAID_STATUS)
                .set_remaining_attempts(battlesLeft);
        });
    }

    /// From the raid's summary, into its battle and out again by the battle's menu, back on the summary.
    void GiveUpABattle() {
        Tap("RaidDetailsSummaryView.BattleButton");
        WaitForState<SquadSelectGameState>();
        WaitForView("SquadSelectView");
        Tap("SquadSelectView.BattleButton");
        WaitUntil([this] { return IsIn<RaidBattleGameState>() && !View("BattleStateTransitionView"); },
                  "the battle");
        Tap("BattleAutoBattleView.MenuButton");
        Tap("BattleMenuView.QuitButton");
        Tap("DialogView.CancelButton");
        WaitForTheEnd();
        WaitForView("BattleDefeatView");
        Tap("BattleDefeatView.ContinueButton");
        WaitForView(SUMMARY);
        Settle();
    }

    /// Back from the summary to the hub, whose first row is the raid's.
    int RowFromTheSummary() {
        PressBack();
        WaitForView("RaidSelectView");
        WaitUntil([this] { return IsShowing(HUBS_FIRST_ROW); }, "the hub's rows");
        Settle();
        return Counted(HUBS_FIRST_ROW);
    }

    /// The count of the hub's row of the raid of that id.
    int RowOf(uint64_t raidId) {
        for (const Ref<Badge>& badge : FindAll<Badge>("RaidSelectView.RaidList")) {
            if (badge->ContextContentId() == raidId && badge->GetSceneObject()->IsActiveInHierarchy()) {
                return badge->Count();
            }
        }
        ADD_FAILURE() << "the hub shows no row of the raid " << raidId;
        return -1;
    }

    /// What home's club battles button and then the hub's rows of the two raids count.
    std::vector<int> HomeAndTheRows() {
        std::vector<int> counts{Counted("HomeView.ClubDungeonButton")};
        OpenTheHub();
        ExpectEveryBadgeCounted("the club battles' hub");
        counts.push_back(RowOf(Sandbox::THORNWOOD_RAID_ID));
        counts.push_back(RowOf(Sandbox::BRAMBLE_RAID_ID));
        Tap("HudView.HomeButton");
        WaitForHome();
        Settle();
        return counts;
    }

    /// A chest of the Thornwood's Elder tier waits for the player.
    void HoldAChest() {
        Server().Edit([](Sandbox::World& world) {
            Serverproto::PendingRaidReward& chest =
                *world.Record<Serverproto::GetPendingRewardsResponse>(Sandbox::RAIDS_PENDING_REWARDS)
                     .add_pending_rewards();
            chest.set_id("thornwood-chest");
            chest.set_raid_id(Sandbox::THORNWOOD_RAID_ID);
            chest.set_tier_index(1);
            chest.set_raid_title_key("RAID_THORNWOOD_NAME");
            chest.set_title_key("RAID_THORNWOOD_CHEST_TITLE");
            chest.set_reward_model("ui_raids/reward_chest_elder");
            chest.set_cinematic_environment("env_raid_thornwood_0/showcase");
            chest.set_cinematic_asset("battle_stage/SquadTriumph");
            chest.set_source(Serverproto::Raid);
        });
    }

    /// The claim buttons that show on the track of the open milestones' screen.
    std::vector<Ref<Button>> ClaimButtons(bool club) {
        std::vector<Ref<Button>> shown;
        const std::string list = club ? "EventMilestoneRewardView.ClubRewardsScrollRect"
                                      : "EventMilestoneRewardView.PersonalRewardsScrollRect";
        for (const auto& button : FindAll<Button>(list)) {
            if (button->GetSceneObject()->Name() == "_claimButton" &&
                button->GetSceneObject()->IsActiveInHierarchy()) {
                shown.push_back(button);
            }
        }
        return shown;
    }
};

// The raid's milestones that the player's marks and the club's points reach: home's club battles button, the
// raid's row of the hub, the summary's milestones button and the milestones' tabs count them, as many as
// wait, and each rung that waits shows its claim; a rung claimed before and one not yet reached count
// nothing. One claimed, each counts one fewer; the last claimed, none counts any. The other raid, which runs
// on the same table, has home count each rung once.
TEST_F(RaidBadges, ARaidsMilestonesReachedAreCountedUntilEachIsClaimed) {
    SetLevel(RAIDS_LEVEL);
    JoinLanternKeepers(Serverproto::MEMBER_ROLE);
    Server().Edit([](Sandbox::World& world) { world.Number(Sandbox::BRAMBLE_COURT_SCHEDULED) = 1; });
    // Every rung claimed: what home counts besides.
    for (int rung = 1; rung <= PERSONAL_RUNGS; ++rung) {
        ClaimedAlready(false, rung);
    }
    for (int rung = 1; rung <= CLUB_RUNGS; ++rung) {
        ClaimedAlready(true, rung);
    }
    HoldRaidMarks(SECOND_RUNGS_MARKS);
    StartAtHome();
    Settle();
    const int without = Counted("HomeView.ClubDungeonButton");
    Quit();

    // The first rung claimed already, the second reached, the third not; the club's first reached.
    Server().Edit([](Sandbox::World& world) {
        for (int rung = 2; rung <= PERSONAL_RUNGS; ++rung) {
            world.Forget(ClaimedKey(false, rung));
        }
        for (int rung = 1; rung <= CLUB_RUNGS; ++rung) {
            world.Forget(ClaimedKey(true, rung));
        }
    });
    StartAtHome();
    Settle();
    const auto standing =
        Get<EventDomainController>()->GetEventMilestoneRewardStatus(Sandbox::RAID_MILESTONES_ID);
    ASSERT_TRUE(standing) << "home hears of the raids' milestones";
    ASSERT_GE(standing->club_points(), CLUB_FIRST_RUNG);
    ASSERT_LT(standing->club_points(), CLUB_SECOND_RUNG);
    EXPECT_EQ(CountsFromHome(), (RaidCounts{without + 2, 2, 2}));
    PhotographAtEveryShape("badges_raid_milestones");

    Tap("RaidDetailsSummaryView.MilestonesButton");
    WaitForState<EventMilestoneRewardGameState>();
    Settle();
    ExpectEveryBadgeCounted("the raid's milestones");
    EXPECT_EQ(Counted("EventMilestoneRewardView.PersonalTabBadge"), 1);
    EXPECT_EQ(Counted("EventMilestoneRewardView.ClubTabBadge"), 1);
    PhotographAtEveryShape("badges_raid_milestones_tabs");
    const std::vector<Ref<Button>> personal = ClaimButtons(false);
    ASSERT_EQ(personal.size(), 1u) << "the second rung alone";
    Tap(personal.front());
    Settle();
    AnswerTheAlerts();
    ASSERT_EQ(Server()
                  .LastRequest<Serverproto::ClaimEventMilestoneRewardRequest>("claim_event_milestone_reward")
                  .reward_id(),
              2);
    EXPECT_EQ(Counted("EventMilestoneRewardView.PersonalTabBadge"), 0);
    EXPECT_EQ(Counted("EventMilestoneRewardView.ClubTabBadge"), 1);
    EXPECT_THAT(ClaimButtons(false), testing::IsEmpty());
    PressBack();
    WaitForView(SUMMARY);
    Settle();
    EXPECT_EQ(Counted("RaidDetailsSummaryView.MilestonesButton"), 1);
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(CountsFromHome(), (RaidCounts{without + 1, 1, 1}));

    // The club's rung, from its tab.
    Tap("RaidDetailsSummaryView.MilestonesButton");
    WaitForState<EventMilestoneRewardGameState>();
    Tap("EventMilestoneRewardView.TabGroup/Tab[1]");
    Settle();
    const std::vector<Ref<Button>> club = ClaimButtons(true);
    ASSERT_EQ(club.size(), 1u) << "the club's first rung alone";
    Tap(club.front());
    Settle();
    AnswerTheAlerts();
    ASSERT_TRUE(
        Server()
            .LastRequest<Serverproto::ClaimEventMilestoneRewardRequest>("claim_event_milestone_reward")
            .is_club_reward());
    EXPECT_EQ(Counted("EventMilestoneRewardView.ClubTabBadge"), 0);
    EXPECT_EQ(Counted("EventMilestoneRewardView.PersonalTabBadge"), 0);
    PressBack();
    WaitForView(SUMMARY);
    Settle();
    EXPECT_EQ(Counted("RaidDetailsSummaryView.MilestonesButton"), 0);
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(CountsFromHome(), (RaidCounts{without, 0, 0}));
}

// The battles of the day left to the player in a raid under way: the raid's row of the hub counts them, and
// each battle fought, or given up, counts one fewer, until none is left.
TEST_F(RaidBadges, ARaidsBattlesLeftAreCountedUntilTheyAreFought) {
    constexpr int64_t BATTLES_LEFT = 2;
    JoinTheRaidUnderWay(BATTLES_LEFT);
    StartAtHome();
    OpenTheHub();
    // The raid's attempt not yet looked at, besides.
    EXPECT_EQ(Counted(HUBS_FIRST_ROW), 1 + BATTLES_LEFT);
    Tap(std::string(HUBS_FIRST_ROW) + "._enterButton");
    WaitForView(SUMMARY);
    Settle();
    EXPECT_EQ(RowFromTheSummary(), BATTLES_LEFT);
    for (int64_t left = BATTLES_LEFT - 1; left >= 0; --left) {
        SCOPED_TRACE(left);
        Tap(std::string(HUBS_FIRST_ROW) + "._enterButton");
        WaitForView(SUMMARY);
        Settle();
        GiveUpABattle();
        EXPECT_EQ(RowFromTheSummary(), left);
    }
    ExpectEveryBadgeCounted("the hub with no battle left");
    EXPECT_EQ(std::ranges::count(Server().Calls(), "raid_battle_quit"), BATTLES_LEFT);
}

// A raid of a kind that the client does not know, as a newer server may schedule, is on no screen, so that
// home's club battles count nothing of it, which nothing could clear: here its attempt not yet looked at, as
// against the same raid of a known kind.
TEST_F(RaidBadges, ARaidOfAnUnknownKindIsNotCounted) {
    constexpr int UNKNOWN_KIND = 7;
    constexpr int64_t BATTLES_LEFT = 2;
    JoinTheRaidUnderWay(BATTLES_LEFT);
    StartAtHome();
    Settle();
    const int known = Counted("HomeView.ClubDungeonButton");
    ASSERT_GE(known, 1);
    Server().ChangeAnswers(GiveRaidTheKind(Sandbox::THORNWOOD_RAID_ID, UNKNOWN_KIND));
    Restart();
    Settle();
    EXPECT_EQ(Counted("HomeView.ClubDungeonButton"), known - 1);
    ExpectEveryBadgeCounted("home");
}

// A chest of the raid waiting for the player: home's club battles button and the raid's row of the hub count
// it, and the other raid's row does not. The summary hands it out; an opening that fails leaves it counted,
// and once it is opened none counts it.
TEST_F(RaidBadges, ARaidsChestIsCountedOnItsOwnRowUntilItIsOpened) {
    JoinTheRaidUnderWay(5);
    Server().Edit([](Sandbox::World& world) { world.Number(Sandbox::BRAMBLE_COURT_SCHEDULED) = 1; });
    StartAtHome();
    // The raid's attempt looked at, so that its row counts its battles alone.
    OpenTheRaid();
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    const std::vector<int> without = HomeAndTheRows();
    Quit();

    HoldAChest();
    StartAtHome();
    Settle();
    const std::vector<int> waiting{without[0] + 1, without[1] + 1, without[2]};
    EXPECT_EQ(HomeAndTheRows(), waiting);
    PhotographAtEveryShape("badges_raid_chest_at_home");
    const auto openTheChest = [this] {
        OpenTheHub();
        Tap(std::string(HUBS_FIRST_ROW) + "._enterButton");
        WaitForText("Raid complete: The Thornwood Warden");
        Tap("ShowCinematicView.SkipButton");
        WaitForView("RaidRewardsView");
        Tap("RaidRewardsView.ClaimButton");
    };
    Server().Inject("claim_pending_raid_reward", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("Error claiming the pending raid reward");
    openTheChest();
    WaitForText("The chest could not be opened. Please try again.");
    Tap("DialogView.ButtonOne");
    WaitForView("RaidSelectView");
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(HomeAndTheRows(), waiting) << "a chest that could not be opened";

    openTheChest();
    LeaveTheReveal();
    WaitForView(SUMMARY);
    ASSERT_EQ(std::ranges::count(Server().Calls(), "claim_pending_raid_reward"), 2);
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(HomeAndTheRows(), without);
}

/// The badges of an event's club milestones.
class ClubMilestoneBadges : public RaidBadges {
protected:
    /// The ember festival taken part in, and none of its points earned, so that its personal milestones
    /// wait for nothing.
    void JoinTheFestival() {
        SetLevel(EVENTS_LEVEL);
        Server().Edit([](Sandbox::World& world) {
            world.Number("events.activated." + std::to_string(Sandbox::EMBER_GROUP_ID)) = 1;
            Sandbox::SetCount(world, Sandbox::EMBER_POINTS_ID, 0);
        });
    }

    /// From home, the schedule, past the rewards of a table that ran out, which it shows the first time.
    void OpenTheScheduleOnce() {
        Tap("HomeView.ScheduledEventsButton");
        WaitForState<ScheduledEventGameState>();
        Settle();
        if (View("ResolvedEventMilestoneRewardsView")) {
            CloseTheResolvedRewards();
        }
    }

    /// The milestones' screen, from its button at `path`.
    void OpenTheMilestones(std::string_view path) {
        Tap(path);
        WaitForState<EventMilestoneRewardGameState>();
        Settle();
    }

    /// On the club's tab of the milestones, the claim of its first rung that waits, answered.
    void ClaimTheFirstClubRung() {
        const std::vector<Ref<Button>> claims = ClaimButtons(true);
        ASSERT_FALSE(claims.empty());
        const size_t before = std::ranges::count(Server().Calls(), "claim_event_milestone_reward");
        Tap(claims.front());
        Settle();
        AnswerTheAlerts();
        ASSERT_EQ(std::ranges::count(Server().Calls(), "claim_event_milestone_reward"), before + 1);
        ASSERT_TRUE(
            Server()
                .LastRequest<Serverproto::ClaimEventMilestoneRewardRequest>("claim_event_milestone_reward")
                .is_club_reward());
    }

    /// The festival's badges as a player finds them: home's events button, the festival's row on the
    /// schedule, and its milestones button among its events. Ends on the festival's events.
    std::vector<int> FestivalsBadges() {
        std::vector<int> counts{Counted("HomeView.ScheduledEventsButton")};
        OpenTheScheduleOnce();
        ExpectEveryBadgeCounted("the schedule");
        counts.push_back(Counted(Ref<Component>(ScheduledRowOf(Sandbox::EMBER_GROUP_ID))));
        OpenTheScheduledGroup(Sandbox::EMBER_GROUP_ID);
        ExpectEveryBadgeCounted("the festival's events");
        counts.push_back(Counted("ScheduledEventView.EventMilestoneRewardButton"));
        return counts;
    }
};

// The festival's club rungs that the club's points reach: home's events button, the festival's row on the
// schedule, its milestones button, its tower's milestones button and the milestones' club tab count them, as
// many as wait, each claimed takes one off every one of them, and the last claimed leaves none. A player in
// no club is counted none of them.
TEST_F(ClubMilestoneBadges, AnEventsClubMilestonesReachedAreCountedUntilEachIsClaimed) {
    JoinTheFestival();
    StartAtHome();
    Settle();
    const std::vector<int> outOfAClub = FestivalsBadges();
    EXPECT_EQ(outOfAClub.back(), 0) << "the festival's milestones button, in no club";
    OpenTheMilestones("ScheduledEventView.EventMilestoneRewardButton");
    EXPECT_EQ(Counted("EventMilestoneRewardView.ClubTabBadge"), 0) << "in no club";
    Quit();

    JoinLanternKeepers(Serverproto::MEMBER_ROLE);
    StartAtHome();
    Settle();
    const auto standing =
        Get<EventDomainController>()->GetEventMilestoneRewardStatus(Sandbox::EMBER_MILESTONES_ID);
    ASSERT_TRUE(standing);
    ASSERT_GE(standing->club_points(), EMBER_CLUB_SECOND_RUNG) << "the club's mates' points";
    ASSERT_LT(standing->club_points(), EMBER_CLUB_THIRD_RUNG);
    constexpr int WAITING = 2;
    EXPECT_EQ(FestivalsBadges(),
              (std::vector<int>{outOfAClub[0] + WAITING, outOfAClub[1] + WAITING, WAITING}));
    PhotographAtEveryShape("badges_event_club_milestones");
    OpenTheMilestones("ScheduledEventView.EventMilestoneRewardButton");
    ExpectEveryBadgeCounted("the festival's milestones");
    EXPECT_EQ(Counted("EventMilestoneRewardView.ClubTabBadge"), WAITING);
    EXPECT_EQ(Counted("EventMilestoneRewardView.PersonalTabBadge"), 0);
    Tap("EventMilestoneRewardView.TabGroup/Tab[1]");
    Settle();
    ASSERT_EQ(ClaimButtons(true).size(), static_cast<size_t>(WAITING));
    ClaimTheFirstClubRung();
    EXPECT_EQ(Counted("EventMilestoneRewardView.ClubTabBadge"), WAITING - 1);
    PressBack();
    WaitForState<ScheduledEventGameState>();
    Settle();
    EXPECT_EQ(Counted("ScheduledEventView.EventMilestoneRewardButton"), WAITING - 1);

    // The last, from the tower's map.
    TapEntry(Sandbox::EMBER_TOWER_ID);
    WaitForView("TowerView");
    Settle();
    ExpectEveryBadgeCounted("the festival's tower");
    EXPECT_EQ(Counted("TowerView.MilestoneRewardButton"), WAITING - 1);
    OpenTheMilestones("TowerView.MilestoneRewardButton");
    EXPECT_EQ(Counted("EventMilestoneRewardView.ClubTabBadge"), WAITING - 1);
    Tap("EventMilestoneRewardView.TabGroup/Tab[1]");
    Settle();
    ClaimTheFirstClubRung();
    EXPECT_EQ(Counted("EventMilestoneRewardView.ClubTabBadge"), 0);
    EXPECT_THAT(ClaimButtons(true), testing::IsEmpty());
    PressBack();
    WaitForView("TowerView");
    Settle();
    EXPECT_EQ(Counted("TowerView.MilestoneRewardButton"), 0);
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(FestivalsBadges(), outOfAClub);
}

// The expedition runs on the festival's milestones: its club rungs that the club's points reach are counted
// on home's club battles button, the board's milestones and the club tab, as many as wait, until each is
// claimed from the board.
TEST_F(ClubMilestoneBadges, AnExpeditionsClubMilestonesAreCountedUntilEachIsClaimed) {
    BecomeSeasonedPlayer();
    SetOutOnTheExpedition();
    const auto claimEveryClubRung = [this](bool claimed) {
        Server().Edit([claimed](Sandbox::World& world) {
            Sandbox::SetCount(world, Sandbox::EMBER_POINTS_ID, 0);
            for (int rung = 1; rung <= EMBER_CLUB_RUNGS; ++rung) {
                world.Number("events.milestone." + std::to_string(Sandbox::EMBER_MILESTONES_ID) + ".club." +
                             std::to_string(rung)) = claimed ? 1 : 0;
            }
        });
    };
    claimEveryClubRung(true);
    StartAtHome();
    Settle();
    const int without = Counted("HomeView.ClubDungeonButton");
    Quit();

    claimEveryClubRung(false);
    StartAtHome();
    Settle();
    constexpr int WAITING = 2;
    EXPECT_EQ(Counted("HomeView.ClubDungeonButton"), without + WAITING);
    OpenExpeditionBoard();
    ExpectEveryBadgeCounted("the expedition's board");
    EXPECT_EQ(Counted("ExpeditionBoardView.Milestones"), WAITING);
    for (int left = WAITING - 1; left >= 0; --left) {
        SCOPED_TRACE(left);
        OpenTheMilestones("ExpeditionBoardView.Milestones");
        EXPECT_EQ(Counted("EventMilestoneRewardView.ClubTabBadge"), left + 1);
        Tap("EventMilestoneRewardView.TabGroup/Tab[1]");
        Settle();
        ClaimTheFirstClubRung();
        EXPECT_EQ(Counted("EventMilestoneRewardView.ClubTabBadge"), left);
        PressBack();
        WaitForView("ExpeditionBoardView");
        Settle();
        EXPECT_EQ(Counted("ExpeditionBoardView.Milestones"), left);
    }
    Tap("HudView.HomeButton");
    WaitForHome();
    Settle();
    EXPECT_EQ(Counted("HomeView.ClubDungeonButton"), without);
}

}  // namespace
}  // namespace Taviolo

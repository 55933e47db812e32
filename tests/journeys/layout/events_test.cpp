// The states that the daily rewards, the activities, the season pass, the events' milestones and the
// limited-time arena show only in some play, each reached by taps from home with the sandbox serving what a
// live server would, and laid out at every shape.

#include <gmock/gmock.h>

#include <string>
#include <utility>

#include "events/arena/tabs/lta_units_rewards_tab_view.h"
#include "events/daily/tabs/daily_login_and_reward_tab_controller.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/model/event_domain_controller.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/event_view.h"
#include "framework/badges/badge.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/tabs/tab_group.h"
#include "framework/time/chronos.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/event_content.h"
#include "sandbox/server.h"
#include "sandbox/social/clubs.h"
#include "support/layout_fixture.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

/// The season's points, and a player past the level that opens the season pass.
constexpr uint64_t SEASON_POINTS = 41;
constexpr int SEASON_PASS_LEVEL = 8;
constexpr int64_t FOUR_LEVELS = 350;
/// Past the last level of the season's track.
constexpr int64_t PAST_THE_LAST_LEVEL = 1'000'000;
/// Well on, with every feature of these screens open.
constexpr int WELL_ON_LEVEL = 30;
/// Less gold than the sample arena asks for its entry.
constexpr int64_t SHORT_OF_THE_ARENAS_ENTRY = 100;
/// A later day of the calendar's month.
constexpr int LATER_DAY_SLOT = 20;
/// Past the schedule's unlock, short of the leaderboard challenges' and the arenas', which would show
/// themselves first.
constexpr int EVENTS_LEVEL = 9;
/// A celebration stands a second: its shape is judged in less.
constexpr float CELEBRATION_SETTLE_S = 0.1f;

class EventStatesLayout : public LayoutBelowTheTours {
public:
    /// The screens whose parts some state of the game shows, by their templates: a way of taps reaches each
    /// state, checked at every shape as it shows, in English and in `BELOW_THE_TOURS_LANGUAGE`.
    static WaysBelowTheTours<EventStatesLayout> Ways() {
        return {
            {"AchievementsView", &EventStatesLayout::ReachTheAchievementsAllClaimed},
            {"DailyActivityView", &EventStatesLayout::ReachTheDaysActivitiesMultipliedAndDone},
            {"DailyLoginView", &EventStatesLayout::ReachTheCalendarsNotices},
            {"DailyRewardView", &EventStatesLayout::ReachTheTracksCelebrations},
            {"EventMilestoneRewardView", &EventStatesLayout::ReachTheClubsMilestonesOutOfAClub},
            {"EventView", &EventStatesLayout::ReachTheTiersOfAnEventOutOfBattles},
            {"HomeBattleSelectionView", &EventStatesLayout::ReachTheBattleChoiceWhileAnArenaRuns},
            {"LtaJoinPopUpView", &EventStatesLayout::ReachTheArenasEntryShortOfItsCost},
            {"LtaPvpBattleResultsView", &EventStatesLayout::ReachTheArenasResultAfterItsEnd},
            {"LtaPvpLobbyView", &EventStatesLayout::ReachTheArenaWithItsBoardHidden},
            {"LtaUnitsSpellsCollectionView", &EventStatesLayout::ReachTheArenasUnitsAndSpells},
            {"PassportSeasonActivitiesView", &EventStatesLayout::ReachTheSeasonsActivities},
        };
    }

protected:
    /// The part shows, and the screen is judged at every shape.
    void CheckShowing(const std::string& part, float settleS = SETTLE_S) {
        ASSERT_TRUE(IsShowing(part)) << DescribeScreen();
        CheckEveryShape(SCREEN_HEIGHT, settleS);
    }

    /// The calendar before today's claim: a missed day behind another, a later day, and the information.
    void ReachTheCalendarsNotices() {
        StartWithTodaysLoginsOpen();
        Settle();
        ChooseTheLoginDay(1);
        CheckShowing("DailyLoginView.BuybackBlockedByPreviousDayLabel");
        ChooseTheLoginDay(LATER_DAY_SLOT);
        CheckShowing("DailyLoginView.AvailableInLabel");
        Tap("DailyLoginView.InfoButton");
        Settle();
        CheckShowing("DailyLoginView.InfoContainer");
    }

    /// The day's activities while the store's offer multiplies their rewards, and once every one of them
    /// and the day's energy gifts are taken.
    void ReachTheDaysActivitiesMultipliedAndDone() {
        SetLevel(WELL_ON_LEVEL);
        Server().Edit(&MultiplyQuestRewards);
        StartAtHome();
        OpenTheActivities();
        for (const std::string part : {"RewardMultiplierRoot", "RewardTitleMultiplierSticker"}) {
            EXPECT_TRUE(IsShowing("DailyActivityView." + part)) << part;
        }
        CheckShowing("DailyActivityView.RewardRightPanelMultiplierSticker");
        Server().Edit([](Sandbox::World& world) {
            TakeEveryEnergyGift(world);
            ClaimEveryActivityOf(
                world, {Serverproto::DAILY_PLAYER_ACTIVITY, Serverproto::DAILY_COMPLETE_ALL,
                        Serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY, Serverproto::DAILY_OPTIONAL_ACTIVITY,
                        Serverproto::TUTORIAL_PLAYER_ACTIVITY});
        });
        Restart();
        OpenTheActivities();
        CheckShowing("DailyActivityView.AllActivitesCompleteLabel");
        // The rewards' card hides with nothing to claim, and the sticker at its corner with it: once it stood
        // alone at the screen's side.
        EXPECT_FALSE(IsShowing("DailyActivityView.RewardsPanel"));
        EXPECT_FALSE(IsShowing("DailyActivityView.RewardRightPanelMultiplierSticker"));
        EXPECT_TRUE(IsShowing("DailyActivityView.RewardTitleMultiplierSticker"));
    }

    /// The achievements, every one of them claimed.
    void ReachTheAchievementsAllClaimed() {
        SetLevel(WELL_ON_LEVEL);
        Server().Edit([](Sandbox::World& world) {
            ClaimEveryActivityOf(world, {Serverproto::LIFETIME_PLAYER_ACTIVITY});
        });
        StartAtHome();
        OpenTheActivities(ActivitiesTab::Achievements);
        CheckShowing("AchievementsView.AllActivitesCompleteLabel");
    }

    /// The season's activities: a level's purchase asking to be confirmed, every activity of the weeks
    /// begun claimed, and the track's last level reached.
    void ReachTheSeasonsActivities() {
        SetLevel(SEASON_PASS_LEVEL);
        Give(SEASON_POINTS, FOUR_LEVELS);
        StartAtHome();
        OpenTheSeasonsActivities();
        Tap("PassportSeasonActivitiesView.BuyLevelButton");
        WaitForText(Localize("BUTTON_CONFIRM"));
        CheckEveryShape();
        Server().Edit([](Sandbox::World& world) {
            ClaimEveryActivityOf(
                world, {Serverproto::SEASONAL_PLAYER_ACTIVITY, Serverproto::SEASONAL_FREE_PLAYER_ACTIVITY});
        });
        Restart();
        OpenTheSeasonsActivities();
        CheckShowing("PassportSeasonActivitiesView.AllActivitesCompleteLabel");
        Give(SEASON_POINTS, PAST_THE_LAST_LEVEL);
        Restart();
        OpenTheSeasonsActivities();
        CheckShowing("PassportSeasonActivitiesView.MaxLevelContainer");
    }

    /// Home's battle choice while the sample arena runs, which it marks.
    void ReachTheBattleChoiceWhileAnArenaRuns() {
        SetLevel(WELL_ON_LEVEL);
        StartAtHome();
        Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + 60)));
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Settle();
        CheckShowing("HomeBattleSelectionView.LimitedTimeArenaActiveContainer");
    }

    /// The arena's entry asked of a player with less gold than it costs.
    void ReachTheArenasEntryShortOfItsCost() {
        SetLevel(WELL_ON_LEVEL);
        Server().Edit(
            [](Sandbox::World& world) { Sandbox::SetCount(world, Sample::GOLD, SHORT_OF_THE_ARENAS_ENTRY); });
        StartAtHome();
        OpenLimitedTimeArenaLobby();
        Settle();
        Tap(LTA_BATTLE_BUTTON);
        WaitForView("LtaJoinPopUpView");
        Settle();
        CheckShowing("LtaJoinPopUpView.NotEnoughCostContainer");
    }

    /// The arena's lobby in the last hours of its run, whose board it hides: it shows its rewards instead.
    void ReachTheArenaWithItsBoardHidden() {
        SetLevel(WELL_ON_LEVEL);
        Server().Edit(&BringTheArenaToItsHiddenBoard);
        StartAtHome();
        TapTheLimitedTimeArenaRow();
        WaitForView("LtaPvpLobbyView");
        Settle();
        CheckShowing("LtaPvpLobbyView.RewardsRoot");
    }

    /// The results of a battle of the arena fought as its run ends, which come after the end and say so.
    void ReachTheArenasResultAfterItsEnd() {
        Tap(OpenLimitedTimeArenaSquad());
        WaitUntil([this] { return IsFighting(); }, "the battle");
        ASSERT_TRUE(WaitForTurn()) << DescribeScreen();
        const auto arena = Get<EventDomainController>()->GetLtaDefinition(Sandbox::CINDER_ARENA_ID);
        ASSERT_TRUE(arena);
        Skip(Chronos::FromServerTimestampS(arena->end_time()) - Chronos::SyncedRealTimeUtc() +
             TimeSpan::FromMinutes(1));
        FightToTheEnd();
        WaitForView("LtaPvpBattleResultsView");
        Settle();
        CheckShowing("LtaPvpBattleResultsView.LtaHasEndedLabel");
    }

    /// Today's logins claimed by a VIP, and then each track's reward of the day, celebrated as it is claimed:
    /// the festival's path, then the explorer's grid. A celebration stands a second, so each day of three
    /// judges it at one shape.
    void ReachTheTracksCelebrations() {
        LeaveTodaysLoginsOpen();
        bool started = false;
        for (const auto& [width, shape] : ShapesOfAWindow(SCREEN_HEIGHT)) {
            SCOPED_TRACE(shape);
            Server().Edit(&MakeVip);
            if (started) {
                Restart();
            } else {
                StartAtHome();
                started = true;
            }
            WaitForView("DailyLoginView");
            Settle();
            Tap("DailyLoginView.ClaimDailyLoginButton");
            WaitUntil([this] { return IsShowing("DailyLoginView.ClaimDailyLoginBonusButton"); }, "the bonus");
            Tap("DailyLoginView.ClaimDailyLoginBonusButton");
            onlyShapes = {shape};
            for (const std::string track : {"DailyRewardView", "DailyRewardGridView"}) {
                SCOPED_TRACE(track);
                WaitForView(track);
                Settle();
                Tap(track + ".ClaimButton");
                const std::string celebration = track + ".CelebrationRoot";
                WaitUntil([&] { return IsShowing(celebration); }, "the celebration");
                CheckShowing(celebration, CELEBRATION_SETTLE_S);
                WaitUntilGone(track);
            }
            onlyShapes.clear();
            Skip(TimeSpan::FromDays(1));
        }
    }

    /// A group's milestones on their club's tab, for a player in no club, who is asked to join one.
    void ReachTheClubsMilestonesOutOfAClub() {
        SetLevel(EVENTS_LEVEL);
        OpenTheEmberGroup();
        Tap("ScheduledEventView.EventMilestoneRewardButton");
        WaitForState<EventMilestoneRewardGameState>();
        WaitForView("EventMilestoneRewardView");
        Settle();
        Tap("EventMilestoneRewardView.TabGroup/Tab[1]");
        Settle();
        EXPECT_TRUE(IsShowing("EventMilestoneRewardView.ClubRewardsRoot"));
        CheckShowing("EventMilestoneRewardView.JoinClubRoot");
    }

    /// The tiers of an event whose battles have run out, for a player in a club: its button asks the club for
    /// battles, and once asked it says so over how long the request stands.
    void ReachTheTiersOfAnEventOutOfBattles() {
        SetLevel(EVENTS_LEVEL);
        Server().Edit([](Sandbox::World& world) {
            Sandbox::JoinFirstSampleClub(world);
            Sandbox::StatusOf(world, *Sandbox::FindEvent(world, Sandbox::EMBER_TRIAL_ID))
                .set_battles_remaining(0);
        });
        OpenTheEmberGroup();
        TapEntry(Sandbox::EMBER_TRIAL_ID);
        WaitUntil(
            [this] {
                const Ref<ScheduledEventView> schedule = View<ScheduledEventView>();
                return schedule && schedule->ShownList() == AEventView::EventListType::EventTiers;
            },
            "the event's tiers");
        Settle();
        const std::string help = "ScheduledEventView.ClubSupportRequestButton";
        CheckShowing(help);
        Tap(help + "._requestButton");
        WaitUntil([&] { return IsShowing(help + "._countdown"); }, "the request's countdown");
        EXPECT_THAT(Server().Calls(), testing::Contains("request_club_support"));
        CheckShowing(help);
    }

    /// The heroes of a run of the arena that names the squads it takes, over the line that says which; and
    /// the arena's spells, on the second tab of its units.
    void ReachTheArenasUnitsAndSpells() {
        // At a desktop's windows too, where one row holds every unit and every spell.
        AlsoAtDesktopShapes();
        SetLevel(WELL_ON_LEVEL);
        Server().Edit([](Sandbox::World& world) { world.Number(Sandbox::CINDER_ARENA_RESTRICTED) = 1; });
        StartAtHome();
        OpenLimitedTimeArenaLobby();
        Settle();
        Tap("LtaPvpLobbyView.UnitsButton");
        WaitForView("LtaUnitsSpellsCollectionView");
        Settle();
        CheckShowing("LtaUnitsSpellsCollectionView.RequirementLabel");
        EXPECT_THAT(Text("LtaUnitsSpellsCollectionView.RequirementLabel"),
                    testing::HasSubstr(Format(Localize("LTA_LEVEL_N"), 10)));
        const Ref<LtaUnitsRewardsTabView> tabs = View<LtaUnitsRewardsTabView>();
        ASSERT_TRUE(tabs && tabs->Fields().UnitsTabGroup->GetTab(1)) << DescribeScreen();
        Tap(tabs->Fields().UnitsTabGroup->GetTab(1)->GetButton());
        Settle();
        CheckShowing("LtaUnitsSpellsCollectionView.SpellListCanvas");
        EXPECT_FALSE(IsShowing("LtaUnitsSpellsCollectionView.RequirementLabel"))
            << "the spells ask for nothing";
    }
};

LAYOUT_CASE_BELOW_THE_TOURS(EventStatesLayout, AStateThatAScreenShowsInSomePlayLooksFinishedAtEveryShape);

// The words of a screen whose content the server refused, in English and in the long language: the events
// screen's, and the daily login popup's where its calendar would stand.
TEST_F(Layout, AScreenWhoseContentWasRefusedSaysSoAtEveryShape) {
    struct Case {
        const char* Rpc;
        const char* Open;
        const char* Label;
        const char* Key;
    };
    AllowErrors();
    for (const Case& refused :
         {Case{"get_scheduled_events", "HomeView.ScheduledEventsButton", "ScheduledEventView.NoEventsLabel",
               "EVENT_LOAD_FAILED"},
          Case{"get_daily_login", nullptr, "DailyLoginAndRewardTabView.PageUnavailableLabel",
               "DAILY_LOGIN_PAGE_UNAVAILABLE"}}) {
        for (const GameLanguage language : {GameLanguage::English, BELOW_THE_TOURS_LANGUAGE}) {
            SCOPED_TRACE(Format("{0} in {1}", refused.Rpc, static_cast<int>(language)));
            SetLevel(EVENTS_LEVEL);
            StartAtHome();
            if (language != GameLanguage::English) {
                ChooseLanguage(language);
            }
            Server().Inject(refused.Rpc, Sandbox::Fault::Fail(Serverproto::BadRequest));
            if (refused.Open != nullptr) {
                Tap(refused.Open);
            } else {
                OpenPopup<DailyLoginAndRewardTabController>(
                    DailyLoginAndRewardTabController::Context::OfPlayer(
                        &Get<PlayerDomainController>()->Record(), 0, false));
            }
            WaitUntil([&] { return IsShowing(refused.Label); }, "the notice");
            EXPECT_EQ(Text(refused.Label), Localize(refused.Key));
            CheckEveryShape();
            Quit();
        }
    }
    ExpectNoFindings();
}

/// The schedule with the sample arena at one phase of its run, a player past the arenas' unlock.
class ScheduleRowsLayout : public Layout {
protected:
    static constexpr int ARENAS_LEVEL = 15;
    static constexpr int64_t DAY_S = 24 * 60 * 60;

    static std::string ArenasKey(const std::string& what) {
        return "lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + "." + what;
    }

    /// Every row of the schedule, each brought into view in turn: each of its badges stands over the
    /// top-right corner of its card, where it tells of the row whatever the row shows. Gives how many of the
    /// rows' badges tell what waits in an arena, and how many of those show a count.
    std::pair<int, int> ExpectEveryRowsBadgeOnItsCardsCorner(const std::string& shape) {
        const auto list = View<ScheduledEventView>()->Fields().EventGroupList;
        int arenas = 0;
        int shown = 0;
        for (int index = 0; index < list->DataCount(); ++index) {
            list->GoToIndex(index);
            Settle();
            for (const auto& row : FindAll<EventGroupListItem>("ScheduledEventView.EventGroupList")) {
                if (!row->IsVisible() || row->ListItemDataIndex() != index) {
                    continue;
                }
                for (const Ref<Badge>& badge : row->GetComponentsInChildren<Badge>()) {
                    const Rect corner = OnScreen(Ref<Component>(row));
                    const Rect mark = OnScreen(Ref<Component>(badge));
                    const std::string where = Format("{0}: row {1}", shape, index);
                    EXPECT_NEAR(mark.Center().x, corner.XMax(), mark.width) << where;
                    EXPECT_NEAR(mark.Center().y, corner.YMax(), mark.height) << where;
                    if (badge->HasSource(BadgingSource2::LtaFirstSeenPreview)) {
                        ++arenas;
                        shown += badge->Count() > 0 ? 1 : 0;
                    }
                }
            }
        }
        return {arenas, shown};
    }
};

// The badge of an arena's row tells all that waits in the arena: through its run, while its chests wait
// once the run is over, and once they are opened, it stands on the corner of the row's card as the other
// rows' badges do, at every shape, and not on a part that the row hides in another phase.
TEST_F(ScheduleRowsLayout, EachRowsBadgeStandsOnItsCardsCornerInEveryPhaseOfAnArena) {
    const struct {
        const char* Phase;
        int64_t SinceTheRun;
        bool Joined, Opened;
        int Shown;
    } phases[] = {
        {"the arena's run under way, not yet looked at", 3600, false, false, 1},
        {"the run over, its chests waiting", 3 * DAY_S + 3600, true, false, 1},
        {"the run over, its chests opened", 3 * DAY_S + 3600, true, true, 0},
    };
    SetLevel(ARENAS_LEVEL);
    for (const auto& [phase, sinceTheRun, joined, opened, shown] : phases) {
        SCOPED_TRACE(phase);
        Server().Edit([sinceTheRun, joined, opened](Sandbox::World& world) {
            world.Number("events.schedule_start") =
                static_cast<int64_t>(world.Now()) - static_cast<int64_t>(Sandbox::TIDE_DELAY_S) - sinceTheRun;
            world.Number(ArenasKey("joined")) = joined ? 1 : 0;
            for (const char* chest : {"global", "club", "contest"}) {
                world.Number(ArenasKey("claimed.") + chest) = opened ? 1 : 0;
            }
        });
        StartAtTheSchedule();
        Settle();
        if (View("ResolvedEventMilestoneRewardsView")) {
            CloseTheResolvedRewards();
            Settle();
        }
        AtEveryShape([&](const std::string& shape) {
            Wait(SETTLE_S);
            EXPECT_EQ(ExpectEveryRowsBadgeOnItsCardsCorner(shape), std::make_pair(1, shown)) << shape;
        });
        Quit();
    }
}

}  // namespace
}  // namespace Taviolo

// Raids: the co-op hub, choosing and starting a tier for the club.

#include <algorithm>
#include <limits>
#include <set>

#include "battle/squad/squad_select_game_state.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/device/application.h"
#include "engine/ui/button.h"
#include "engine/ui/selectable.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/raid/aura/raid_details_aura_popup_controller.h"
#include "events/raid/details/raid_details_filter_list_item.h"
#include "events/raid/details/raid_details_game_state.h"
#include "events/raid/details/raid_details_units_view.h"
#include "events/raid/model/raid_actions.h"
#include "events/raid/model/raid_domain_controller.h"
#include "events/raid/select/raid_select_game_state.h"
#include "events/raid/tier_select/raid_tier_select_game_state.h"
#include "framework/localization/game_language.h"
#include "framework/localization/game_language_manager.h"
#include "framework/states/game_state_machine.h"
#include "home/profile/player_profile_game_state.h"
#include "home/screen/home_game_state.h"
#include "player/inventory/inventory_game_state.h"
#include "player/item_details/loot_table_info_popup_controller.h"
#include "player/model/player_domain_controller.h"
#include "pve/raid/important_effects/important_effects_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/event_content.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/leaderboards/club_leaderboard_view.h"
#include "social/club/model/club_domain_controller.h"
#include "social/hub/social_game_state.h"
#include "support/engine/ui_driver.h"
#include "support/english_left.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"
#include "support/slow_opening.h"
#include "support/unknown_raid_kind.h"
#include "units/details/unit_details_game_state.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"

namespace Taviolo {

namespace {

using testing::Contains;
using testing::Not;

constexpr int RAIDS_LEVEL = 12;
constexpr uint64_t LANTERN_CREST = 14101;
constexpr uint64_t GOLD_ID = 1;
constexpr const char* VIEW = "RaidTierSelectView";
constexpr const char* SUMMARY = "RaidDetailsSummaryView";

constexpr const char* HUB = "RaidSelectView";
/// How late every answer comes on the slow network of the hub's openings.
constexpr float LATE_S = 2.5f;

std::string Row(int index) {
    return Format("RaidSelectView.RaidList/RaidSelectListItem[{0}]", index);
}

std::string Card(int index) {
    return Format("RaidTierSelectView.TierScrollRect/RaidTierSelectListItem[{0}]", index);
}

class Raids : public SlowOpenings {
protected:
    Raids() { SetLevel(RAIDS_LEVEL); }

    Rect Bounds(std::string_view path) const {
        return Cast<RectTransform>(Find(path)->GetTransform())->ScreenBounds();
    }

    /// The player in a club with that role, holding raid tickets.
    void JoinClub(Serverproto::ClubRole role, int64_t tickets = 5) {
        Server().Edit([role, tickets](Sandbox::World& world) {
            world.Player().set_club_id("sandbox-club-1");
            world.Player().set_club_name("Lantern Keepers");
            world.Player().set_club_avatar_id(LANTERN_CREST);
            world.Player().set_club_role(role);
            world.Number(Sandbox::CLUB_RAID_TICKETS) = tickets;
        });
    }

    /// The sample raid, as the schedule lists it.
    Message<Serverproto::RaidDefinition> Thornwood() {
        auto schedule = NewMessage<Serverproto::GetScheduledRaidsResponse>();
        Server().Edit([&schedule](Sandbox::World& world) {
            Sandbox::Answer(world, "get_scheduled_raids", Serverproto::GetScheduledRaidsRequest(), *schedule);
        });
        return Share(schedule->raids(0));
    }

    void OpenTierSelect() {
        StartAtHome();
        Enter<RaidTierSelectGameState>(New<RaidTierSelectGameState::TransitionContext>(Thornwood(), nullptr));
        WaitForView(VIEW);
    }

    /// The summary of the sample raid, entered from wherever the player is.
    void EnterDetails() {
        Enter<RaidDetailsGameState>(New<RaidDetailsGameState::RaidDetailsTransitionContext>(
            Thornwood(), RaidDetailsGameState::Tabs::Summary));
        WaitForView(SUMMARY);
    }

    void OpenDetails() {
        StartAtHome();
        EnterDetails();
    }

    /// A member who reached rungs of the raids' milestones and claimed none comes back after the run has
    /// ended, and the app starts again. Gives the gems held before.
    int64_t OutliveTheMilestonesRun() {
        JoinClub(Serverproto::MEMBER_ROLE);
        Server().Edit([](Sandbox::World& world) {
            Serverproto::GetEventMilestoneRewardsRequest request;
            request.set_reward_table_id(Sandbox::RAID_MILESTONES_ID);
            Serverproto::GetEventMilestoneRewardsResponse table;
            Sandbox::Answer(world, "get_event_milestone_rewards", request, table);
            Sandbox::SetCount(world, Sandbox::RAID_MARKS_ID, 450);
        });
        StartAtHome();
        const int64_t gems = Get<PlayerDomainController>()->GetItemCount(Sample::GEMS);
        Skip(TimeSpan::FromDays(8));
        Restart();
        return gems;
    }

    /// The units tab of the sample raid's details, from wherever the player is.
    void EnterUnitsTab() {
        EnterDetails();
        TapText("Units");
        WaitForView("RaidDetailsUnitsView");
    }

    /// The hub opened by home's club battles button with every answer late, once its rows stand.
    HeldOpening OpenHubOnASlowNetwork() {
        StartAtHome();
        Settle();
        return OpenWithEveryAnswerHeld(
            LATE_S, [this] { Tap("HomeView.ClubDungeonButton"); },
            [this] { return IsShowing(Row(0)) || IsShowing("DialogView"); }, "the hub on a slow network");
    }

    /// The hub, by home's club battles button.
    void OpenHub() {
        StartAtHome();
        Tap("HomeView.ClubDungeonButton");
        WaitForView(HUB);
    }

    /// The hub's leaderboard, by its button, once its boards have come.
    void OpenHubLeaderboard() {
        OpenHub();
        Tap("RaidSelectView.LeaderboardButton");
        WaitForView("ClubLeaderboardView");
        Settle();
    }

    /// The raid tickets that the club holds on the server.
    int64_t ClubTickets() {
        int64_t tickets = 0;
        Server().Edit(
            [&tickets](Sandbox::World& world) { tickets = world.Number(Sandbox::CLUB_RAID_TICKETS); });
        return tickets;
    }

    /// The club's leader has started the Elder tier, and the player has fought in it.
    void StartElderTier() {
        Server().Edit([](Sandbox::World& world) {
            const Serverproto::ClubRole role = world.Player().club_role();
            world.Player().set_club_role(Serverproto::LEADER_ROLE);
            auto request = Serverproto::StartRaidRequest();
            request.set_raid_id(Sandbox::THORNWOOD_RAID_ID);
            request.set_tier_index(1);
            Serverproto::StartRaidResponse response;
            Sandbox::Answer(world, "start_raid", request, response);
            world.Player().set_club_role(role);
            world.Number(Sandbox::THORNWOOD_RAID_DEALT) = 12000;
        });
    }

    bool CanStart(int card) {
        return Cast<Selectable>(Find(Card(card) + "._enterBattleButton"))->Interactable();
    }

    /// The hub's leaderboard as it opens, with the board asked for and the tabs offered.
    void ExpectHubLeaderboard(uint64_t raidAsked, const std::vector<ClubLeaderboardType>& tabs) {
        OpenHubLeaderboard();
        const auto asked =
            Server().LastRequest<serverproto::GetRaidLeaderboardRequest>("get_raid_leaderboard");
        EXPECT_EQ(asked.raid_id(), raidAsked);
        EXPECT_FALSE(asked.regional());
        const auto view = View<ClubLeaderboardView>();
        EXPECT_EQ(Lists::Transform(view->Tabs(), [](const auto& tab) { return tab.LeaderboardType; }), tabs);
        EXPECT_EQ(view->SelectedTabIndex(), 0);
        EXPECT_TRUE(IsShowing("ClubLeaderboardView.TabRow"));
        EXPECT_TRUE(IsShowing("ClubLeaderboardView.MyClubButton"));
        // The board on show is not asked for again: its tab takes no tap and stands lit, not greyed.
        const auto tab =
            Cast<Selectable>(Find("ClubLeaderboardView.TabList/ClubLeaderboardTabListItem[0]._button"));
        EXPECT_FALSE(tab->IsInteractable());
        EXPECT_EQ(tab->Colors().DisabledColor, Color::White());
    }
};

TEST_F(Raids, HomesClubBattlesButtonOpensTheHubAndARaidRowItsDetails) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartElderTier();
    OpenHub();
    WaitUntil([this] { return IsShowing(Row(1)); }, "the hub's rows");
    EXPECT_THAT(Server().Calls(), Contains("get_raid_status"));
    EXPECT_THAT(Server().Calls(), Contains("get_club_raid_leaderboard_rank"));
    EXPECT_THAT(Server().Calls(), Contains("get_pending_raid_rewards"));
    EXPECT_THAT(Server().Calls(), Not(Contains("get_scheduled_raids")));
    EXPECT_EQ(Text(Row(0) + "._title"), "The Thornwood Warden");
    EXPECT_EQ(Text(Row(0) + "._tierLabelLeft"), "Elder");
    EXPECT_TRUE(IsShowing(Row(0) + "._healthBarWidget"));
    EXPECT_FALSE(IsShowing(Row(0) + "._earnGearLabel")) << "A club member is never asked to join a club";
    // The expedition comes last, locked below its level.
    EXPECT_EQ(Text(Row(1) + "._title"), "Club Expedition");
    EXPECT_TRUE(IsShowing(Row(1) + "._lockedContainer"));
    EXPECT_EQ(Text("RaidSelectView.ClubRaidRankLabel"), "7");
    EXPECT_EQ(Text("RaidSelectView.ClubRaidPointsLabel"), "12,000");
    PhotographAtEveryShape("raid_hub");

    Tap("RaidSelectView.InfoButton");
    WaitForView("RaidSelectInfoView");
    EXPECT_TRUE(Shows("A club officer starts a raid tier."));
    PhotographAtEveryShape("raid_hub_rules");
    PressBack();

    Tap(Row(0) + "._enterButton");
    WaitForView(SUMMARY);
    EXPECT_EQ(Text("RaidDetailsSummaryView.TierLabel"), "Elder");
}

// Ranks count from 1: a club that the raids' board places at none, or below, is unranked, with no points.
TEST_F(Raids, AClubPlacedAtNoRankIsUnrankedOnTheHub) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartElderTier();
    for (const int32_t rank : {0, -1}) {
        SCOPED_TRACE(rank);
        Server()
            .Override<Serverproto::GetClubRaidLeaderboardRankRequest,
                      Serverproto::GetClubRaidLeaderboardRankResponse>(
                "get_club_raid_leaderboard_rank",
                [rank](Sandbox::World& world, const auto& request, auto& response) {
                    Sandbox::Answer(world, "get_club_raid_leaderboard_rank", request, response);
                    response.mutable_club_leaderboard_entry()->set_rank(rank);
                });
        OpenHub();
        WaitUntil([this] { return IsShowing(Row(1)); }, "the hub's rows");
        EXPECT_EQ(Text("RaidSelectView.ClubRaidRankLabel"), Localize("PLAYER_PROFILE_PVP_RANK_NONE"));
        EXPECT_EQ(Text("RaidSelectView.ClubRaidPointsLabel"), "0");
    }
}

TEST_F(Raids, AHubRowOfARaidAtRestCountsDownToItsNextAttempt) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartElderTier();
    Server().Edit([](Sandbox::World& world) {
        auto& status = world.Record<Serverproto::RaidStatus>(Sandbox::THORNWOOD_RAID_STATUS);
        status.set_current_state(Serverproto::FINISHED);
        status.set_end_time(static_cast<int64_t>(world.Now()) + 5 * 3600);
    });
    OpenHub();
    WaitUntil([this] { return IsShowing(Row(1)); }, "the hub's rows");
    EXPECT_EQ(Text(Row(0) + "._tagline"), "Resting before the next attempt");
    EXPECT_FALSE(IsShowing(Row(0) + "._healthBarWidget"));
    ASSERT_TRUE(IsShowing(Row(0) + "._timeLeftLabelCenter"));
    EXPECT_THAT(Text(Row(0) + "._timeLeftLabelCenter"), testing::HasSubstr("4h"));
    EXPECT_FALSE(IsShowing(Row(0) + "._tierLabelLeft"));
    PhotographAtEveryShape("raid_hub_resting");
}

// The hub shows the data of its entry, but a row whose time runs out with the hub open is read again, as the
// hub entered then shows it, and no countdown is left reading nothing.
TEST_F(Raids, AHubLeftOpenPastTheEndOfARowsRestShowsTheRowAsEnteredThen) {
    constexpr int64_t RESTS_FOR_S = 30;
    constexpr float PAST_THE_END_S = 40;
    JoinClub(Serverproto::MEMBER_ROLE);
    StartElderTier();
    Server().Edit([](Sandbox::World& world) {
        auto& status = world.Record<Serverproto::RaidStatus>(Sandbox::THORNWOOD_RAID_STATUS);
        status.set_current_state(Serverproto::FINISHED);
        status.set_end_time(static_cast<int64_t>(world.Now()) + RESTS_FOR_S);
    });
    OpenHub();
    WaitUntil([this] { return IsShowing(Row(1)); }, "the hub's rows");
    Server().ClearCalls();
    Wait(PAST_THE_END_S);
    WaitUntil([this] { return IsShowing(Row(1)); }, "the hub's rows read again");
    EXPECT_THAT(Server().Calls(), Contains("get_raid_status"));
    const auto shown = [this] {
        std::vector<std::string> texts;
        for (const char* part :
             {"._tagline", "._timeLeftLabelCenter", "._timeLeftLabelRight", "._tierLabelLeft"}) {
            texts.push_back(IsShowing(Row(0) + part) ? Text(Row(0) + part) : "(hidden)");
        }
        return texts;
    };
    const std::vector<std::string> standing = shown();
    EXPECT_NE(standing[1], "") << "The row's countdown reads nothing";
    ComeBackHome();
    Tap("HomeView.ClubDungeonButton");
    WaitForView(HUB);
    WaitUntil([this] { return IsShowing(Row(1)); }, "the hub's rows entered afresh");
    EXPECT_EQ(standing, shown());
}

TEST_F(Raids, TheClubLeaderboardOfTheHubIsThereAgainAfterAVisitToAClub) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenHubLeaderboard();
    Tap("ClubLeaderboardView.ClubButton");
    WaitForState<SocialGameState>();
    PressBack();
    WaitForState<RaidSelectGameState>();
    WaitForView("ClubLeaderboardView");
    EXPECT_TRUE(IsShowing("ClubLeaderboardView.ClubLeaderboardList"));
}

// The club whose details show takes no tap on its row, nor on "my club" when it is the player's own: the tap
// would load the same club and show nothing new. Another row takes one, and a club that could not be had
// may be tried again.
TEST_F(Raids, TheClubWhoseDetailsShowTakesNoTapOnItsRow) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenHubLeaderboard();
    const auto view = View<ClubLeaderboardView>();
    ASSERT_GE(view->ClubRows().size(), 2u);
    const auto row = [](int index) {
        return Format("ClubLeaderboardView.ClubLeaderboardList/ClubLeaderboardListItem[{0}]._button", index);
    };
    const auto takes = [this](const std::string& path) { return Cast<Selectable>(Find(path))->IsEnabled(); };
    EXPECT_FALSE(takes(row(0))) << "the first club, whose details load at once";
    EXPECT_TRUE(takes(row(1)));
    Server().ClearCalls();
    Tap(row(1));
    EXPECT_THAT(Server().Calls(), Contains("get_club"));
    EXPECT_EQ(view->SelectedClub()->id(), view->ClubRows()[1].Entry->id());
    EXPECT_TRUE(takes(row(0)));
    EXPECT_FALSE(takes(row(1)));

    const std::string own = Get<PlayerDomainController>()->Record().club_id();
    Tap("ClubLeaderboardView.MyClubButton");
    WaitUntil([&view, &own] { return view->SelectedClub() && view->SelectedClub()->id() == own; },
              "the player's own club");
    EXPECT_FALSE(takes("ClubLeaderboardView.MyClubButton"));
    EXPECT_TRUE(takes(row(1)));
    Tap(row(1));
    EXPECT_TRUE(takes("ClubLeaderboardView.MyClubButton"));

    Server().Inject("get_club", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("Error getting club");
    Tap(row(0));
    WaitForText(Localize("CLUB_LEADERBOARD_CLUB_ERROR"));
    EXPECT_TRUE(takes(row(0))) << "a club that could not be had";
    Tap(row(0));
    EXPECT_EQ(view->SelectedClub()->id(), view->ClubRows()[0].Entry->id());
    EXPECT_FALSE(takes(row(0)));
}

// The hub's boards, with one raid and with two: a tab tapped, and another a moment later while the first's
// board is still late, at several lateness and gaps; the popup ends on the second tab's board, with the rows
// that it shows when tapped alone, and nothing fails.
TEST_F(Raids, TheHubsBoardsTabbedWhileLateEndOnTheLastTabsRows) {
    for (const bool twoRaids : {false, true}) {
        SCOPED_TRACE(twoRaids ? "two raids" : "one raid");
        if (IsLaunched()) {
            Quit();
        }
        JoinClub(Serverproto::MEMBER_ROLE);
        Server().Edit([twoRaids](Sandbox::World& world) {
            world.Number(Sandbox::BRAMBLE_COURT_SCHEDULED) = twoRaids ? 1 : 0;
        });
        OpenHubLeaderboard();
        const auto view = View<ClubLeaderboardView>();
        const auto tab = [](size_t index) {
            return Format("ClubLeaderboardView.TabList/ClubLeaderboardTabListItem[{0}]._button", index);
        };
        const auto names = [&view] {
            return Lists::Transform(view->ClubRows(), [](const auto& row) { return row.Entry->id(); });
        };
        // The tabs that the row shows without a drag, and each board as it shows when its tab is tapped
        // alone.
        const size_t tabs = std::min<size_t>(view->Tabs().size(), 3);
        std::vector<std::vector<std::string>> boards;
        for (size_t index = 0; index < tabs; ++index) {
            if (index > 0) {
                Tap(tab(index));
                Settle();
            }
            boards.push_back(names());
        }
        for (size_t first = 0; first < tabs; ++first) {
            for (size_t second = 0; second < tabs; ++second) {
                if (first == second) {
                    continue;
                }
                for (const float lateS : {1.0f, 3.0f}) {
                    for (const float gapS : {0.1f, 0.3f, 1.2f}) {
                        SCOPED_TRACE(
                            Format("tab {0} then {1}, {2} s late, {3} s apart", first, second, lateS, gapS));
                        // From a third tab, so that both take a tap.
                        const size_t other = tabs > 2 ? 3 - first - second : second;
                        if (view->SelectedTabIndex() == static_cast<int>(first)) {
                            Tap(tab(other));
                            Settle();
                        }
                        Server().DelayReplies(TimeSpan::FromSeconds(lateS));
                        const Vector2 point = UiDriver::PointOn(Find(tab(second)));
                        Tap(tab(first));
                        Wait(gapS);
                        User().TapAt(point);
                        Wait(lateS * 3 + 1);
                        Server().DelayReplies(TimeSpan::Zero());
                        Settle();
                        EXPECT_EQ(view->SelectedTabIndex(), static_cast<int>(second));
                        EXPECT_EQ(names(), boards[second]);
                        EXPECT_FALSE(IsShowing("LoadingScrimView"));
                    }
                }
            }
        }
    }
}

// A board asked for while another's is on its way waits behind it, and when the connection is cut under the
// first, fails unsent with it, as it would have failed on the way: the board chosen says that it could not be
// loaded, with no scrim left up, and another tab and back shows it.
TEST_F(Raids, ABoardQueuedBehindOneWhoseConnectionIsCutSaysSoAndComesByAnotherTabAndBack) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenHubLeaderboard();
    const auto view = View<ClubLeaderboardView>();
    const std::string regional = "ClubLeaderboardView.TabList/ClubLeaderboardTabListItem[1]._button";
    const std::string global = "ClubLeaderboardView.TabList/ClubLeaderboardTabListItem[0]._button";
    const size_t rows = view->ClubRows().size();
    Server().ClearCalls();
    Server().Inject("get_raid_leaderboard", Fault::Cut(0, TimeSpan::FromSeconds(1)));
    ExpectError("Error Code: 1001");
    const Vector2 point = UiDriver::PointOn(Find(global));
    Tap(regional);
    Wait(0.3f);
    User().TapAt(point);
    Settle();
    EXPECT_EQ(std::ranges::count(Server().Calls(), "get_raid_leaderboard"), 1) << "the global board waited";
    EXPECT_EQ(view->SelectedTabIndex(), 0);
    EXPECT_TRUE(Shows(Localize("CLUB_LEADERBOARD_ERROR")));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    Tap(regional);
    Settle();
    Tap(global);
    Settle();
    EXPECT_EQ(view->ClubRows().size(), rows);
    EXPECT_FALSE(Shows(Localize("CLUB_LEADERBOARD_ERROR")));
}

TEST_F(Raids, WithOneRaidTheHubsLeaderboardOpensOnThatRaidsOwnBoard) {
    JoinClub(Serverproto::MEMBER_ROLE);
    using Type = ClubLeaderboardType;
    ExpectHubLeaderboard(Sandbox::THORNWOOD_RAID_ID, {Type::SpecificRaidGlobal, Type::SpecificRaidRegional});
}

TEST_F(Raids, WithTwoRaidsTheHubsLeaderboardOpensOnThemAll) {
    JoinClub(Serverproto::MEMBER_ROLE);
    Server().Edit([](Sandbox::World& world) { world.Number(Sandbox::BRAMBLE_COURT_SCHEDULED) = 1; });
    using Type = ClubLeaderboardType;
    ExpectHubLeaderboard(0,
                         {Type::OverallRaidsGlobal, Type::OverallRaidsRegional, Type::SpecificRaidGlobal,
                          Type::SpecificRaidRegional, Type::SpecificRaidGlobal, Type::SpecificRaidRegional});
}

TEST_F(Raids, WithoutRaidsTheHubsLeaderboardOpensOnTheDungeonsBoard) {
    JoinClub(Serverproto::MEMBER_ROLE);
    Server().Override<serverproto::GetScheduledRaidsRequest, serverproto::GetScheduledRaidsResponse>(
        "get_scheduled_raids", [](Sandbox::World&, const auto&, auto&) {});
    Server().Override<serverproto::HomeRequest, serverproto::HomeResponse>(
        "home", [](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "home", request, response);
            response.mutable_home_raid_statuses_response()->Clear();
        });
    OpenHubLeaderboard();
    EXPECT_THAT(Server().Calls(), Contains("club_leaderboard"));
    EXPECT_THAT(Server().Calls(), Not(Contains("get_raid_leaderboard")));
    const auto view = View<ClubLeaderboardView>();
    EXPECT_TRUE(view->Tabs().empty());
    EXPECT_EQ(view->SelectedTabIndex(), -1);
    EXPECT_FALSE(IsShowing("ClubLeaderboardView.MyClubButton"));
    EXPECT_FALSE(IsShowing("ClubLeaderboardView.TimerResetContainer"));
    EXPECT_FALSE(IsShowing("ClubLeaderboardView.TabRow")) << "no tabs and no countdown leave no row for them";
    EXPECT_FALSE(view->ClubRows().empty());
}

// An empty board leaves its details' panel empty, so it goes; but a raid's board keeps it for the way to the
// player's own club.
TEST_F(Raids, AnEmptyBoardShowsNoEmptyPanelBesideIt) {
    JoinClub(Serverproto::MEMBER_ROLE);
    Server().Override<serverproto::GetRaidLeaderboardRequest, serverproto::GetRaidLeaderboardResponse>(
        "get_raid_leaderboard", [](Sandbox::World&, const auto&, auto&) {});
    OpenHubLeaderboard();
    EXPECT_TRUE(IsShowing("ClubLeaderboardView.NoEntriesLabel"));
    EXPECT_TRUE(IsShowing("ClubLeaderboardView.MyClubButton"));
    EXPECT_TRUE(IsShowing("ClubLeaderboardView.DetailsPanel"));
    Tap("ClubLeaderboardView.MyClubButton");
    WaitUntil([this] { return IsShowing("ClubLeaderboardView.ClubButton"); }, "the club's details");
    EXPECT_FALSE(Text("ClubLeaderboardView.ClubNameLabel").empty());
}

TEST_F(Raids, AnEmptyDungeonBoardShowsNoPanelBesideIt) {
    JoinClub(Serverproto::MEMBER_ROLE);
    Server().Override<serverproto::GetScheduledRaidsRequest, serverproto::GetScheduledRaidsResponse>(
        "get_scheduled_raids", [](Sandbox::World&, const auto&, auto&) {});
    Server().Override<serverproto::HomeRequest, serverproto::HomeResponse>(
        "home", [](Sandbox::World& world, const auto& request, auto& response) {
            Sandbox::Answer(world, "home", request, response);
            response.mutable_home_raid_statuses_response()->Clear();
        });
    Server().Override<serverproto::ClubLeaderboardRequest, serverproto::ClubLeaderboardResponse>(
        "club_leaderboard", [](Sandbox::World&, const auto&, auto&) {});
    OpenHubLeaderboard();
    EXPECT_TRUE(IsShowing("ClubLeaderboardView.NoEntriesLabel"));
    EXPECT_FALSE(IsShowing("ClubLeaderboardView.MyClubButton"));
    EXPECT_FALSE(IsShowing("ClubLeaderboardView.DetailsPanel"));
}

// Before the raids unlock, home's club battles open the hub all the same: it reads the schedule, with no
// statuses, and shows the raids to come locked.
TEST_F(Raids, BeforeTheRaidsUnlockTheHubShowsTheScheduledRaidsLocked) {
    SetLevel(RAIDS_LEVEL - 2);
    JoinClub(Serverproto::MEMBER_ROLE);
    Server().Edit([](Sandbox::World& world) {
        auto& unlocked = *world.Player().mutable_unlocked_features();
        const auto raids = static_cast<uint64_t>(Gamedata::LockableFeature::Raids);
        unlocked.erase(std::remove(unlocked.begin(), unlocked.end(), raids), unlocked.end());
    });
    StartAtHome();
    Tap("HomeView.ClubDungeonButton");
    WaitForView(HUB);
    WaitUntil([this] { return IsShowing(Row(0)); }, "the hub's rows");
    EXPECT_THAT(Server().Calls(), Contains("get_scheduled_raids"));
    EXPECT_THAT(Server().Calls(), Not(Contains("get_raid_status")));
    EXPECT_EQ(Text(Row(0) + "._title"), "The Thornwood Warden");
    EXPECT_TRUE(IsShowing(Row(0) + "._lockedContainer"));
}

TEST_F(Raids, APlayerWithoutAClubIsAskedToFindOne) {
    StartAtHome();
    Enter<RaidSelectGameState>(New<RaidSelectGameState::RaidSelectTransitionContext>());
    WaitForView(HUB);
    WaitUntil([this] { return IsShowing(Row(0)); }, "the hub's rows");
    EXPECT_THAT(Server().Calls(), Not(Contains("get_raid_status")));
    EXPECT_FALSE(IsShowing("RaidSelectView.RankContainer"));
    EXPECT_EQ(Text(Row(0) + "._earnGearLabel"), "Join a club to take part");
    Tap(Row(0) + "._mainButton");
    WaitForText("Raids are fought by clubs. Join a club to take on the bosses with your friends.");
    PhotographAtEveryShape("raid_hub_no_club");
    Tap("DialogView.ButtonOne");
    WaitForState<SocialGameState>();
}

TEST_F(Raids, TheHubWhoseStatusesCannotBeHadSaysSoAndGoesHome) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartAtHome();
    Server().Inject("get_raid_status", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("couldn't load raid status, failed with error code");
    Tap("HomeView.ClubDungeonButton");
    WaitForText("The raids could not be loaded. Please try again.");
    // The rows still came, without their statuses.
    EXPECT_EQ(Text(Row(0) + "._earnGearLabel"), "");
    EXPECT_FALSE(IsShowing(Row(0) + "._healthBarWidget"));
    PhotographAtEveryShape("raid_hub_failed");
    Tap("DialogView.ButtonOne");
    WaitForState<HomeGameState>();
}

TEST_F(Raids, TheHubWhoseStatusesCannotBeHadKeepsItsChestsForTheNextVisit) {
    JoinClub(Serverproto::MEMBER_ROLE);
    Server().Edit([](Sandbox::World& world) {
        Serverproto::PendingRaidReward& chest =
            *world.Record<Serverproto::GetPendingRewardsResponse>(Sandbox::RAIDS_PENDING_REWARDS)
                 .add_pending_rewards();
        chest.set_id("chest-0");
        chest.set_raid_id(Sandbox::THORNWOOD_RAID_ID);
        chest.set_raid_title_key("RAID_THORNWOOD_NAME");
        chest.set_title_key("RAID_THORNWOOD_CHEST_TITLE");
        chest.set_reward_model("ui_raids/reward_chest_sapling");
        chest.set_source(Serverproto::Raid);
    });
    StartAtHome();
    Server().Inject("get_raid_status", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("couldn't load raid status, failed with error code");
    Tap("HomeView.ClubDungeonButton");
    WaitForText("The raids could not be loaded. Please try again.");
    Settle();
    // The alert stays with the hub, and nothing was claimed behind it.
    EXPECT_TRUE(IsIn<RaidSelectGameState>());
    EXPECT_THAT(Server().Calls(), Not(Contains("claim_pending_raid_reward")));
    Tap("DialogView.ButtonOne");
    WaitForState<HomeGameState>();
}

// A chest of a raid's tier that a server numbers at the end of the range names the tier by the number after
// it, counted wide.
TEST_F(Raids, AChestOfATierAtTheEndOfTheRangeNamesTheNumberAfterIt) {
    JoinClub(Serverproto::MEMBER_ROLE);
    Server().Edit([](Sandbox::World& world) {
        Serverproto::PendingRaidReward& chest =
            *world.Record<Serverproto::GetPendingRewardsResponse>(Sandbox::RAIDS_PENDING_REWARDS)
                 .add_pending_rewards();
        chest.set_id("chest-0");
        chest.set_raid_id(Sandbox::THORNWOOD_RAID_ID);
        chest.set_raid_title_key("RAID_THORNWOOD_NAME");
        chest.set_title_key("RAID_THORNWOOD_CHEST_TITLE");
        chest.set_reward_model("ui_raids/reward_chest_sapling");
        chest.set_source(Serverproto::Raid);
        chest.set_tier_index(std::numeric_limits<int32_t>::max());
    });
    StartAtHome();
    Tap("HomeView.ClubDungeonButton");
    WaitForView(HUB);
    Tap("RaidSelectView.RaidList/RaidSelectListItem[0]._mainButton");
    WaitForView("RaidRewardsView");
    Settle();
    EXPECT_EQ(Text("RaidRewardsView.DifficultyLabel"), "Tier 2147483648");
}

TEST_F(Raids, StatusesAnsweredAfterTheHubWasLeftChangeNothing) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartAtHome();
    Server().Inject("get_raid_status", Sandbox::Fault::Delay(TimeSpan::FromSeconds(3)));
    Tap("HomeView.ClubDungeonButton");
    WaitForView(HUB);
    // Something else takes the hub's place while the statuses are still under way.
    Enter<HomeGameState>();
    WaitForState<HomeGameState>();
    Wait(4);
    // The hub sent nothing more, and home stayed.
    EXPECT_THAT(Server().Calls(), Not(Contains("get_club_raid_leaderboard_rank")));
    EXPECT_TRUE(Exceptions().empty());
    WaitForView("HomeView");
}

TEST_F(Raids, AnOfficerStartsATierAndGoesOnToTheSquad) {
    JoinClub(Serverproto::CO_LEADER_ROLE);
    OpenTierSelect();
    EXPECT_THAT(Server().Calls(), Contains("get_raid_tiers_status"));
    EXPECT_EQ(Text(Card(0) + "._nameLabel"), "Sapling");
    EXPECT_TRUE(CanStart(0) && CanStart(1));
    // The third tier is locked, with the server's reason and no button.
    EXPECT_FALSE(IsShowing(Card(2) + "._buttonContainer"));
    EXPECT_EQ(Text(Card(2) + "._lockedLabel"), "Beat the Elder tier to open this one.");
    PhotographAtEveryShape("raid_tier_select");

    Tap("RaidTierSelectView.RewardsToggle");
    EXPECT_TRUE(IsShowing(Card(0) + "._rewardsPanel"));
    EXPECT_FALSE(IsShowing(Card(0) + "._infoPanel"));
    PhotographAtEveryShape("raid_tier_select_rewards");

    Tap(Card(1) + "._enterBattleButton");
    WaitForView("DialogView");
    EXPECT_TRUE(Shows("Start this raid?"));
    Tap("DialogView.CostButtonOne");
    WaitForText("Raid started!");
    const auto asked = Server().LastRequest<Serverproto::StartRaidRequest>("start_raid");
    EXPECT_EQ(asked.tier_index(), 1);
    const auto status = Get<RaidDomainController>()->GetStatusForRaid(Thornwood());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->current_state(), Serverproto::IN_PROGRESS);
    EXPECT_TRUE(Get<RaidDomainController>()->GetHasRaidAttemptBeenViewed(status->attempt_id()));
    EXPECT_EQ(ClubTickets(), 3) << "The Elder tier costs two tickets";
    EXPECT_EQ(Get<ClubDomainController>()->GetItemCount(Sandbox::RAID_TICKETS_ID), 3)
        << "The club's inventory is told of the tickets taken";
    Tap("DialogView.ButtonOne");
    WaitForState<SquadSelectGameState>();
}

// A tier's allowed heroes and spells open their details, as an event tier's do, and the way back leads to the
// tiers.
TEST_F(Raids, ATiersHeroesAndSpellsOpenTheirDetails) {
    JoinClub(Serverproto::CO_LEADER_ROLE);
    OpenTierSelect();
    Tap("RaidTierSelectView.UnitsToggle");
    Tap(Card(0) + "._unitsScrollRect/BattleRestrictionUnitListItem[0]");
    WaitForState<UnitDetailsGameState>();
    Tap("HudView.BackButton");
    WaitForState<RaidTierSelectGameState>();
    WaitForView(VIEW);
    Tap("RaidTierSelectView.SpellsToggle");
    Tap(Card(0) + "._spellsScrollRect/SpellListItem[0]");
    WaitForState<SpellUpgradeGameState>();
}

// The server words a locked tier's reason itself, in the language that the player signs in with: on a phone
// that speaks German it reads German, and once the player has chosen French in the settings, it reads French
// from the next start, when the server is told.
TEST_F(Raids, ALockedTiersReasonReadsInTheLanguageThatThePlayerSignedInWith) {
    Engine::Application::Profile().CultureName = "de-DE";
    JoinClub(Serverproto::CO_LEADER_ROLE);
    OpenTierSelect();
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), GameLanguage::German);
    const std::string german = Text(Card(2) + "._lockedLabel");
    EXPECT_EQ(german, "Besiege die Stufe Ältester, um diese zu öffnen.");
    EXPECT_THAT(EnglishLeft(GameLanguage::German).In(german), testing::IsEmpty()) << german;
    PhotographAtEveryShape("raid_tier_select_german");

    Enter<HomeGameState>();
    WaitForView("HomeView");
    Tap("HudView.SettingsButton");
    WaitForView("SettingsView");
    Tap("SettingsView.LanguageButton");
    WaitForView("LanguageSelectView");
    TapText(GameLanguageUtility::GetLanguageNameText(GameLanguage::French));
    WaitForHome();
    Restart();
    ASSERT_EQ(Get<GameLanguageManager>()->Language(), GameLanguage::French);
    Enter<RaidTierSelectGameState>(New<RaidTierSelectGameState::TransitionContext>(Thornwood(), nullptr));
    WaitForView(VIEW);
    const std::string french = Text(Card(2) + "._lockedLabel");
    EXPECT_EQ(french, "Battez le palier Ancien pour ouvrir celui-ci.");
    EXPECT_THAT(EnglishLeft(GameLanguage::French).In(french), testing::IsEmpty()) << french;
}

TEST_F(Raids, TierStatusesThatCannotBeHadSendTheOfficerHome) {
    JoinClub(Serverproto::CO_LEADER_ROLE);
    StartAtHome();
    Server().Inject("get_raid_tiers_status", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("Failed to get raid tiers status, code: 2001");
    Get<GameStateMachine>()->EnterState<RaidTierSelectGameState>(
        New<RaidTierSelectGameState::TransitionContext>(Thornwood(), nullptr));
    WaitForHome();
    EXPECT_FALSE(View(VIEW));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
}

TEST_F(Raids, AMemberMayLookButNotStart) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenTierSelect();
    EXPECT_FALSE(CanStart(0) || CanStart(1));
    Tap(Card(0) + "._enterBattleButton");
    WaitForText("You are no longer an officer of this club.");
    EXPECT_THAT(Server().Calls(), Not(Contains("start_raid")));
}

TEST_F(Raids, AStartThatFailsSaysWhyAndOffersNoOtherTier) {
    JoinClub(Serverproto::LEADER_ROLE);
    OpenTierSelect();
    Server().Inject("start_raid", Sandbox::Fault::Fail(Serverproto::RaidHasAlreadyStarted));
    Tap(Card(0) + "._enterBattleButton");
    Tap("DialogView.CostButtonOne");
    WaitForText("This raid has already started.");
    EXPECT_FALSE(CanStart(0) || CanStart(1));
    PhotographAtEveryShape("raid_tier_select_failed");
}

// A club short of the tier's tickets: the question's Buy says so over the question, where a tap takes the
// message away, and the question stays to be answered; nothing is sent.
TEST_F(Raids, AStartShortOfTicketsSaysSoOverItsQuestion) {
    JoinClub(Serverproto::LEADER_ROLE, 0);
    OpenTierSelect();
    Tap(Card(0) + "._enterBattleButton");
    WaitForView("DialogView");
    Server().ClearCalls();
    Tap("DialogView.CostButtonOne");
    WaitForText(Localize("INSUFFICIENT_CURRENCY"));
    TapText(Localize("DIALOG_OK"));
    EXPECT_FALSE(Shows(Localize("INSUFFICIENT_CURRENCY")));
    EXPECT_TRUE(Shows(Localize("RAID_PURCHASE_CONFIRM_TITLE")));
    TapText(Localize("DIALOG_CANCEL"));
    EXPECT_FALSE(Shows(Localize("RAID_PURCHASE_CONFIRM_TITLE")));
    EXPECT_THAT(Server().Calls(), Not(Contains("start_raid")));
}

TEST_F(Raids, AStartAnsweredWithoutItsStatusShowsTheRaidsDetails) {
    JoinClub(Serverproto::LEADER_ROLE);
    OpenTierSelect();
    Server().Inject("start_raid", Sandbox::Fault::Empty());
    ExpectError("The raid was started without its status");
    Tap(Card(0) + "._enterBattleButton");
    Tap("DialogView.CostButtonOne");
    WaitForView(SUMMARY);
    EXPECT_TRUE(Exceptions().empty());
    EXPECT_FALSE(View(VIEW));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    EXPECT_THAT(Server().Calls(), Contains("get_raid_status"));
}

TEST_F(Raids, TheSummaryOfARaidNotBegunLeadsAnOfficerToItsTiers) {
    JoinClub(Serverproto::LEADER_ROLE);
    OpenDetails();
    EXPECT_EQ(Text("RaidDetailsSummaryView.RaidTitleLabel"), "The Thornwood Warden");
    EXPECT_FALSE(IsShowing("RaidDetailsSummaryView.BattleButton"));
    EXPECT_FALSE(IsShowing("RaidDetailsSummaryView.LeaderboardObject"));
    PhotographAtEveryShape("raid_summary_unstarted");
    Tap("RaidDetailsSummaryView.StartRaidButton");
    WaitForView(VIEW);
    EXPECT_TRUE(CanStart(0));
    // Back returns to the summary, on its own tab.
    PressBack();
    WaitForView(SUMMARY);
}

TEST_F(Raids, TheSummarysMilestonesOpenTheRaidsOwnTable) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenDetails();
    Tap("RaidDetailsSummaryView.MilestonesButton");
    WaitForState<EventMilestoneRewardGameState>();
    const auto asked =
        Server().LastRequest<Serverproto::GetEventMilestoneRewardsRequest>("get_event_milestone_rewards");
    EXPECT_EQ(asked.reward_table_id(), Thornwood()->milestone_reward_table());
    EXPECT_NE(asked.reward_table_id(), 0u);
    Settle();
    EXPECT_FALSE(View("DialogView"));
    PhotographAtEveryShape("raid_milestones");
}

// The raids' milestone table runs a week at a time: the rungs that the player reached and did not claim are
// granted once the run has ended, and the details show them in their popup before the summary.
TEST_F(Raids, TheRungsLeftUnclaimedWhenTheMilestonesRunEndsShowAsGrantedOnTheDetails) {
    const int64_t gems = OutliveTheMilestonesRun();
    EnterDetails();
    WaitForView("ResolvedEventMilestoneRewardsView");
    Settle();
    EXPECT_GT(Get<PlayerDomainController>()->GetItemCount(Sample::GEMS), gems);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sandbox::RAID_MARKS_ID), 0)
        << "the next run's points start at nothing";
    PhotographAtEveryShape("raid_milestones_resolved");
    PressBack();
    WaitUntilGone("ResolvedEventMilestoneRewardsView");
    EXPECT_TRUE(IsShowing(SUMMARY));

    // Told once: the details opened again go straight to the summary.
    Restart();
    EnterDetails();
    Settle();
    EXPECT_FALSE(View("ResolvedEventMilestoneRewardsView"));
}

// The same rungs, with the details' answer lost: the server grants them, the screen that cannot show without
// the status leads home, and the record that home reads counts what was granted.
TEST_F(Raids, TheRungsGrantedByADetailsAnswerThatIsLostAreCountedOnceTheRecordIsReadAgain) {
    HoldTheGainsToWhatIsKept();
    const int64_t gems = OutliveTheMilestonesRun();
    AllowErrors();
    LoseTheAnswer({.Call = "get_raid_status"}, [this] {
        Enter<RaidDetailsGameState>(New<RaidDetailsGameState::RaidDetailsTransitionContext>(
            Thornwood(), RaidDetailsGameState::Tabs::Summary));
    });
    WaitForHome();
    Settle();
    EXPECT_GT(Get<PlayerDomainController>()->GetItemCount(Sample::GEMS), gems);
    EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(Sandbox::RAID_MARKS_ID), 0)
        << "the next run's points start at nothing";
}

// The damage that the player dealt in an attempt counts for that attempt alone: once it has cooled down and
// the leader has started the next, the club's damage list starts without the player.
TEST_F(Raids, TheNextAttemptCountsNoneOfTheDamageOfTheLast) {
    JoinClub(Serverproto::MEMBER_ROLE, 10);
    StartElderTier();
    Server().Edit([](Sandbox::World& world) {
        auto& status = world.Record<Serverproto::RaidStatus>(Sandbox::THORNWOOD_RAID_STATUS);
        status.set_current_state(Serverproto::FINISHED);
        status.set_end_time(static_cast<int64_t>(world.Now()) - 1);
        const Serverproto::ClubRole role = world.Player().club_role();
        world.Player().set_club_role(Serverproto::LEADER_ROLE);
        Serverproto::StartRaidRequest request;
        request.set_raid_id(Sandbox::THORNWOOD_RAID_ID);
        Serverproto::StartRaidResponse response;
        Sandbox::Answer(world, "start_raid", request, response);
        world.Player().set_club_role(role);
    });
    OpenDetails();
    EXPECT_EQ(Text("RaidDetailsSummaryView.TierLabel"), "Sapling");
    WaitForText("18,400 damage");
    EXPECT_THAT(Texts("RaidDetailsSummaryView.LeaderboardScrollRect"),
                Not(Contains(Server().Player().username())));
    EXPECT_THAT(Texts("RaidDetailsSummaryView.LeaderboardScrollRect"), Not(Contains("12,000 damage")));
}

TEST_F(Raids, ARunningRaidShowsItsProgressAndLeadsToBattle) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartElderTier();
    OpenDetails();
    EXPECT_THAT(Server().Calls(), Contains("get_raid_club_members_damage"));
    EXPECT_EQ(Text("RaidDetailsSummaryView.TierLabel"), "Elder");
    EXPECT_EQ(Text("RaidDetailsSummaryView.ProgressPercentLabel"), "100.00% health left");
    EXPECT_EQ(Text("RaidDetailsSummaryView.AttemptsLabel"), "0/5");
    EXPECT_THAT(Texts("RaidDetailsSummaryView.LeaderboardScrollRect"), Contains("18,400 damage"));
    // The player's picture stands in its frame; the other members have none to show, and no empty frame.
    constexpr std::string_view ROW =
        "RaidDetailsSummaryView.LeaderboardScrollRect/RaidDamageClubMemberListItem";
    for (int index = 0; index < 3; ++index) {
        const std::string row = Format("{0}[{1}]", ROW, index);
        const bool own = Text(row + "._playerNameLabel") == Server().Player().username();
        EXPECT_EQ(IsShowing(row + "._avatarFrame"), own) << Text(row + "._playerNameLabel");
    }
    // Only an officer may give the raid up.
    EXPECT_FALSE(IsShowing("RaidDetailsSummaryView.ForfeitRaidButton"));
    PhotographAtEveryShape("raid_summary_running");
    // The raid's own board, counted as every button of the summary is.
    const auto analytics = Watch<DKelvoSdkLogEventAction>();
    Tap("RaidDetailsSummaryView.LeaderboardButton");
    WaitForView("ClubLeaderboardView");
    Settle();
    const auto events = analytics->All<DKelvoSdkLogEventAction>();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].St1, "PROG");
    EXPECT_EQ(events[0].St2, "BTN_LEADERBOARDS");
    EXPECT_EQ(events[0].St3, "RAID");
    EXPECT_TRUE(events[0].Data.contains("CLUB_ID"));
    PressBack();
    WaitUntilGone("ClubLeaderboardView");
    Tap("RaidDetailsSummaryView.BattleButton");
    WaitForState<SquadSelectGameState>();
}

// A tier that the server locks while its raid runs, and gives no reason for, says at least that its battle
// cannot be fought: the locked battle button's tap brought a message with nothing in it but OK.
TEST_F(Raids, ARunningTierLockedWithoutAReasonSaysThatItsBattleIsNotAvailable) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartElderTier();
    const auto lock = [](Serverproto::RaidTiersStatus& tiers) {
        for (Serverproto::TierStatus& tier : *tiers.mutable_statuses()) {
            if (tier.tier_index() == 1) {
                tier.set_is_locked(true);
                tier.clear_locked_description();
            }
        }
    };
    Server().ChangeAnswers([lock](const std::string& rpcName, google::protobuf::Message& answer) {
        if (rpcName == "home") {
            auto& home = dynamic_cast<serverproto::HomeResponse&>(answer);
            for (auto& tiers : *home.mutable_home_raid_statuses_response()->mutable_raid_tiers_statuses()) {
                lock(tiers);
            }
            return true;
        }
        if (rpcName == "get_raid_tiers_status") {
            lock(*dynamic_cast<serverproto::GetRaidTiersStatusResponse&>(answer).mutable_status());
            return true;
        }
        return false;
    });
    OpenDetails();
    ASSERT_EQ(Text("RaidDetailsSummaryView.TierLabel"), "Elder");
    Tap("RaidDetailsSummaryView.BattleButton");
    WaitForText("This is not available right now.");
    EXPECT_FALSE(IsIn<SquadSelectGameState>());
}

// A raid of a kind that the client does not know, as a newer server may schedule, is left off the hub and
// out of the raids that screens open: its summary would show neither a boss's health nor an enemy to pick.
TEST_F(Raids, ARaidOfAnUnknownKindIsLeftOffTheHub) {
    constexpr int UNKNOWN_KIND = 7;
    JoinClub(Serverproto::MEMBER_ROLE);
    Server().Edit([](Sandbox::World& world) { world.Number(Sandbox::BRAMBLE_COURT_SCHEDULED) = 1; });
    Server().ChangeAnswers(GiveRaidTheKind(Sandbox::BRAMBLE_RAID_ID, UNKNOWN_KIND));
    OpenHub();
    WaitUntil([this] { return IsShowing(Row(1)); }, "the hub's rows");
    EXPECT_EQ(Text(Row(0) + "._title"), "The Thornwood Warden");
    EXPECT_EQ(Text(Row(1) + "._title"), "Club Expedition");
    EXPECT_THAT(Texts("RaidSelectView.RaidList"), Not(Contains("The Bramble Court")));
    EXPECT_FALSE(Get<RaidDomainController>()->GetRaidDefinition(Sandbox::BRAMBLE_RAID_ID));
    EXPECT_TRUE(Get<RaidDomainController>()->GetRaidDefinition(Sandbox::THORNWOOD_RAID_ID));
}

// The damage board lists the player's club mates, and a tap on one opens that member's profile, in the club.
TEST_F(Raids, AClubMateOnTheSummarysBoardOpensTheirProfile) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartElderTier();
    OpenDetails();
    constexpr std::string_view ROW =
        "RaidDetailsSummaryView.LeaderboardScrollRect/RaidDamageClubMemberListItem";
    std::string mate;
    std::string name;
    for (int index = 0; index < 3 && mate.empty(); ++index) {
        const std::string row = Format("{0}[{1}]", ROW, index);
        if (Text(row + "._playerNameLabel") != Server().Player().username()) {
            mate = row;
            name = Text(row + "._playerNameLabel");
        }
    }
    ASSERT_FALSE(mate.empty());
    Tap(mate + "._button");
    WaitForView("PlayerProfileView");
    Settle();
    EXPECT_TRUE(IsIn<PlayerProfileGameState>());
    EXPECT_TRUE(Shows(name));
    EXPECT_EQ(Text("PlayerProfileView.ClubName"), "Lantern Keepers");
}

TEST_F(Raids, AnOfficerForfeitsARunningRaidAndTheClubGetsItsTicketsBack) {
    JoinClub(Serverproto::CO_LEADER_ROLE, 5);
    StartElderTier();
    OpenDetails();
    const int64_t shown = Get<ClubDomainController>()->GetItemCount(Sandbox::RAID_TICKETS_ID);
    Tap("RaidDetailsSummaryView.ForfeitRaidButton");
    WaitForText("Give up this raid for the whole club? Its progress is lost, and 2 Raid Tickets come back.");
    Tap("DialogView.ButtonOne");
    WaitForView(SUMMARY);
    WaitUntil([this] { return IsShowing("RaidDetailsSummaryView.StartRaidButton"); },
              "the raid to be unstarted");
    EXPECT_THAT(Server().Calls(), Contains("forfeit_raid"));
    EXPECT_EQ(ClubTickets(), 5);
    EXPECT_EQ(Get<ClubDomainController>()->GetItemCount(Sandbox::RAID_TICKETS_ID), shown + 2)
        << "The club's inventory is told of the tickets given back";
}

// A popup that opens while a forfeit is on its way leaves its scrim up: a second tap asks nothing more, and
// the one answer shows the raid unstarted.
TEST_F(Raids, APopupThatOpensWhileAForfeitIsOnItsWayLeavesItsScrimUp) {
    JoinClub(Serverproto::CO_LEADER_ROLE, 5);
    StartElderTier();
    OpenDetails();
    const std::string forfeit = "RaidDetailsSummaryView.ForfeitRaidButton";
    const Vector2 point = UiDriver::PointOn(Find(forfeit));
    OpenAPopupUnderALateAnswer(
        {.Call = "forfeit_raid", .LateS = 5},
        [&] {
            Tap(forfeit);
            WaitForView("DialogView");
            Tap("DialogView.ButtonOne");
        },
        point);
    // The summary reloaded behind the popup, or with it gone.
    WaitUntil([this] { return IsShowing("RaidDetailsSummaryView.StartRaidButton"); },
              "the raid to be unstarted");
}

TEST_F(Raids, AStartWhoseAnswerIsLostShowsTheRunningRaidOnceItIsReadAgain) {
    JoinClub(Serverproto::CO_LEADER_ROLE);
    OpenTierSelect();
    Tap(Card(1) + "._enterBattleButton");
    WaitForView("DialogView");
    // The server starts the raid and takes its tickets, but its answer never comes.
    LoseTheAnswer({.Call = "start_raid", .Reads = {"player", "get_raid_status"}},
                  [this] { Tap("DialogView.CostButtonOne"); });
    WaitForView(SUMMARY);
    EXPECT_EQ(Text("RaidDetailsSummaryView.TierLabel"), "Elder");
    EXPECT_FALSE(IsShowing("RaidDetailsSummaryView.StartRaidButton"))
        << "the raid is not offered to start again";
    EXPECT_EQ(ClubTickets(), 3) << "the tickets are paid once";
    EXPECT_EQ(std::ranges::count(Server().Calls(), "start_raid"), 1);
}

TEST_F(Raids, AForfeitWhoseAnswerIsLostShowsTheRaidUnstartedOnceItIsReadAgain) {
    JoinClub(Serverproto::CO_LEADER_ROLE, 5);
    StartElderTier();
    OpenDetails();
    Tap("RaidDetailsSummaryView.ForfeitRaidButton");
    WaitForView("DialogView");
    // The server ends the raid and gives the tickets back, but its answer never comes.
    ExpectError("Unable to forfeit raid");
    LoseTheAnswer({.Call = "forfeit_raid", .Reads = {"player", "get_raid_status"}},
                  [this] { Tap("DialogView.ButtonOne"); });
    WaitForView(SUMMARY);
    WaitUntil([this] { return IsShowing("RaidDetailsSummaryView.StartRaidButton"); },
              "the raid to be unstarted");
    EXPECT_FALSE(IsShowing("RaidDetailsSummaryView.ForfeitRaidButton"));
    EXPECT_EQ(std::ranges::count(Server().Calls(), "forfeit_raid"), 1);
}

TEST_F(Raids, ASummaryReloadsOnceForACountdownThatRunsOutInSightAndNotForOneAlreadyOver) {
    struct Case {
        const char* name;
        bool finished;
        int64_t refreshInS;  // from now; 0 for no attempts refresh
        int reloads;
    };
    const Case cases[] = {
        {"a cooldown already over", true, 0, 0},
        {"an attempts refresh already due", false, -60, 0},
        {"an attempts refresh in three seconds", false, 3, 1},
    };
    JoinClub(Serverproto::MEMBER_ROLE);
    StartElderTier();
    StartAtHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Server().Edit([&c](Sandbox::World& world) {
            auto& status = world.Record<Serverproto::RaidStatus>(Sandbox::THORNWOOD_RAID_STATUS);
            const auto now = static_cast<int64_t>(world.Now());
            status.set_current_state(c.finished ? Serverproto::FINISHED : Serverproto::IN_PROGRESS);
            status.set_end_time(c.finished ? now - 60 : now + 3600);
            if (c.refreshInS != 0) {
                status.set_max_attempts(5);
                status.set_remaining_attempts(0);
                status.set_next_attempts_refresh_time(now + c.refreshInS);
            }
        });
        EnterDetails();
        Settle();
        Server().ClearCalls();
        Wait(8);
        Settle();
        const auto calls = Server().Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "get_raid_status"), c.reloads);
        Enter<HomeGameState>();
        WaitForState<HomeGameState>();
    }
}

TEST_F(Raids, TheDetailsTabExplainsATierAndItsFilterSwitchesTheTierForEveryTab) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartElderTier();
    OpenDetails();
    TapText("Details");
    WaitForView("RaidDetailsDetailsView");
    // The running tier shows first.
    EXPECT_EQ(Text("RaidDetailsDetailsView.Title"), "Elder  ");
    EXPECT_TRUE(Shows("How the Warden fights"));
    EXPECT_TRUE(Shows("What the club earns"));
    EXPECT_TRUE(IsShowing("RaidDetailsTabView.PanelBackground"));
    PhotographAtEveryShape("raid_details_tab");

    Tap("RaidDetailsDetailsView.FilterButton");
    EXPECT_TRUE(Shows("Elder (now)"));
    PhotographAtEveryShape("raid_details_filter");
    // The tier ticked takes no tap, as a chosen tab; the others take one.
    const auto takingTiers = [this] {
        std::set<int> taking;
        for (const auto& row :
             FindAll<RaidDetailsDetailsFilterListItem>("RaidDetailsDetailsView.FilterScrollRect")) {
            if (row->IsVisible() && row->GetSceneObject()->GetComponentInChildren<Button>()->IsEnabled()) {
                taking.insert(row->ListItemDataIndex());
            }
        }
        return taking;
    };
    EXPECT_FALSE(takingTiers().contains(1)) << "the Elder, shown";
    EXPECT_TRUE(takingTiers().contains(0));
    TapText("Sapling");
    EXPECT_EQ(Text("RaidDetailsDetailsView.Title"), "Sapling  ");
    EXPECT_FALSE(takingTiers().contains(0));
    EXPECT_TRUE(takingTiers().contains(1));
    EXPECT_EQ(Get<RaidDomainController>()->GetSelectedTierIndex(
                  Get<RaidDomainController>()->GetStatusForRaid(Thornwood())),
              0);
    Tap("RaidDetailsDetailsView.Scrim");
    EXPECT_FALSE(IsShowing("RaidDetailsDetailsView.FilterContainer"));

    TapText("Summary");
    WaitForView(SUMMARY);
    EXPECT_FALSE(IsShowing("RaidDetailsTabView.PanelBackground"));
}

TEST_F(Raids, TheUnitsTabListsTheFallenLastAndAsksAgainWhenTheyReturn) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartElderTier();
    StartAtHome();
    uint64_t fallen = 0;
    uint64_t wounded = 0;
    Server().Edit([&](Sandbox::World& world) {
        ASSERT_GE(world.Player().unit_inventory_size(), 2);
        fallen = world.Player().unit_inventory(0).definition_id();
        wounded = world.Player().unit_inventory(1).definition_id();
        auto& status = world.Record<Serverproto::RaidStatus>(Sandbox::THORNWOOD_RAID_STATUS);
        auto* dead = status.add_unit_status();
        dead->set_definition_id(fallen);
        dead->set_health_percent(0.0f);
        auto* hurt = status.add_unit_status();
        hurt->set_definition_id(wounded);
        hurt->set_is_alive(true);
        hurt->set_health_percent(0.4f);
        status.set_next_unit_spell_refresh_time(static_cast<int64_t>(world.Now()) + 30);
    });
    EnterUnitsTab();
    const auto view = View<RaidDetailsUnitsView>();
    ASSERT_TRUE(view);
    const int owned = static_cast<int>(Server().Player().unit_inventory_size());
    EXPECT_EQ(view->DisallowedUnitStartIndex(), owned - 1) << "All but the fallen unit may fight";
    EXPECT_TRUE(IsShowing("RaidDetailsUnitsView.UnitSpellRefreshContainer"));
    EXPECT_THAT(Text("RaidDetailsUnitsView.CurrentUnitsLabel"), testing::HasSubstr("Elder"));
    PhotographAtEveryShape("raid_units_tab");

    // When the fallen return, the tab asks for the raid afresh.
    Server().ClearCalls();
    Wait(32);
    WaitUntil([this] { return !IsShowing("RaidDetailsUnitsView.UnitSpellRefreshContainer"); },
              "the countdown");
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("get_raid_status"));
    EXPECT_EQ(view->DisallowedUnitStartIndex(), owned) << "The fallen unit stands again";

    TapText("Spells");
    EXPECT_TRUE(IsShowing("RaidDetailsUnitsView.SpellsCanvas"));
    EXPECT_FALSE(IsShowing("RaidDetailsUnitsView.UnitsCanvas"));
}

// A fallen unit due back while the summary shows: the units tab, opened after, asks for the raid again as its
// countdown would have at its end, and shows the unit standing, as the tab entered afresh does.
TEST_F(Raids, AUnitDueBackWhileTheSummaryShowsStandsOnceTheUnitsTabOpens) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartElderTier();
    StartAtHome();
    constexpr int64_t BACK_IN_S = 30;
    constexpr float PAST_ITS_RETURN_S = 40;
    Server().Edit([&](Sandbox::World& world) {
        ASSERT_GE(world.Player().unit_inventory_size(), 1);
        auto& status = world.Record<Serverproto::RaidStatus>(Sandbox::THORNWOOD_RAID_STATUS);
        auto* dead = status.add_unit_status();
        dead->set_definition_id(world.Player().unit_inventory(0).definition_id());
        dead->set_health_percent(0.0f);
        status.set_next_unit_spell_refresh_time(static_cast<int64_t>(world.Now()) + BACK_IN_S);
    });
    EnterDetails();
    Wait(PAST_ITS_RETURN_S);
    Server().ClearCalls();
    TapText("Units");
    WaitForView("RaidDetailsUnitsView");
    Settle();
    EXPECT_THAT(Server().Calls(), Contains("get_raid_status"));
    const int owned = static_cast<int>(Server().Player().unit_inventory_size());
    EXPECT_EQ(View<RaidDetailsUnitsView>()->DisallowedUnitStartIndex(), owned)
        << "The fallen unit stands again";
    EXPECT_FALSE(IsShowing("RaidDetailsUnitsView.UnitSpellRefreshContainer"));
}

TEST_F(Raids, TheUnitsTabTakesOnlyItsOwnRaidsStatus) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartElderTier();
    StartAtHome();
    uint64_t fallen = 0;
    uint64_t other = 0;
    Server().Edit([&](Sandbox::World& world) {
        ASSERT_GE(world.Player().unit_inventory_size(), 2);
        fallen = world.Player().unit_inventory(0).definition_id();
        other = world.Player().unit_inventory(1).definition_id();
        auto* dead = world.Record<Serverproto::RaidStatus>(Sandbox::THORNWOOD_RAID_STATUS).add_unit_status();
        dead->set_definition_id(fallen);
    });
    EnterUnitsTab();
    const auto view = View<RaidDetailsUnitsView>();
    ASSERT_TRUE(view);
    const int owned = static_cast<int>(Server().Player().unit_inventory_size());
    ASSERT_EQ(view->DisallowedUnitStartIndex(), owned - 1);

    // Another raid's attempt, in which two other units fell, says nothing of this one.
    auto elsewhere = NewMessage<Serverproto::RaidStatus>();
    elsewhere->set_raid_id(Sandbox::THORNWOOD_RAID_ID + 1);
    elsewhere->set_current_state(Serverproto::IN_PROGRESS);
    for (const uint64_t id : {fallen, other}) {
        elsewhere->add_unit_status()->set_definition_id(id);
    }
    Dispatch(DRaidStatusLoadedAction{elsewhere});
    Settle();
    EXPECT_EQ(view->DisallowedUnitStartIndex(), owned - 1) << "This raid's fallen unit alone stays out";

    // This raid's own new status is taken.
    auto own = NewMessage<Serverproto::RaidStatus>();
    Server().Edit([&own](Sandbox::World& world) {
        own->CopyFrom(world.Record<Serverproto::RaidStatus>(Sandbox::THORNWOOD_RAID_STATUS));
    });
    own->clear_unit_status();
    Dispatch(DRaidStatusLoadedAction{own});
    Settle();
    EXPECT_EQ(view->DisallowedUnitStartIndex(), owned);
}

TEST_F(Raids, TheRewardsTabListsTheHighestTierFirstAndOpensItsChest) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenDetails();
    TapText("Rewards");
    WaitForView("RaidDetailsRewardsView");
    const std::string first = "RaidDetailsRewardsView.RewardsScrollRect/RaidRewardListItem[0]";
    EXPECT_EQ(Text(first + "._tierTitle"), "Ancient");
    EXPECT_THAT(Texts(first), Contains("2,500"));
    PhotographAtEveryShape("raid_rewards_tab");
    Tap(first + "._chestButton");
    WaitForText("Heartwood Chest");
    PhotographAtEveryShape("raid_rewards_chest");
    // The chest's own picture stands above its drops, which take the rest of the window.
    EXPECT_TRUE(IsShowing("LootTableInfoPopupView.CustomImage"));
    EXPECT_LT(Bounds("LootTableInfoPopupView.ChanceDropsRoot").height,
              Bounds("LootTableInfoPopupView.TweenRoot").height -
                  Bounds("LootTableInfoPopupView.CustomImage").height);
}

TEST_F(Raids, AChestWithoutAPictureListsItsDropsFromTheTopOfItsWindow) {
    StartAtHome();
    auto drop = NewMessage<Serverproto::ItemCountRange>();
    drop->set_item_id(GOLD_ID);
    drop->set_count_min(100);
    drop->set_count_max(250);
    OpenPopup<LootTableInfoPopupController>(
        New<LootTableInfoPopupController::ChestInfoContext>(std::vector{drop}, "Mossy Chest", ""));
    WaitForText("Mossy Chest");
    Settle();
    PhotographAtEveryShape("chest_without_picture");
    EXPECT_FALSE(IsShowing("LootTableInfoPopupView.CustomImage"));
    EXPECT_TRUE(IsShowing("LootTableInfoPopupView.ChanceDropsRoot"));
    EXPECT_NEAR(Bounds("LootTableInfoPopupView.ChanceDropsRoot").height,
                Bounds("LootTableInfoPopupView.TweenRoot").height, 1.0f);
}

TEST_F(Raids, AnEnemysAuraPopupRecommendsUnitsThatOpenTheirDetails) {
    JoinClub(Serverproto::MEMBER_ROLE);
    OpenDetails();
    OpenPopup<RaidDetailsAuraPopupController>(New<RaidDetailsAuraPopupController::EnemyDetailsContext>(1101));
    WaitForView("RaidDetailsAuraPopupView");
    EXPECT_EQ(Text("RaidDetailsAuraPopupView.AuraNameLabel"), "Thorn Mantle");
    PhotographAtEveryShape("raid_aura_popup");
    Tap("RaidDetailsAuraPopupView.RecommendedUnitScrollRect/RaidRecommendedUnitListItem[0]");
    WaitForState<UnitDetailsGameState>();
}

TEST_F(Raids, ARunningRaidWhoseShowcaseAndTierStatusCannotBeHadStillShowsItsSummary) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartElderTier();
    StartAtHome();
    // The showcase names a scene that no bundle holds, and the tier's lock state cannot be fetched.
    auto raid = Thornwood();
    raid->clear_showcase_environments();
    raid->add_showcase_environments("env_raid_nowhere/showcase");
    Server().Inject("get_raid_tiers_status", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("Error getting raid status: 2001");
    ExpectError("Fatal error loading a scene");
    ExpectError("Failed to load asset with id [env_raid_nowhere/showcase]");
    Enter<RaidDetailsGameState>(
        New<RaidDetailsGameState::RaidDetailsTransitionContext>(raid, RaidDetailsGameState::Tabs::Summary));
    WaitForView(SUMMARY);
    EXPECT_EQ(Text("RaidDetailsSummaryView.TierLabel"), "Elder");
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
    // Without a lock state the tier counts as open, and the battle is offered.
    EXPECT_TRUE(Cast<Selectable>(Find("RaidDetailsSummaryView.BattleButton"))->Interactable());
    PhotographAtEveryShape("raid_summary_without_showcase");
    Tap("RaidDetailsSummaryView.BattleButton");
    WaitForState<SquadSelectGameState>();
}

TEST_F(Raids, ASummaryWhoseStatusCannotBeHadGoesHome) {
    JoinClub(Serverproto::MEMBER_ROLE);
    StartAtHome();
    Server().Inject("get_raid_status", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("Error getting raid status");
    ExpectError("Unable to get raid status");
    Get<GameStateMachine>()->EnterState<RaidDetailsGameState>(
        New<RaidDetailsGameState::RaidDetailsTransitionContext>(Thornwood(),
                                                                RaidDetailsGameState::Tabs::Summary));
    WaitForHome();
    Tap("HomeView.BattleButton");
    WaitForView("HomeBattleSelectionView");
}

// The hub's calls go one after another, in the order they are listed below: the statuses name the raids the
// domain holds, the chests left are those of raids without a status, and the service sends one call at a
// time. A call added to that chain, or one sent twice, makes the opening longer than the chain.
TEST_F(Raids, OnASlowNetworkAClubMembersHubOpensInTheTimeOfItsFiveCalls) {
    JoinClub(Serverproto::MEMBER_ROLE);
    SetLevel(40);
    const HeldOpening opening = OpenHubOnASlowNetwork();
    EXPECT_THAT(opening.Calls, testing::ElementsAre("get_raid_status", "get_club_raid_leaderboard_rank",
                                                    "get_pending_raid_rewards", "get_club_item_inventory",
                                                    "get_expedition_definition"));
    ExpectTheTimeOfAChain(opening, opening.Calls.size(), LATE_S, "A club member's hub");
    WaitUntil([this] { return IsShowing(Row(1)); }, "the expedition's row");
    EXPECT_EQ(Text(Row(0) + "._title"), "The Thornwood Warden");
}

TEST_F(Raids, OnASlowNetworkTheHubOfAPlayerWithoutAClubWaitsForTheExpeditionAlone) {
    SetLevel(40);
    const HeldOpening opening = OpenHubOnASlowNetwork();
    EXPECT_THAT(opening.Calls, testing::ElementsAre("get_expedition_definition"));
    ExpectTheTimeOfAChain(opening, 1, LATE_S, "The hub of a player without a club");
    EXPECT_FALSE(IsShowing("RaidSelectView.RankContainer"));
}

TEST_F(Raids, OnASlowNetworkARefusedStatusStillShowsTheRowsAndTakesThePlayerHome) {
    JoinClub(Serverproto::MEMBER_ROLE);
    SetLevel(40);
    Server().Inject("get_raid_status", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("couldn't load raid status, failed with error code");
    const HeldOpening opening = OpenHubOnASlowNetwork();
    EXPECT_EQ(opening.Calls.front(), "get_raid_status");
    WaitForText("The raids could not be loaded. Please try again.");
    // The chain goes on behind the alert, in its own time.
    WaitUntil([this] { return IsShowing(Row(1)); }, "the rows behind the alert");
    EXPECT_EQ(Server().CallCount(), 5u);
    EXPECT_FALSE(IsShowing(Row(0) + "._healthBarWidget"));
    Tap("DialogView.ButtonOne");
    WaitForState<HomeGameState>();
}

TEST_F(Raids, OnASlowNetworkARefusedRankOpensTheHubInTheTimeOfItsChainWithNoRank) {
    JoinClub(Serverproto::MEMBER_ROLE);
    SetLevel(40);
    Server().Inject("get_club_raid_leaderboard_rank", Sandbox::Fault::Fail(Serverproto::Error));
    const HeldOpening opening = OpenHubOnASlowNetwork();
    ExpectTheTimeOfAChain(opening, 5, LATE_S, "A hub whose rank is refused");
    EXPECT_EQ(Text("RaidSelectView.ClubRaidRankLabel"), "Unranked");
    EXPECT_EQ(Text("RaidSelectView.ClubRaidPointsLabel"), "0");
}

// The popup of a raid's important effects keeps nothing of what it lists: left for another screen, as a
// link from outside leaves it, the screen comes back without it, where it came back empty and threw.
TEST_F(Raids, TheImportantEffectsLeftForAnotherScreenDoNotComeBackEmpty) {
    StartAtHome();
    OpenPopup<ImportantEffectsController>(
        New<ImportantEffectsController::Context>(std::vector<ImportantMutatorData>{}));
    WaitForView("ImportantEffectsView");
    Get<GameStateMachine>()->EnterState<InventoryGameState>();
    WaitForState<InventoryGameState>();
    PressBack();
    WaitForHome();
    Settle();
    EXPECT_FALSE(View("ImportantEffectsView"));
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

}  // namespace

}  // namespace Taviolo

// A leaderboard challenge's screen, from the schedule of events: its tabs and standings with the player's row
// pinned, the ranked rewards of each tab, the rules, standings that cannot be loaded, and what each member
// of a club gave.

#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/screen/event_group_list_item.h"
#include "events/screen/event_view.h"
#include "events/screen/scheduled_event_game_state.h"
#include "home/profile/player_profile_game_state.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"
#include "sandbox/events/event_content.h"
#include "social/hub/social_game_state.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_club_contribution_view.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_game_state.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_info_popup.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_view.h"
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_list_item.h"
#include "support/engine/ui_driver.h"
#include "support/journey.h"
#include "support/planted_links.h"

namespace Taviolo {
namespace {

using Sandbox::Fault;
using testing::Contains;

class LeaderboardChallenge : public Journey {
protected:
    static constexpr uint64_t CHALLENGES_LEVEL = 15;

    LeaderboardChallenge() { SetLevel(CHALLENGES_LEVEL); }

    /// Taps the challenge's row of the schedule.
    void EnterChallenge(uint64_t challengeId = Sandbox::EMBER_SPRINT_ID) {
        StartAtHome();
        if (challengeId == Sandbox::GALE_CUP_ID) {
            // The cup opens a little after the schedule, and the player has joined it.
            Server().Edit([](Sandbox::World& world) { world.Number(Sandbox::GaleCupJoinedKey()) = 1; });
            Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + 60)));
        }
        Tap("HomeView.ScheduledEventsButton");
        WaitForState<ScheduledEventGameState>();
        WaitForView("ResolvedEventMilestoneRewardsView");
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
        const auto view = View<ScheduledEventView>();
        view->ScrollToEventGroup(challengeId, 0.0f);
        Wait(0.5f);
        for (const auto& row : FindAll<EventGroupListItem>("ScheduledEventView.EventGroupList")) {
            if (row->IsVisible() && row->EventGroupId() == challengeId) {
                Tap(row->GetTransform()
                        ->FindDescendant("_enterButtonSmall")
                        ->GetSceneObject()
                        ->GetComponent<Button>());
                return;
            }
        }
        throw std::runtime_error("the challenge is not listed");
    }

    void OpenChallenge(uint64_t challengeId = Sandbox::EMBER_SPRINT_ID) {
        EnterChallenge(challengeId);
        WaitForState<LeaderboardChallengeGameState>();
        WaitForView("LeaderboardChallengeView");
    }

    void WaitForStandings() {
        WaitUntil(
            [this] {
                return !View("LoadingScrimView") && !View<LeaderboardChallengeView>()->Scores().empty();
            },
            "the standings");
    }
};

// A challenge whose way to earn points names a unit that the game data does not hold offers no Earn Points
// that would do nothing.
TEST_F(LeaderboardChallenge, AWayToEarnPointsToWhatIsNotThereIsNotOffered) {
    Server().ChangeAnswers([](const std::string&, Sandbox::ProtoMessage& answer) {
        return PlantLinks(answer, "LeaderboardChallengeDefinition", Gamedata::DeepLinkLocation::UnitDetails,
                          "987654");
    });
    OpenChallenge();
    WaitForStandings();
    EXPECT_TRUE(IsShowing("LeaderboardChallengeView.PersonalTab"));
    EXPECT_FALSE(IsShowing("LeaderboardChallengeView.EarnPointsButton"));
    Server().ChangeAnswers(nullptr);
}

TEST_F(LeaderboardChallenge, TheStandingsOfEachTabShowThePlayerPinnedAndTheirRewards) {
    OpenChallenge();
    WaitForStandings();
    const auto view = View<LeaderboardChallengeView>();
    // Personal rewards are defined, so the contest group's board comes first.
    EXPECT_EQ(view->SelectedTab(), LeaderboardChallengeTab::Personal);
    EXPECT_THAT(Server().Calls(), Contains("get_leaderboard_challenge_leaderboard"));
    EXPECT_EQ(Text("LeaderboardChallengeView.TitleLabel"), Localize("CHALLENGE_EMBER_SPRINT_NAME"));
    EXPECT_TRUE(IsShowing("LeaderboardChallengeView.PersonalTab"));
    EXPECT_TRUE(IsShowing("LeaderboardChallengeView.PlayerGlobalTab"));
    EXPECT_TRUE(IsShowing("LeaderboardChallengeView.ClubGlobalTab"));
    EXPECT_TRUE(IsShowing("LeaderboardChallengeView.EarnPointsButton"));
    EXPECT_FALSE(IsShowing("LeaderboardChallengeView.NoLeaderboardEntries"));
    // The best place pays what the first band pays.
    const auto* best = view->GetRewardsForRank(1);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->size(), 2u);
    EXPECT_EQ(view->GetRewardsForRank(1000), nullptr);
    // A player's row wears the level badge only when the entry knows the level.
    const auto rows = FindAll<LeaderboardChallengeListItem>("LeaderboardChallengeView.LeaderboardScrollRect");
    ASSERT_FALSE(rows.empty());
    const auto badgeShown = [](const Ref<LeaderboardChallengeListItem>& row) {
        return row->GetTransform()->FindDescendant("_levelBadge")->GetSceneObject()->IsActiveInHierarchy();
    };
    for (const auto& row : rows) {
        if (row->GetSceneObject()->IsActiveInHierarchy()) {
            EXPECT_EQ(badgeShown(row), row->Target().Level.has_value()) << row->Target().Id;
        }
    }
    const LeaderboardChallengeEntry sample = rows.front()->Target();
    rows.front()->SetData({.Id = "unranked", .PrimaryName = "Nobody"}, false, 0, nullptr);
    EXPECT_FALSE(badgeShown(rows.front()));
    // Put back as it was bound, rewards and all, for the pictures below.
    rows.front()->SetData(sample, false, 0, view->GetRewardsForRank(sample.Rank));
    EXPECT_TRUE(badgeShown(rows.front()));
    PhotographAtEveryShape("leaderboard_challenge");

    Tap("LeaderboardChallengeView.SeeRewardRanks");
    Settle();
    EXPECT_EQ(view->SelectedMenu(), LeaderboardChallengeMenu::RankedRewards);
    EXPECT_EQ(view->RankRewards().size(), 3u);
    PhotographAtEveryShape("leaderboard_challenge_rewards");

    // The global tab keeps the rewards menu, with the global bands.
    Tap("LeaderboardChallengeView.PlayerGlobalTab");
    Settle();
    EXPECT_EQ(view->SelectedTab(), LeaderboardChallengeTab::PlayerGlobal);
    EXPECT_EQ(view->RankRewards().size(), 4u);
    Server().ClearCalls();
    Tap("LeaderboardChallengeView.SeeLeaderboard");
    WaitForStandings();
    EXPECT_THAT(Server().Calls(), Contains("get_leaderboard_challenge_global_leaderboard"));

    Tap("LeaderboardChallengeView.InfoButton");
    WaitForView("LeaderboardChallengeInfoPopupView");
    EXPECT_EQ(Text("LeaderboardChallengeInfoPopupView.Title"),
              Localize("CHALLENGE_EMBER_SPRINT_RULES_TITLE"));
    PhotographAtEveryShape("leaderboard_challenge_rules");
}

/// The gale cup gives no rules of its own: its screen offers no information that would open an empty popup.
/// The sprint's rules leave out the part about milestones that a challenge does not give.
TEST_F(LeaderboardChallenge, OnlyAChallengeWithRulesOffersItsInformation) {
    OpenChallenge(Sandbox::GALE_CUP_ID);
    Settle();
    EXPECT_FALSE(IsShowing("LeaderboardChallengeView.InfoButton"));
    EXPECT_TRUE(IsShowing("LeaderboardChallengeView.MilestoneButton"));

    OpenPopup<LeaderboardChallengeInfoPopupController>(
        New<LeaderboardChallengeInfoPopupController::TransitionContext>(
            LeaderboardChallengeInfoPopup{.TitleKey = "CHALLENGE_EMBER_SPRINT_RULES_TITLE",
                                          .DescriptionKey = "CHALLENGE_EMBER_SPRINT_RULES"}));
    WaitForView("LeaderboardChallengeInfoPopupView");
    EXPECT_TRUE(IsShowing("LeaderboardChallengeInfoPopupView.Body"));
    EXPECT_FALSE(IsShowing("LeaderboardChallengeInfoPopupView.EventMilestoneInfoBody"));
}

/// The gale cup opens with the tide group and asks to be joined: its row offers the join until the player
/// taps it, and the server remembers.
class ChallengeToJoin : public LeaderboardChallenge {
protected:
    /// The schedule, once the cup has opened, scrolled to the cup's row.
    Ref<EventGroupListItem> OpenScheduleAtTheCup() {
        StartAtHome();
        Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + 60)));
        Tap("HomeView.ScheduledEventsButton");
        WaitForState<ScheduledEventGameState>();
        WaitForView("ResolvedEventMilestoneRewardsView");
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
        return CupRow();
    }

    /// The cup's row, scrolled into view.
    Ref<EventGroupListItem> CupRow() {
        View<ScheduledEventView>()->ScrollToEventGroup(Sandbox::GALE_CUP_ID, 0.0f);
        Wait(0.5f);
        for (const auto& row : FindAll<EventGroupListItem>("ScheduledEventView.EventGroupList")) {
            if (row->EventGroupId() == Sandbox::GALE_CUP_ID && UiDriver::CanReach(row)) {
                return row;
            }
        }
        throw std::runtime_error("the cup is not listed");
    }

    static Ref<Button> JoinButton(const Ref<EventGroupListItem>& row) {
        return row->GetTransform()
            ->FindDescendant("_activationButton")
            ->GetSceneObject()
            ->GetComponent<Button>();
    }

    static bool OffersToJoin(const Ref<EventGroupListItem>& row) {
        return JoinButton(row)->GetSceneObject()->IsActiveInHierarchy();
    }

    bool Joined() {
        bool joined = false;
        Server().Edit([&joined](Sandbox::World& world) { joined = Sandbox::GaleCup(world).is_activated(); });
        return joined;
    }
};

/// What a challenge's row of the schedule shows of the player's standing.
Ref<SceneObject> StandingOf(const Ref<EventGroupListItem>& row) {
    return row->GetTransform()->FindDescendant("_activeContent")->GetSceneObject();
}

std::string RanksOf(const Ref<EventGroupListItem>& row) {
    return row->GetTransform()->FindDescendant("_rankLabel")->GetSceneObject()->GetComponent<Label>()->Text();
}

TEST_F(ChallengeToJoin, TheCupBeforeItOpensShowsNoStandingAndCannotBeJoined) {
    StartAtHome();
    Tap("HomeView.ScheduledEventsButton");
    WaitForState<ScheduledEventGameState>();
    WaitForView("ResolvedEventMilestoneRewardsView");
    Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
    WaitUntilGone("ResolvedEventMilestoneRewardsView");
    // The server sends no standing for a challenge that has not begun.
    const auto row = CupRow();
    EXPECT_FALSE(StandingOf(row)->IsActiveInHierarchy());
    EXPECT_FALSE(
        row->GetTransform()->FindDescendant("_rewardImage")->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_FALSE(OffersToJoin(row));
}

// The sprint's boards show the player with the points and at the places that their standing tells.
TEST_F(LeaderboardChallenge, TheSprintsBoardsShowThePlayerAsTheirStandingSays) {
    OpenChallenge();
    const auto challenges = Get<LeaderboardChallengeDomainController>();
    const auto sprint = Lists::FindOrDefault(challenges->GetDefinitions(), [](const auto& definition) {
        return definition->definition_id() == Sandbox::EMBER_SPRINT_ID;
    });
    ASSERT_TRUE(sprint);
    // As the schedule told it, before a board was read.
    const Serverproto::LeaderboardChallengeStatus told = *challenges->GetStatus(sprint);
    const std::string self = Get<PlayerDomainController>()->Record().id();
    const auto own = [&] {
        const auto rows = View<LeaderboardChallengeView>()->Scores();
        const auto row = std::ranges::find_if(rows, [&](const auto& entry) { return entry.Id == self; });
        return row == rows.end() ? LeaderboardChallengeEntry{} : *row;
    };
    WaitForStandings();
    EXPECT_EQ(own().Score, static_cast<uint64_t>(told.personal_score_info().points()));
    EXPECT_EQ(own().Rank, told.personal_score_info().rank());
    Tap("LeaderboardChallengeView.PlayerGlobalTab");
    WaitUntil(
        [&] {
            return own().Rank != 0 &&
                   View<LeaderboardChallengeView>()->SelectedTab() == LeaderboardChallengeTab::PlayerGlobal;
        },
        "the global board");
    WaitForStandings();
    EXPECT_EQ(own().Score, static_cast<uint64_t>(told.global_score_info().points()));
    EXPECT_EQ(own().Rank, told.global_score_info().rank());
}

TEST_F(LeaderboardChallenge, AChallengesRowListsOnlyTheRanksThePlayerHolds) {
    EnterChallenge();
    WaitForState<LeaderboardChallengeGameState>();
    PressBack();
    WaitForState<ScheduledEventGameState>();
    const auto challenges = Get<LeaderboardChallengeDomainController>();
    const auto sprint = Lists::FindOrDefault(challenges->GetDefinitions(), [](const auto& definition) {
        return definition->definition_id() == Sandbox::EMBER_SPRINT_ID;
    });
    ASSERT_TRUE(sprint);
    // Not among the best of all players, so not ranked on the global board; in no club, so on no club board.
    challenges->GetStatus(sprint)->mutable_global_score_info()->set_rank(0);
    const auto view = View<ScheduledEventView>();
    view->UpdateEventGroupStatus(true);
    view->ScrollToEventGroup(Sandbox::EMBER_SPRINT_ID, 0.0f);
    Wait(0.5f);
    for (const auto& row : FindAll<EventGroupListItem>("ScheduledEventView.EventGroupList")) {
        if (row->IsVisible() && row->EventGroupId() == Sandbox::EMBER_SPRINT_ID) {
            EXPECT_EQ(RanksOf(row),
                      Format("Personal: #{0}", challenges->GetStatus(sprint)->personal_score_info().rank()));
            return;
        }
    }
    FAIL() << "the challenge is not listed";
}

TEST_F(ChallengeToJoin, TheCupIsJoinedFromItsRowAndStaysJoined) {
    EXPECT_TRUE(OffersToJoin(OpenScheduleAtTheCup()));
    EXPECT_THAT(Texts("ScheduledEventView.EventGroupList"), Contains(Localize("CHALLENGE_GALE_CUP_NAME")));
    PhotographAtEveryShape("leaderboard_challenge_to_join");

    const auto row = CupRow();
    Tap(JoinButton(row));
    const auto request = Server().LastRequest<Serverproto::ActivateLeaderboardChallengeRequest>(
        "activate_leaderboard_challenge");
    Serverproto::LeaderboardChallengeDefinition cup;
    Server().Edit([&cup](Sandbox::World& world) { cup = Sandbox::GaleCup(world); });
    EXPECT_EQ(request.challenge_id().definition_id(), Sandbox::GALE_CUP_ID);
    EXPECT_EQ(request.challenge_id().start_time(), cup.start_time());
    EXPECT_EQ(request.end_time(), cup.cooldown_end_time());
    Wait(1.0f);
    EXPECT_FALSE(OffersToJoin(row));
    EXPECT_TRUE(Joined());
    PhotographAtEveryShape("leaderboard_challenge_joined");

    // The schedule fetched anew lists the cup joined.
    PressBack();
    WaitForHome();
    Tap("HomeView.ScheduledEventsButton");
    WaitForState<ScheduledEventGameState>();
    Settle();
    const auto& definitions = Get<LeaderboardChallengeDomainController>()->GetDefinitions();
    const auto listed = std::ranges::find_if(definitions, [](const auto& definition) {
        return definition->definition_id() == Sandbox::GALE_CUP_ID;
    });
    ASSERT_NE(listed, definitions.end());
    EXPECT_TRUE((*listed)->is_activated());
}

// Once joined and open, the cup stands the player on its boards, and the festival points that they earn from
// then on count in it.
TEST_F(ChallengeToJoin, AJoinedCupThatHasOpenedShowsTheStandingItsPointsEarn) {
    Server().Edit([](Sandbox::World& world) { world.Number(Sandbox::GaleCupJoinedKey()) = 1; });
    const auto row = OpenScheduleAtTheCup();
    EXPECT_TRUE(StandingOf(row)->IsActiveInHierarchy());
    EXPECT_THAT(RanksOf(row), testing::HasSubstr("Personal: #"));
    EXPECT_FALSE(OffersToJoin(row));

    const auto standing = [](Sandbox::World& world) {
        Serverproto::GetCurrentLeaderboardChallengesResponse kept;
        Sandbox::Answer(world, "get_current_leaderboard_challenges",
                        Serverproto::GetCurrentLeaderboardChallengesRequest(), kept);
        for (const auto& status : kept.current_statuses()) {
            if (status.challenge_id() == Sandbox::GALE_CUP_ID) {
                return status.personal_score_info().points();
            }
        }
        return -1;
    };
    Server().Edit([&](Sandbox::World& world) {
        const int32_t before = standing(world);
        ASSERT_GE(before, 0);
        Serverproto::InventoryDelta told;
        Sandbox::Grant(world, &told, Sandbox::EMBER_POINTS_ID, 15);
        EXPECT_TRUE(std::ranges::any_of(told.earned_lc_points(), [](const auto& earned) {
            return earned.challenge_id() == Sandbox::GALE_CUP_ID && earned.earned_points() == 15;
        }));
        EXPECT_EQ(standing(world), before + 15);
    });
}

/// A cup that ended before the player joined it is listed as ended, and no longer offers the join.
TEST_F(ChallengeToJoin, ACupThatEndedUnjoinedOffersNoJoin) {
    constexpr int64_t DAY_S = 24 * 60 * 60;
    Server().Edit([](Sandbox::World& world) {
        world.Number("events.schedule_start") = static_cast<int64_t>(world.Now()) -
                                                static_cast<int64_t>(Sandbox::TIDE_DELAY_S) - 3 * DAY_S -
                                                3600;
    });
    StartAtHome();
    Tap("HomeView.ScheduledEventsButton");
    WaitForState<ScheduledEventGameState>();
    Settle();
    if (View("ResolvedEventMilestoneRewardsView")) {
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
    }
    const auto row = CupRow();
    EXPECT_FALSE(OffersToJoin(row));
    EXPECT_FALSE(Joined());
    Wait(1.0f);
    EXPECT_FALSE(OffersToJoin(row)) << "the row's tick offers it no more than its binding";
    EXPECT_THAT(Server().Calls(), testing::Not(Contains("activate_leaderboard_challenge")));

    // Nor does the server take a join that comes too late.
    const auto joinLate = [](Sandbox::World& world) {
        const Serverproto::LeaderboardChallengeDefinition cup = Sandbox::GaleCup(world);
        Serverproto::ActivateLeaderboardChallengeRequest request;
        request.mutable_challenge_id()->set_definition_id(cup.definition_id());
        request.mutable_challenge_id()->set_start_time(cup.start_time());
        request.set_end_time(cup.cooldown_end_time());
        Serverproto::ActivateLeaderboardChallengeResponse response;
        Sandbox::Answer(world, "activate_leaderboard_challenge", request, response);
    };
    // An ordinary refusal: the passing of time, not a fault of the client's, ended the cup.
    bool refused = false;
    bool calledOut = false;
    try {
        Server().Edit(joinLate);
    } catch (const Sandbox::ClientFault&) {
        calledOut = true;
    } catch (const Sandbox::Refusal&) {
        refused = true;
    }
    EXPECT_TRUE(refused);
    EXPECT_FALSE(calledOut);
    EXPECT_FALSE(Joined());
}

// The server joins the player to the cup, but its answer never comes: the record and the schedule are read
// again, and the cup's row shows it joined, with no join offered again.
TEST_F(ChallengeToJoin, AJoinWhoseAnswerIsLostShowsTheCupJoinedOnceTheScheduleIsReadAgain) {
    const auto row = OpenScheduleAtTheCup();
    ExpectError("while activating leaderboard challenge");
    LoseTheAnswer({.Call = "activate_leaderboard_challenge", .Reads = {"player", "get_scheduled_events"}},
                  [&] { Tap(JoinButton(row)); });
    EXPECT_TRUE(Joined());
    EXPECT_FALSE(OffersToJoin(CupRow())) << "the cup is joined on the server";
    EXPECT_FALSE(View("SystemDialogView"));
    EXPECT_EQ(CallsOf("activate_leaderboard_challenge"), 1u);
}

TEST_F(ChallengeToJoin, AJoinThatFailsIsOfferedAgain) {
    const auto row = OpenScheduleAtTheCup();
    Server().Inject("activate_leaderboard_challenge", Fault::Fail(Serverproto::Error));
    ExpectError("while activating leaderboard challenge");
    Tap(JoinButton(row));
    Wait(1.0f);
    Settle();
    EXPECT_FALSE(Joined());
    EXPECT_THAT(Server().Calls(), Contains("activate_leaderboard_challenge"));
}

TEST_F(LeaderboardChallenge, StandingsThatCannotBeLoadedGoHome) {
    Server().Inject("get_leaderboard_challenge_leaderboard", Fault::Fail(Serverproto::Error));
    ExpectError("Error code 2001 while getting leaderboard for leaderboard challenge");
    EnterChallenge();
    WaitForHome();
    EXPECT_FALSE(View("LoadingScrimView"));
}

}  // namespace
}  // namespace Taviolo

namespace Taviolo {
namespace {

/// The player leads a club of their own, which stands third on the challenge's club board.
class ClubChallenge : public LeaderboardChallenge {
protected:
    /// One of the sample club crests.
    static constexpr uint64_t CREST_ID = 14101;

    ClubChallenge() {
        Server().Edit([](Sandbox::World& world) {
            Sandbox::Grant(world, nullptr, world.GemsId(), 1000);
            Serverproto::CreateClubRequest request;
            request.set_name("Ember Wardens");
            request.mutable_settings()->set_description("Wardens of the ember road.");
            request.mutable_settings()->set_avatar_id(CREST_ID);
            Serverproto::CreateClubResponse response;
            Sandbox::Answer(world, "create_club", request, response);
        });
    }

    void OpenClubBoard(uint64_t challengeId = Sandbox::EMBER_SPRINT_ID) {
        OpenChallenge(challengeId);
        WaitForStandings();
        Server().ClearCalls();
        Tap("LeaderboardChallengeView.ClubGlobalTab");
        WaitUntil(
            [this] {
                return Lists::Contains(Server().Calls(), "get_leaderboard_challenge_club_leaderboard");
            },
            "the club board");
        WaitForStandings();
    }

    /// The button of the list's row that shows the club, scrolled into view.
    Ref<Button> ClubRow(const std::string& clubId) {
        for (const auto& row :
             FindAll<LeaderboardChallengeListItem>("LeaderboardChallengeView.LeaderboardScrollRect")) {
            if (row->Target().Id == clubId && UiDriver::CanReach(row)) {
                return row->GetTransform()
                    ->FindDescendant("_button")
                    ->GetSceneObject()
                    ->GetComponent<Button>();
            }
        }
        throw std::runtime_error("the club's row is not shown");
    }

    void TapClubRow(const std::string& clubId) { Tap(ClubRow(clubId)); }
};

TEST_F(ClubChallenge, AClubsRowListsWhatEachMemberGaveAndLeadsToTheClub) {
    OpenClubBoard();
    TapClubRow(Get<PlayerDomainController>()->Record().club_id());
    WaitForView("LeaderboardChallengeClubContributionView");
    WaitUntil([this] { return !View("LoadingScrimView"); }, "the contributions");
    EXPECT_THAT(Server().Calls(), Contains("get_event_milestone_contributions"));
    EXPECT_THAT(Server().Calls(), Contains("get_club"));
    EXPECT_EQ(Text("LeaderboardChallengeClubContributionView.ClubName"), "Ember Wardens");
    const auto view = View<LeaderboardChallengeClubContributionView>();
    ASSERT_FALSE(view->Data().empty());
    // The player founded the club, and so leads it.
    EXPECT_TRUE(view->Data().front()->IsClubLeader);
    PhotographAtEveryShape("leaderboard_challenge_club_contribution");
    Tap("LeaderboardChallengeClubContributionView.GotoClubButton");
    WaitForState<SocialGameState>();
}

TEST_F(ClubChallenge, TheCupNamesTheTableWhoseContributionsItsClubRowsList) {
    OpenClubBoard(Sandbox::GALE_CUP_ID);
    TapClubRow(Get<PlayerDomainController>()->Record().club_id());
    WaitForView("LeaderboardChallengeClubContributionView");
    WaitUntil([this] { return !View("LoadingScrimView"); }, "the contributions");
    EXPECT_EQ(Server()
                  .LastRequest<Serverproto::GetEventMilestoneContributionsRequest>(
                      "get_event_milestone_contributions")
                  .reward_table_id(),
              Sandbox::GALE_MILESTONES_ID);
    EXPECT_FALSE(View("DialogView"));
    EXPECT_FALSE(View<LeaderboardChallengeClubContributionView>()->Data().empty());
}

TEST_F(ClubChallenge, AClubThatCannotBeFoundSaysSoAndClosesItsPopup) {
    OpenClubBoard();
    // A rival club on the board, which has broken up since the board was fetched.
    const auto rows = View<LeaderboardChallengeView>()->Scores();
    const auto rival = std::ranges::find_if(rows, [this](const auto& row) {
        return row.Id != Get<PlayerDomainController>()->Record().club_id();
    });
    ASSERT_NE(rival, rows.end());
    Server().Inject("get_club", Sandbox::Fault::Fail(Serverproto::NotFound));
    TapClubRow(rival->Id);
    WaitForView("DialogView");
    EXPECT_THAT(Texts("DialogView"), Contains(testing::HasSubstr(Localize("RPC_ERROR_NO_CLUB"))));
    Tap("DialogView.ButtonOne");
    Settle();
    EXPECT_FALSE(View("LeaderboardChallengeClubContributionView"));
    EXPECT_TRUE(IsIn<LeaderboardChallengeGameState>());
}

TEST_F(ClubChallenge, ContributionsThatCannotBeFetchedSaySoOnceAndCloseThePopup) {
    OpenClubBoard();
    Server().Inject("get_event_milestone_contributions", Sandbox::Fault::Fail(Serverproto::BadRequest));
    TapClubRow(Get<PlayerDomainController>()->Record().club_id());
    WaitForView("DialogView");
    EXPECT_THAT(Texts("DialogView"), Contains(testing::HasSubstr(Localize("RPC_ERROR_NO_CLUB"))));
    Tap("DialogView.ButtonOne");
    Settle();
    // The club's read, queued behind the refused one, fails with it: that is still one failure to the player.
    EXPECT_FALSE(View("DialogView"));
    EXPECT_FALSE(View("LeaderboardChallengeClubContributionView"));
    EXPECT_FALSE(View("LoadingScrimView"));
    EXPECT_TRUE(IsIn<LeaderboardChallengeGameState>());
}

// On a slow network the popup waits for the club under its own scrim until its list shows: a popup that
// opens meanwhile leaves the scrim up, and no tap in between, however quick after the answer, reaches the
// board beneath and opens the popup a second time.
TEST_F(ClubChallenge, AClubsRowWaitsForItsClubUnderItsScrimUntilTheListShows) {
    OpenClubBoard();
    const std::string clubId = Get<PlayerDomainController>()->Record().club_id();
    const Vector2 row = UiDriver::PointOn(ClubRow(clubId));
    OpenAPopupUnderALateAnswer({.Call = "get_club"}, [&] { Tap(ClubRow(clubId)); }, row);
    WaitForView("LeaderboardChallengeClubContributionView");
    EXPECT_FALSE(View("DialogView"));
    Tap("LeaderboardChallengeClubContributionView.CloseHandlers[0]");
    WaitUntilGone("LeaderboardChallengeClubContributionView");
    CloseTheMessagesPopup();

    // Frame by frame from the tap: the list comes a few frames after the club, and those frames are covered
    // too.
    Server().Inject("get_club", Sandbox::Fault::Delay(TimeSpan::FromSeconds(1)));
    const size_t clubReads = CallsOf("get_club");
    Tap(ClubRow(clubId));
    TapUnderTheScrimUntil([this] { return IsShowing("LeaderboardChallengeClubContributionView"); }, row,
                          "the contributions");
    Settle();
    EXPECT_EQ(CallsOf("get_club"), clubReads + 1) << "a tap reached the board under the popup's start";
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

}  // namespace
}  // namespace Taviolo

namespace Taviolo {
namespace {

/// The challenges that the schedule lists on their own, not ranking an arena.
constexpr uint64_t CHALLENGES[] = {Sandbox::EMBER_SPRINT_ID, Sandbox::GALE_CUP_ID};

/// On a challenge's screen the player taps each tab, a rival's row of each board and the milestones: each
/// opens what it shows, since every id that the screens send back came from the server.
class EveryChallenge : public ClubChallenge, public testing::WithParamInterface<uint64_t> {};

TEST_P(EveryChallenge, OpensWhatEachBoardsRowsAndItsMilestonesShow) {
    OpenChallenge(GetParam());
    WaitForStandings();
    // The table of cases holds every challenge that the schedule lists on its own.
    for (const auto& definition : Get<LeaderboardChallengeDomainController>()->GetDefinitions()) {
        if (definition->limited_time_arena_definition() == 0) {
            EXPECT_THAT(CHALLENGES, Contains(definition->definition_id()));
        }
    }
    const std::string playerId = Get<PlayerDomainController>()->Record().id();
    const std::string clubId = Get<PlayerDomainController>()->Record().club_id();
    for (const std::string tab : {"PersonalTab", "PlayerGlobalTab", "ClubGlobalTab"}) {
        const std::string path = "LeaderboardChallengeView." + tab;
        if (!IsShowing(path)) {
            continue;
        }
        SCOPED_TRACE(tab);
        Tap(path);
        Settle();
        WaitForStandings();
        const auto rows = View<LeaderboardChallengeView>()->Scores();
        const auto rival = std::ranges::find_if(
            rows, [&](const auto& row) { return row.Id != playerId && row.Id != clubId; });
        ASSERT_NE(rival, rows.end());
        if (tab == "ClubGlobalTab") {
            const std::string shot = "leaderboard_challenge_" + std::to_string(GetParam());
            PhotographAtEveryShape(shot + "_clubs");
            TapClubRow(rival->Id);
            WaitForView("LeaderboardChallengeClubContributionView");
            WaitUntil([this] { return !View("LoadingScrimView"); }, "the contributions");
            EXPECT_FALSE(View("DialogView"));
            EXPECT_FALSE(View<LeaderboardChallengeClubContributionView>()->Data().empty());
            PhotographAtEveryShape(shot + "_rival_contribution");
            PressBack();
            WaitUntilGone("LeaderboardChallengeClubContributionView");
            continue;
        }
        for (const auto& row :
             FindAll<LeaderboardChallengeListItem>("LeaderboardChallengeView.LeaderboardScrollRect")) {
            if (row->Target().Id == rival->Id && UiDriver::CanReach(row)) {
                Tap(row->GetTransform()->FindDescendant("_button")->GetSceneObject()->GetComponent<Button>());
                break;
            }
        }
        WaitForState<PlayerProfileGameState>();
        WaitForView("PlayerProfileView");
        EXPECT_FALSE(View("DialogView"));
        PressBack();
        WaitForState<LeaderboardChallengeGameState>();
        WaitForView("LeaderboardChallengeView");
        WaitForStandings();
    }
    Tap("LeaderboardChallengeView.MilestoneButton");
    WaitForState<EventMilestoneRewardGameState>();
    Settle();
    EXPECT_FALSE(View("DialogView"));
    for (const char* rpc :
         {"player_profile", "get_club", "get_event_milestone_contributions", "get_event_milestone_rewards"}) {
        EXPECT_THAT(Server().Calls(), Contains(rpc));
    }
}

INSTANTIATE_TEST_SUITE_P(Schedule, EveryChallenge, testing::ValuesIn(CHALLENGES));

}  // namespace
}  // namespace Taviolo

// A leaderboard challenge's screen, from the schedule of events: its tabs and standings with the player's row
// pinned, the ranked rewards of each tab, the rules, and standings that cannot be loaded.

#include "events/screen/event_group_list_item.h"
#include "events/screen/event_view.h"
#include "events/screen/scheduled_event_game_state.h"
#include "sandbox/core/fault.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/event_content.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_game_state.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_view.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using Sandbox::Fault;
using testing::Contains;

class LeaderboardChallenge : public Journey {
protected:
    static constexpr uint64_t CHALLENGES_LEVEL = 15;

    LeaderboardChallenge() { SetLevel(CHALLENGES_LEVEL); }

    /// Taps the challenge's row of the schedule.
    void EnterChallenge() {
        StartAtHome();
        Tap("HomeView.ScheduledEventsButton");
        WaitForState<ScheduledEventGameState>();
        WaitForView("ResolvedEventMilestoneRewardsView");
        Tap("ResolvedEventMilestoneRewardsView.CloseHandlers[0]");
        WaitUntilGone("ResolvedEventMilestoneRewardsView");
        const auto view = View<ScheduledEventView>();
        view->ScrollToEventGroup(Sandbox::EMBER_SPRINT_ID, 0.0f);
        Wait(0.5f);
        for (const auto& row : FindAll<EventGroupListItem>("ScheduledEventView.EventGroupList")) {
            if (row->IsVisible() && row->EventGroupId() == Sandbox::EMBER_SPRINT_ID) {
                Tap(row->GetTransform()
                        ->FindDescendant("_enterButtonSmall")
                        ->GetSceneObject()
                        ->GetComponent<Button>());
                return;
            }
        }
        throw std::runtime_error("the challenge is not listed");
    }

    void OpenChallenge() {
        EnterChallenge();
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

TEST_F(LeaderboardChallenge, StandingsThatCannotBeLoadedGoHome) {
    Server().Inject("get_leaderboard_challenge_leaderboard", Fault::Fail(Serverproto::Error));
    ExpectError("Error code 2001 while getting leaderboard for leaderboard challenge");
    EnterChallenge();
    WaitForHome();
    EXPECT_FALSE(View("LoadingScrimView"));
}

}  // namespace
}  // namespace Taviolo

// The toast that a battle shows when it moves one of the player's activities.

#include "battle/model/battle_actions.h"
#include "framework/widgets/tally_label.h"
#include "sandbox/events/event_content.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

constexpr uint64_t CONQUEROR_ID = 9901;
constexpr uint64_t SPRINT_SCORE_ID = 9902;
constexpr const char* PROGRESS = "BattleActivityToastView.ProgressLabel";

class BattleActivityToast : public BattleJourney {
protected:
    /// Two of the player's activities: one to reach 5 in, and one that keeps the best score of the ember
    /// sprint, whose standing already counts 340 points.
    void HoldActivities() {
        Server().Edit([](Sandbox::World& world) {
            Serverproto::PlayerActivity& goal = *world.Player().add_activities();
            goal.set_definition_id(CONQUEROR_ID);
            goal.set_name("ACHIEVEMENT_CONQUEROR");
            goal.set_description("ACHIEVEMENT_CONQUEROR_DESC");
            goal.set_type(Serverproto::DAILY_PLAYER_ACTIVITY);
            goal.set_required_value(5);
            Serverproto::PlayerActivity& best = *world.Player().add_activities();
            best.set_definition_id(SPRINT_SCORE_ID);
            best.set_name("ACHIEVEMENT_CONQUEROR");
            best.set_description("ACHIEVEMENT_CONQUEROR_DESC");
            best.set_required_value(1000);
            best.set_score_type(Serverproto::HIGH_SCORE);
            best.set_related_leaderboard_challenge_id(Sandbox::EMBER_SPRINT_ID);
        });
    }

    /// As the battle reports it for the local player.
    void Progress(uint64_t activityId, uint64_t value) {
        Dispatch(DBattleActivityUpdateAction{activityId, value});
        Wait(0.6f);
    }
};

TEST_F(BattleActivityToast, ProgressIsToastedUntilTheGoalIsReachedOnce) {
    HoldActivities();
    StartBattle({});
    ASSERT_TRUE(WaitForTurn());
    EXPECT_FALSE(IsShowing("BattleActivityToastView"));
    Progress(CONQUEROR_ID, 3);
    ASSERT_TRUE(IsShowing("BattleActivityToastView"));
    EXPECT_EQ(Text("BattleActivityToastView.ActivityNameLabel"), "Conqueror");
    EXPECT_EQ(Text(PROGRESS), "3 / 5");
    EXPECT_FALSE(IsShowing("BattleActivityToastView.PassportFreeContainer"));
    EXPECT_FALSE(IsShowing("BattleActivityToastView.LeaderboardChallengeIconContainer"));
    PhotographAtEveryShape("battle_activity_toast");

    Progress(CONQUEROR_ID, 7);
    EXPECT_EQ(Text(PROGRESS), "5 / 5") << "a goal overshot shows as reached";
    Progress(CONQUEROR_ID, 4);
    EXPECT_EQ(Text(PROGRESS), "5 / 5") << "a reached goal is toasted once";
}

TEST_F(BattleActivityToast, AScoreIsToastedOnlyWhenItBeatsTheBestSoFar) {
    HoldActivities();
    StartBattle({});
    ASSERT_TRUE(WaitForTurn());
    Progress(SPRINT_SCORE_ID, 340);
    EXPECT_FALSE(IsShowing("BattleActivityToastView")) << "equal to the standing's points";

    Progress(SPRINT_SCORE_ID, 400);
    ASSERT_TRUE(IsShowing("BattleActivityToastView"));
    EXPECT_TRUE(IsShowing("BattleActivityToastView.LeaderboardChallengeIconContainer"));
    EXPECT_FALSE(IsShowing("BattleActivityToastView.PassportFreeContainer"));
    Wait(2.0f);
    EXPECT_EQ(Text(PROGRESS), "400");
    EXPECT_TRUE(IsShowing("BattleActivityToastView.NewScoreLabel"));
    PhotographAtEveryShape("battle_activity_high_score");

    // The next better score counts up from the one that this battle toasted last.
    Progress(SPRINT_SCORE_ID, 380);
    Wait(2.0f);
    EXPECT_EQ(Text(PROGRESS), "400");
    Dispatch(DBattleActivityUpdateAction{SPRINT_SCORE_ID, 450});
    const auto tally = Cast<TallyLabelUnsigned>(Find(PROGRESS));
    ASSERT_TRUE(tally);
    EXPECT_EQ(tally->GetCurrentValue(), 400u);
    EXPECT_EQ(tally->GetEndValue(), 450u);
    Wait(2.0f);
    EXPECT_EQ(Text(PROGRESS), "450");
}

}  // namespace
}  // namespace Taviolo

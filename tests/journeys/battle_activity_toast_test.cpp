// The toast that a battle shows when it moves one of the player's activities.

#include "battle/model/battle_actions.h"
#include "framework/widgets/tally_label.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/event_content.h"
#include "sandbox/events/season_pass.h"
#include "sandbox/home/activities.h"
#include "sandbox/pve/campaign_content.h"
#include "support/battle_ways.h"
#include "support/sample_gamedata.h"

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

/// A player who holds the goal of enemies defeated, which campaign battles count as they are fought.
class CampaignDefeats : public BattleWays {
protected:
    static constexpr DCampaignAddress THREE_ENEMIES{HERO_CAMPAIGN, 0, 1, 0};
    static constexpr uint64_t BEFORE = 37;

    void SetUp() override {
        BattleWays::SetUp();
        Server().Edit(&Sandbox::HoldMonsterHunter);
    }

    uint64_t KeptByTheServer(uint64_t id = Sandbox::MONSTER_HUNTER_ID) {
        uint64_t kept = 0;
        Server().Edit([&kept, id](Sandbox::World& world) {
            for (const Serverproto::PlayerActivity& activity : world.Player().activities()) {
                if (activity.definition_id() == id) {
                    kept = activity.current_value();
                }
            }
        });
        return kept;
    }
};

TEST_F(CampaignDefeats, EachEnemyDefeatedIsToastedAndTheServerKeepsWhatTheBattleCounted) {
    OpenCampaignSquad(THREE_ENEMIES);
    const auto log = Watch<DBattleActivityUpdateAction>();
    Tap("SquadSelectView.BattleButton");
    ASSERT_TRUE(PlayCardsUntilShown("BattleActivityToastView.ActivityNameLabel"));
    EXPECT_EQ(Text("BattleActivityToastView.ActivityNameLabel"), "Monster Hunter");
    EXPECT_EQ(Text(PROGRESS), "38 / 100");
    FightToTheEnd();

    const auto values = Lists::Transform(log->All<DBattleActivityUpdateAction>(),
                                         [](const DBattleActivityUpdateAction& update) {
                                             EXPECT_EQ(update.ActivityId, Sandbox::MONSTER_HUNTER_ID);
                                             return update.Value;
                                         });
    EXPECT_THAT(values, testing::ElementsAre(BEFORE + 1, BEFORE + 2, BEFORE + 3));
    const auto ended = Server().LastRequest<Serverproto::PveBattleEndRequest>("pve_battle_end");
    ASSERT_EQ(ended.activity_results_size(), 1);
    EXPECT_EQ(ended.activity_results(0).activity_def_id(), Sandbox::MONSTER_HUNTER_ID);
    EXPECT_EQ(ended.activity_results(0).tracker_def_id(), Sandbox::ENEMIES_DEFEATED_TRACKER_ID);
    EXPECT_EQ(ended.activity_results(0).activity_value(), BEFORE + 3);
    EXPECT_EQ(KeptByTheServer(), BEFORE + 3);
    EXPECT_EQ(Get<PlayerDomainController>()->GetActivity(Sandbox::MONSTER_HUNTER_ID)->current_value(),
              BEFORE + 3);
}

// An end that claims more defeats than the battle held enemies, or counts for a goal that no battle moves, is
// kept to what the battle could have counted.
TEST_F(CampaignDefeats, AnEndThatClaimsMoreThanTheBattleHeldIsKeptToItsEnemies) {
    OpenCampaignSquad(THREE_ENEMIES);
    const uint64_t winsBefore = KeptByTheServer(Sandbox::WIN_BATTLES_TASK_ID);
    Server().Edit([](Sandbox::World& world) {
        Serverproto::PveBattleStartRequest start;
        *start.mutable_campaign_identifier() = THREE_ENEMIES.ToProto();
        start.add_units(Sample::BRINDLE);
        Serverproto::PveBattleStartResponse started;
        ASSERT_TRUE(Sandbox::Answer(world, "pve_battle_start", start, started));
        Serverproto::PveBattleEndRequest end;
        end.set_win(true);
        end.set_star_level(3);
        for (const auto& [activity, tracker] :
             {std::pair{Sandbox::MONSTER_HUNTER_ID, Sandbox::ENEMIES_DEFEATED_TRACKER_ID},
              std::pair{Sandbox::WIN_BATTLES_TASK_ID, Sandbox::ENEMIES_DEFEATED_TRACKER_ID}}) {
            Serverproto::BattleActivityResult& claimed = *end.add_activity_results();
            claimed.set_activity_def_id(activity);
            claimed.set_tracker_def_id(tracker);
            claimed.set_activity_value(BEFORE + 50);
        }
        Serverproto::PveBattleEndResponse ended;
        ASSERT_TRUE(Sandbox::Answer(world, "pve_battle_end", end, ended));
    });
    EXPECT_EQ(KeptByTheServer(), BEFORE + 3);
    EXPECT_EQ(KeptByTheServer(Sandbox::WIN_BATTLES_TASK_ID), winsBefore + 1) << "a win counts once, as a win";
}

/// A player who holds the best score of the ember sprint, or the season's paid task of enemies defeated,
/// which campaign battles move on as their enemies fall.
class SprintAndSeasonDefeats : public BattleWays {
protected:
    static constexpr DCampaignAddress THREE_ENEMIES{HERO_CAMPAIGN, 0, 1, 0};
    static constexpr uint64_t TIDES_GOLD_PASS = 25001;
    static constexpr uint64_t SPRINT_POINTS = 340;
    static constexpr uint64_t TASK_DONE = 0;

    /// What the server holds of the activity, or 0.
    uint64_t KeptByTheServer(uint64_t id) {
        uint64_t kept = 0;
        Server().Edit([&kept, id](Sandbox::World& world) {
            for (const Serverproto::PlayerActivity& activity : world.Player().activities()) {
                if (activity.definition_id() == id) {
                    kept = activity.current_value();
                }
            }
        });
        return kept;
    }

    /// The values that a battle of three enemies reported for the activity, as it is fought to its end.
    std::vector<uint64_t> FightReporting(uint64_t id) {
        OpenCampaignSquad(THREE_ENEMIES);
        const auto log = Watch<DBattleActivityUpdateAction>();
        Tap("SquadSelectView.BattleButton");
        FightToTheEnd();
        std::vector<uint64_t> values;
        for (const DBattleActivityUpdateAction& update : log->All<DBattleActivityUpdateAction>()) {
            if (update.ActivityId == id) {
                values.push_back(update.Value);
            }
        }
        return values;
    }
};

TEST_F(SprintAndSeasonDefeats, ABattleWhosePointsBeatTheSprintsBestToastsANewHighScore) {
    Server().Edit(&Sandbox::HoldSprintBest);
    OpenCampaignSquad(THREE_ENEMIES);
    Tap("SquadSelectView.BattleButton");
    ASSERT_TRUE(PlayCardsUntilShown("BattleActivityToastView.LeaderboardChallengeIconContainer"));
    EXPECT_EQ(Text("BattleActivityToastView.ActivityNameLabel"), "Ember Sprint");
    EXPECT_FALSE(IsShowing("BattleActivityToastView.PassportPremiumContainer"));
    Wait(1.8f);
    EXPECT_TRUE(IsShowing("BattleActivityToastView.NewScoreLabel"));
    EXPECT_EQ(Text(PROGRESS), std::to_string(SPRINT_POINTS + Sandbox::POINTS_PER_DEFEAT));
    PhotographAtEveryShape("battle_activity_sprint_best");
    FightToTheEnd();

    // The end reports the score that the battle reached; the sprint's standing keeps its own points.
    const auto ended = Server().LastRequest<Serverproto::PveBattleEndRequest>("pve_battle_end");
    ASSERT_EQ(ended.activity_results_size(), 1);
    EXPECT_EQ(ended.activity_results(0).activity_def_id(), Sandbox::SPRINT_BEST_ID);
    EXPECT_EQ(ended.activity_results(0).tracker_def_id(), Sandbox::CHALLENGE_SCORE_TRACKER_ID);
    EXPECT_EQ(ended.activity_results(0).activity_value(), SPRINT_POINTS + 3 * Sandbox::POINTS_PER_DEFEAT);
    EXPECT_EQ(KeptByTheServer(Sandbox::SPRINT_BEST_ID), SPRINT_POINTS);
}

TEST_F(SprintAndSeasonDefeats, ThePaidTracksTaskCountsTheDefeatsOfAHolderOfTheGoldPassOnly) {
    // Without the gold pass the battle counts nothing for it, and an end that claims defeats moves nothing.
    EXPECT_THAT(FightReporting(Sandbox::SEASON_DEFEATS_TASK_ID), testing::IsEmpty());
    Server().Edit([](Sandbox::World& world) {
        Serverproto::BattleActivityResult claimed;
        claimed.set_activity_def_id(Sandbox::SEASON_DEFEATS_TASK_ID);
        claimed.set_tracker_def_id(Sandbox::ENEMIES_DEFEATED_TRACKER_ID);
        claimed.set_activity_value(TASK_DONE + 3);
        google::protobuf::RepeatedPtrField<Serverproto::BattleActivityResult> results;
        *results.Add() = claimed;
        Sandbox::TakeBattleActivityResults(world, results, 3);
    });
    EXPECT_EQ(KeptByTheServer(Sandbox::SEASON_DEFEATS_TASK_ID), TASK_DONE);

    // With it, each defeat is toasted on the paid track's mark, and the server keeps what the battle counted
    // through the calls that follow.
    Quit();
    Server().Edit([](Sandbox::World& world) { Sandbox::Grant(world, nullptr, TIDES_GOLD_PASS, 1); });
    OpenCampaignSquad(THREE_ENEMIES);
    Tap("SquadSelectView.BattleButton");
    ASSERT_TRUE(PlayCardsUntilShown("BattleActivityToastView.PassportPremiumContainer"));
    EXPECT_EQ(Text("BattleActivityToastView.ActivityNameLabel"), "Ember Breaker");
    EXPECT_EQ(Text(PROGRESS), "1 / 60");
    EXPECT_FALSE(IsShowing("BattleActivityToastView.PassportFreeContainer"));
    FightToTheEnd();
    Quit();
    StartAtHome();
    EXPECT_EQ(KeptByTheServer(Sandbox::SEASON_DEFEATS_TASK_ID), TASK_DONE + 3);
    EXPECT_EQ(Get<PlayerDomainController>()->GetActivity(Sandbox::SEASON_DEFEATS_TASK_ID)->current_value(),
              TASK_DONE + 3);
}

}  // namespace
}  // namespace Taviolo

#include "framework/rpc/internal_service_error.h"
#include "net/services/leaderboard_challenge_service.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_model.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_utils.h"
#include "support/social_fixture.h"

namespace Taviolo {
namespace {

using namespace serverproto;

/// The player is 40th with 50 points. The first delta has fetched the challenge.
class LeaderboardChallengeTest : public SocialFixture {
protected:
    LeaderboardChallengeTest() {
        SignIn("unlocked_features: 53");
        ApplyDelta("");
        Reply<GetCurrentLeaderboardChallengesResponse>(R"(
            leaderboard_challenges {definition_id: 7 start_time: 900 end_time: 2000 hidden_start_time: 1500 personal_rewards {id: 3}
                milestone_rewards {personal_rewards [{required_value: 100}, {required_value: 200 items {item_id: 2}}]}}
            current_statuses {challenge_id: 7 start_time: 900 challenge_group_index: 4 personal_score_info {rank: 40 points: 50}})");
        const auto [definition, status] = _challenges->GetLeaderboardChallenge(7, 900);
        _model = New<LeaderboardChallengeModel>(
            definition, status, _container->Resolve<Serverproto::LeaderboardChallengeService>());
    }

    static std::string Points(int64_t count) {
        return Format("earned_lc_points {{challenge_id: 7 start_time: 900 earned_points: {0}}}", count);
    }

    /// Whether the toast announces a rise.
    bool Earn(int64_t count) {
        ApplyDelta(Points(count));
        return _earned->Take() == 1 && _earned->Last.RankIncreased;
    }

    Ref<LeaderboardChallengeDomainController> _challenges = Start<LeaderboardChallengeDomainController>();
    Ref<ActionCounter<DLeaderboardChallengePointsEarnedAction>> _earned =
        Count<DLeaderboardChallengePointsEarnedAction>();
    Ref<LeaderboardChallengeModel> _model;
};

TEST_F(LeaderboardChallengeTest, PointsBeforeAnyFetchMoveTheMilestonesButNotTheRank) {
    for (const auto& [points, progress] : {std::pair{25, 0.75f}, {25, 0.0f}, {50, 0.5f}, {60, 1.0f}}) {
        EXPECT_FALSE(Earn(points));
        EXPECT_EQ(_model->GetProgress(_model->GetClosestMilestoneInfo()), progress);
        EXPECT_EQ(_model->PersonalLeaderboardRank(), 40u);
    }
    EXPECT_EQ(_model->GetNextRewardItem(_model->GetClosestMilestoneInfo()), 2u);

    const auto events = Count<DKelvoSdkLogEventAction>();
    _challenges->SendAnalytics(nullptr, FromText<InventoryDelta>(Points(60)));
    EXPECT_EQ(events->Last.Val, 60);
    EXPECT_EQ(events->Last.St3, "LEADERBOARD");
}

TEST_F(LeaderboardChallengeTest, PointsLiftThePlayerOnAFetchedBoardUntilTheEnd) {
    _dispatch->Dispatch(DLeaderboardChallengeLeaderboardLoadedAction{
        7,
        LeaderboardChallengeTypes::Personal,
        900,
        {{1, 90, "a"}, {2, 70, "b"}, {3, 60, "c"}, {4, 50, "p1"}}});
    EXPECT_EQ(_model->PersonalLeaderboardRank(), 4u);
    EXPECT_FALSE(Earn(10));
    EXPECT_TRUE(Earn(30));
    EXPECT_EQ(_model->PersonalLeaderboardRank(), 2u);

    SetServerTime(1501);
    EXPECT_FALSE(Earn(1));
    EXPECT_EQ(_model->PersonalLeaderboardRank(), 1u);
    SetServerTime(2001);
    Earn(5);
    EXPECT_EQ(_model->Status()->personal_score_info().points(), 91);
}

TEST_F(LeaderboardChallengeTest, PointsBeyondWhatTheScoreHoldsStopAtItsEndInsteadOfWrapping) {
    _dispatch->Dispatch(DLeaderboardChallengeLeaderboardLoadedAction{
        7, LeaderboardChallengeTypes::Personal, 900, {{1, 90, "a"}, {2, 50, "p1"}}});
    EXPECT_TRUE(Earn(int64_t{1} << 40));
    EXPECT_EQ(_model->Status()->personal_score_info().points(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(_model->PersonalLeaderboardRank(), 1u);
    EXPECT_EQ(_model->GetProgress(_model->GetClosestMilestoneInfo()), 1.0f);
    EXPECT_FALSE(Earn(std::numeric_limits<int64_t>::max()));
    EXPECT_EQ(_model->Status()->personal_score_info().points(), std::numeric_limits<int32_t>::max());
}

TEST_F(LeaderboardChallengeTest, ABoardScoreBeyondWhatTheStandingHoldsStopsAtItsEnd) {
    for (const auto& [score, points] :
         {std::pair{uint64_t{70}, 70}, {uint64_t{1} << 40, INT32_MAX}, {~uint64_t{0}, INT32_MAX}}) {
        _dispatch->Dispatch(DLeaderboardChallengeLeaderboardLoadedAction{
            7, LeaderboardChallengeTypes::Personal, 900, {{1, score, "p1"}}});
        EXPECT_EQ(_model->Status()->personal_score_info().points(), points) << score;
        EXPECT_EQ(_model->PersonalLeaderboardRank(), 1u);
    }
}

TEST_F(LeaderboardChallengeTest, AChallengeThatNeverEndsTakesPointsAndIsNeverOverOrExpired) {
    // Times past what a date holds, as far as 2^64 - 1, stand for "never".
    for (const uint64_t never : {uint64_t{253'402'300'800}, uint64_t{1} << 63, ~uint64_t{0}}) {
        _dispatch->Dispatch(DLeaderboardChallengeDefinitionsLoadedAction{
            {FromText<LeaderboardChallengeDefinition>(Format("definition_id: 7 start_time: 900 end_time: {0} "
                                                             "cooldown_end_time: {0} hidden_start_time: {0}",
                                                             never))},
            {FromText<LeaderboardChallengeStatus>(
                "challenge_id: 7 start_time: 900 personal_score_info {rank: 40 points: 50}")}});
        const auto [definition, status] = _challenges->GetLeaderboardChallenge(7, 900);
        const auto model = New<LeaderboardChallengeModel>(
            definition, status, _container->Resolve<Serverproto::LeaderboardChallengeService>());
        EXPECT_FALSE(model->IsComplete()) << never;
        EXPECT_FALSE(model->HasExpiredChildren()) << never;
        EXPECT_FALSE(model->IsHidden()) << never;
        Earn(10);
        EXPECT_EQ(status->personal_score_info().points(), 60) << never;

        std::optional<uint64_t> running;
        _challenges->GetDefinition(7, {Unowned, [&running](const auto& found, const auto&) {
                                           running = found ? found->start_time() : 0;
                                       }});
        EXPECT_EQ(running, 900u) << never;
    }
}

// A refused activation is offered again; one whose answer never came may stand on the server, and stays
// taken until the schedule read again says otherwise.
TEST_F(LeaderboardChallengeTest, ARefusedActivationIsOfferedAgainAndAnUnansweredOneIsNot) {
    for (const auto& [code, offered] : {std::pair{int64_t{Serverproto::Error}, true},
                                        std::pair{InternalServiceError::ConnectionFailure, false}}) {
        SCOPED_TRACE(code);
        _model->ActivateGroup(nullptr, {});
        EXPECT_FALSE(_model->RequiresActivation());
        _server->Fail(code);
        EXPECT_EQ(_model->RequiresActivation(), offered);
        EXPECT_EQ(TakeErrors().size(), 1u);
        _model->Definition()->set_is_activated(false);
    }
}

TEST_F(LeaderboardChallengeTest, ThePlayersRewardRowIsCountedAmongTheRowsThatShow) {
    const auto table = FromText<LeaderboardChallengeRankedRewards>(
        "rewards [{min_rank: 1 rewards {}}, {min_rank: 3}, {min_rank: 10 rewards {}}, {min_rank: 99}]");
    const auto list = LeaderboardChallengeUtils::LoadRankedRewards(table->rewards(), false, false, 4);
    ASSERT_EQ(list.Rows.size(), 2u);
    EXPECT_EQ(list.PlayerBandIndex, 1);
    EXPECT_EQ(list.Rows[1].MaxRank, 4u);
    EXPECT_TRUE(list.ShouldCapRewardRanks);
    EXPECT_FALSE(
        LeaderboardChallengeUtils::LoadRankedRewards(table->rewards(), false, true, 4).PlayerBandIndex);
}

}  // namespace
}  // namespace Taviolo

/*
 * Turns one challenge definition and its status into what the events screen asks for: ranks,
 * milestone progress, time limits and activation. Both records are held as shared handles, so
 * points and ranks changed elsewhere are read anew on each call, while the three times are
 * converted once in the constructor and then stay fixed. The milestone helpers pass scoring
 * records between them: one picks the record closest to its next milestone, and another finds the
 * reward for it by the address of that same record. Activation writes to the shared definition at
 * once, and a failure callback may undo it.
 */
#include "social/leaderboard_challenge/model/leaderboard_challenge_model.h"

#include "engine/core/lists.h"
#include "events/model/event_actions.h"
#include "events/model/event_extensions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/time/chronos.h"
#include "net/services/leaderboard_challenge_service.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"

namespace Taviolo {
namespace {

/// Lets the server drop a challenge before the list is fetched again.
constexpr uint64_t COOLDOWN_MARGIN_S = 2;

std::optional<uint32_t> GetRank(const LeaderboardChallengeModel::ScoringInfo& info) {
    return info ? std::optional<uint32_t>(info->rank()) : std::nullopt;
}

}  // namespace

// With the next milestone at 250 and 180 points, the result is 70. Equal previous and next
// milestones mean that the last one is passed; the largest value then sorts such a score behind
// those with a milestone still ahead. The subtraction runs in 64 bits so that it can't overflow.
int32_t LeaderboardChallengeModel::GetPointsToNextLevel(const ScoringInfo& scoreInfo) {
    if (!scoreInfo || scoreInfo->next_reward_points() == scoreInfo->previous_reward_points() ||
        scoreInfo->next_reward_points() == scoreInfo->points()) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(int64_t{scoreInfo->next_reward_points()} - scoreInfo->points());
}

// With milestones at 100 and 250 and 180 points this is 80 / 150, about 0.53. Once the last
// milestone is passed the span is zero, which counts as full and must not reach the division.
float LeaderboardChallengeModel::GetProgress(const ScoringInfo& scoreInfo) {
    if (!scoreInfo) {
        return -1.0f;
    }
    const int64_t previous = scoreInfo->previous_reward_points();
    const int64_t span = scoreInfo->next_reward_points() - previous;
    return span == 0 ? 1.0f : static_cast<float>(scoreInfo->points() - previous) / static_cast<float>(span);
}

// `definition` must not be null, since its times and prizes are read here. The times are read
// through `_definition` because the parameter has already been moved from, which relies on
// `_definition` being declared ahead of them.
LeaderboardChallengeModel::LeaderboardChallengeModel(
    Message<Serverproto::LeaderboardChallengeDefinition> definition,
    Message<Serverproto::LeaderboardChallengeStatus> status,
    Ref<Serverproto::LeaderboardChallengeService> leaderboardChallengeService, Ref<DispatchSystem> dispatch)
    : _definition(std::move(definition)),
      _status(std::move(status)),
      _leaderboardChallengeService(std::move(leaderboardChallengeService)),
      _dispatch(std::move(dispatch)),
      _startTime(EventExtensions::ToDateTime(_definition->start_time())),
      _endTime(EventExtensions::ToDateTime(_definition->end_time())),
      _cooldownEndTime(EventExtensions::ToDateTime(_definition->cooldown_end_time(), COOLDOWN_MARGIN_S)) {
    ShowcaseItems = Lists::Transform(_definition->showcase_prizes(), &Serverproto::InventoryItem::id);
}

// Lets the getters treat a missing status as one without scores, so that none of them has to check
// for null.
const Serverproto::LeaderboardChallengeStatus& LeaderboardChallengeModel::StatusOrEmpty() const {
    return _status ? *_status : Serverproto::LeaderboardChallengeStatus::default_instance();
}

std::optional<uint32_t> LeaderboardChallengeModel::PersonalLeaderboardRank() const {
    return GetRank(Share(StatusOrEmpty().personal_score_info()));
}

std::optional<uint32_t> LeaderboardChallengeModel::GlobalLeaderboardRank() const {
    return GetRank(Share(StatusOrEmpty().global_score_info()));
}

std::optional<uint32_t> LeaderboardChallengeModel::ClubLeaderboardRank() const {
    return GetRank(Share(StatusOrEmpty().club_score_info()));
}

bool LeaderboardChallengeModel::IsHidden() const {
    return LeaderboardChallengeDomainController::IsLeaderboardHidden(*_definition);
}

LeaderboardChallengeModel::ScoringInfo LeaderboardChallengeModel::GetClosestMilestoneInfo() const {
    const auto& status = StatusOrEmpty();
    // A null score projects to the largest value and so loses to one with a milestone ahead. On a
    // tie the first wins, in the order personal, club, global.
    return std::ranges::min({Share(status.personal_score_info()), Share(status.club_score_info()),
                             Share(status.global_score_info())},
                            {}, GetPointsToNextLevel);
}

uint64_t LeaderboardChallengeModel::GetNextRewardItem(const ScoringInfo& scoringInfo) const {
    if (!scoringInfo) {
        return 0;
    }
    const auto& status = StatusOrEmpty();
    const auto& table = _definition->milestone_rewards();
    // The board is told by address, not by content, so `scoringInfo` must be the record inside
    // this very status; a copy would be looked up among the club rewards. Global scores share the
    // personal milestones, as they do when points are added.
    const bool isOwn =
        scoringInfo == &status.personal_score_info() || scoringInfo == &status.global_score_info();
    const auto* next = Lists::FindOrNull(
        isOwn ? table.personal_rewards() : table.club_rewards(), [&](const auto& milestone) {
            return std::cmp_equal(milestone.required_value(), scoringInfo->next_reward_points());
        });
    return next != nullptr && !next->items().empty() ? next->items(0).item_id() : 0;
}

DHudConfig LeaderboardChallengeModel::GetHudConfig(const GamedataDomainController&,
                                                   const CustomHudDataCache&) const {
    return DHudConfig::NoCurrencyAndEnergy();
}

bool LeaderboardChallengeModel::IsComplete() const {
    // Strictly later, so at the exact end the challenge still runs, which agrees with the filter
    // that picks the challenges that still score.
    return Chronos::SyncedRealTimeUtc() > _endTime;
}

bool LeaderboardChallengeModel::HasExpiredChildren() const {
    return Chronos::SyncedRealTimeUtc() > _cooldownEndTime;
}

bool LeaderboardChallengeModel::RequiresActivation() const {
    // A challenge that has ended counts no more points: joining it then would join nothing.
    return !IsActivated() && Chronos::SyncedRealTimeUtc() >= _startTime && !IsComplete();
}

void LeaderboardChallengeModel::ActivateGroup(const Ref<IEventGroupActivationView>& view, RewardsHandler) {
    // Set before the request goes out, so that a refusal, however early it arrives, has the last
    // word. Other holders of the shared definition see the change too.
    _definition->set_is_activated(true);

    const auto request = NewMessage<Serverproto::ActivateLeaderboardChallengeRequest>();
    request->mutable_challenge_id()->set_definition_id(_definition->definition_id());
    request->mutable_challenge_id()->set_start_time(_definition->start_time());
    request->set_end_time(_definition->cooldown_end_time());
    // A refused activation is offered again: the server never started counting the player's points. One
    // whose answer never came may have started them, and the screen reads the schedule again to see.
    const auto failed = [this](int64_t code) {
        LogError("Error code {0} while activating leaderboard challenge {1}", code, ContentId());
        if (!InternalServiceError::IsUnanswered(code)) {
            _definition->set_is_activated(false);
        }
        if (_dispatch) {
            _dispatch->Dispatch(DEventGroupActivationFailedAction{ContentId(), code});
        }
    };
    _leaderboardChallengeService->ActivateLeaderboardChallenge(request, {.failure = {this, failed}});

    if (view) {
        view->CelebrateEventGroupActivation(ContentId());
    }
}

}  // namespace Taviolo

// What `LeaderboardChallengeDomainController` does with earned points: scores, ranks and analytics.

#include <utility>

#include "app/model/telemetry_info.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "events/model/event_extensions.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"

namespace Taviolo {
namespace {

using Board = LeaderboardChallengeTypes;
using Milestones = google::protobuf::RepeatedPtrField<Serverproto::EventMilestoneReward>;

/// Sets the milestones on either side of the points. Past the last, both are the last.
void UpdateRewardPoints(Serverproto::LeaderboardChallengeScoringInfo& info, const Milestones& milestones) {
    // Without milestones the values already in the record stay as they are.
    if (milestones.empty()) {
        return;
    }
    info.set_previous_reward_points(0);
    // Expects the milestones in ascending order. With 100, 250 and 500, a score of 180 passes the
    // first and stops at the second, leaving 100 and 250. A score of exactly 100 gives the same
    // pair, since a milestone that is met counts as reached. A score of 600 runs through the list
    // and leaves 500 on both sides, which the model reads as having no next milestone.
    for (const auto& milestone : milestones) {
        info.set_next_reward_points(Saturating::Cast<int32_t>(milestone.required_value()));
        if (std::cmp_less(info.points(), milestone.required_value())) {
            return;
        }
        info.set_previous_reward_points(info.next_reward_points());
    }
}

/// The total on the first board that ranks the player, and the group that the player competes in there.
struct Standing {
    int32_t Points;
    std::string Shard;
};

/// None when no board ranks the player, or when that board has no rewards.
std::optional<Standing> GetStanding(const Serverproto::LeaderboardChallengeDefinition& definition,
                                    const Serverproto::LeaderboardChallengeStatus& status) {
    const int32_t tier = status.personal_challenge_tier();
    if (status.has_personal_score_info()) {
        // The tier is used as an index into the rewards, so it is checked first. A tier outside
        // them ends the search here, without trying the other boards.
        if (!IsValidIndex(definition.personal_rewards(), tier)) {
            return std::nullopt;
        }
        return Standing{
            status.personal_score_info().points(),
            Format("{0}_{1}", definition.personal_rewards(tier).id(), status.challenge_group_index())};
    }

    const bool isGlobal = status.has_global_score_info();
    const auto& rewards = isGlobal ? definition.global_rewards() : definition.club_global_rewards();
    // `rewards` falls back to the clubs' rewards even when there is no club score, so this check
    // has to come before `info` is used.
    if (!(isGlobal || status.has_club_score_info()) || rewards.rewards().empty()) {
        return std::nullopt;
    }
    const auto& info = isGlobal ? status.global_score_info() : status.club_score_info();
    return Standing{info.points(), Format("{0}_{1}", rewards.id(), tier)};
}

}  // namespace

std::vector<LeaderboardChallengeDomainController::Definition>
LeaderboardChallengeDomainController::GetScoringDefinitions(uint64_t definitionID, uint64_t startTime) const {
    // The end is inclusive: a challenge still scores at its exact end time. The result is a list
    // of its own, so callers can go on iterating over it if `_definitions` is replaced meanwhile,
    // and its handles still lead to the same definitions.
    return Lists::Filter(_definitions, [&](const Definition& definition) {
        return definition->definition_id() == definitionID && definition->start_time() == startTime &&
               Chronos::SyncedRealTimeUtc() <= EventExtensions::ToDateTime(definition->end_time());
    });
}

void LeaderboardChallengeDomainController::AddEarnedPoints(const DInventoryDeltaAction& action) {
    for (const auto& earned : action.Delta->earned_lc_points()) {
        const int64_t points = earned.earned_points();
        for (const Definition& definition :
             GetScoringDefinitions(earned.challenge_id(), earned.start_time())) {
            // The scores are updated before the dispatch, so that whoever handles the action
            // already reads the new totals.
            const bool rankIncreased = LeaderboardChallengePointsIncreased(definition, points);
            _dispatch->Dispatch(DLeaderboardChallengePointsEarnedAction{points, earned.challenge_id(),
                                                                        earned.start_time(), rankIncreased});
            if (action.DeltaType != DInventoryDeltaAction::Type::BattleStart) {
                continue;
            }
            // The map is keyed by item, so challenges that share a point item add up in one entry:
            // 30 and 20 points become a count of 50. A new key starts out null and gets its record
            // below.
            auto& item = _cachedBattleStartEarnedLCPoints[definition->point_item_id()];
            if (!item) {
                item = NewMessage<Serverproto::InventoryItem>();
                item->set_id(definition->point_item_id());
            }
            item->set_count(Saturating::Add<int64_t>(item->count(), points));
        }
    }
}

bool LeaderboardChallengeDomainController::LeaderboardChallengePointsIncreased(const Definition& definition,
                                                                               int64_t earnedPoints) {
    // The handle is a copy, but the record behind it is the shared one, so the changes below reach
    // the models that hold it.
    const Status status = GetStatus(definition);
    if (!status) {
        return false;
    }

    bool hasRisen = false;
    const auto score = [&](Board board, Serverproto::LeaderboardChallengeScoringInfo& info,
                           const Milestones& milestones) {
        // Saturates at the limits of `int32_t`, so a very large gain can't wrap around to a
        // negative score.
        const auto newScore = Saturating::Add<int32_t>(earnedPoints, info.points());
        // `|=` doesn't short-circuit, so this board is updated even if an earlier one has already
        // reported a rise.
        hasRisen |=
            LocalScoreChanged({board, definition->definition_id(), definition->start_time()}, newScore, info);
        // Has to follow the score change, because it compares the milestones with the points just
        // stored in `info`.
        UpdateRewardPoints(info, milestones);
    };
    const auto& milestones = definition->milestone_rewards();
    if (status->has_personal_score_info()) {
        score(Board::Personal, *status->mutable_personal_score_info(), milestones.personal_rewards());
    }
    // The status can still carry a club score when the player is in no club; without this check a
    // row would be made for a club that isn't there.
    if (status->has_club_score_info() && PlayerExtensions::IsInAnyClub(_playerDC->Record())) {
        score(Board::ClubGlobal, *status->mutable_club_score_info(), milestones.club_rewards());
    }
    if (status->has_global_score_info()) {
        score(Board::Global, *status->mutable_global_score_info(), milestones.personal_rewards());
    }
    // On a hidden board scores and ranks still move, but the rise isn't reported, as that would
    // give the secret away.
    return hasRisen && !IsLeaderboardHidden(*definition);
}

bool LeaderboardChallengeDomainController::LocalScoreChanged(
    const DLeaderboardIdentifier& board, int32_t newScore,
    Serverproto::LeaderboardChallengeScoringInfo& scoringInfo) {
    // Creates an empty, unfetched board on first use, so points can be counted before the board
    // has been loaded.
    auto& [rows, isFetched] = _leaderboardCache[board];
    LeaderboardChallengeEntry own = MakeOwnEntry(board.Type);
    int index = Lists::FindIndex(rows, [&](const auto& row) { return row.Id == own.Id; });
    // Must be read before the row and `scoringInfo` are overwritten below. A player without a row
    // is judged by the points in the status.
    const bool hadPoints = index >= 0 ? rows[index].Score != 0 : scoringInfo.points() != 0;
    if (index < 0) {
        index = static_cast<int>(rows.size());
        // The global board lists only the best, so being last on it is no rank.
        own.Rank = board.Type == Board::Global ? 0 : index + 1;
        rows.push_back(own);
    }
    rows[index].Score = Saturating::Cast<uint64_t>(newScore);

    // Alone on the board there is nobody to overtake, so the first points count as the rise.
    bool hasRisen = rows.size() == 1 && !hadPoints;
    // Relies on rows sorted by falling score. Take scores 500, 300 and 200 with ranks 1, 2 and 3,
    // the last being the player's: at 350 the player takes rank 2, the row above drops to 3, and
    // the two swap places. The next row has 500, so the climb ends. An equal score doesn't
    // overtake.
    for (; index > 0 && rows[index - 1].Score < rows[index].Score; --index) {
        rows[index].Rank = rows[index - 1].Rank++;
        std::swap(rows[index - 1], rows[index]);
        hasRisen = true;
    }

    // An unfetched board holds just the made-up row, whose rank must not replace one that is
    // already known; it only fills in a missing one.
    if (isFetched || scoringInfo.rank() <= 0) {
        scoringInfo.set_rank(rows[index].Rank);
    }
    scoringInfo.set_points(newScore);
    return hasRisen;
}

void LeaderboardChallengeDomainController::SendAnalytics(const Ref<TelemetryInfo>& info,
                                                         const Message<Serverproto::InventoryDelta>& delta) {
    if (!delta || !IsFeatureUnlocked()) {
        return;
    }
    // The lambda holds `info` and `delta` by value because it may run only after a fetch, when the
    // caller's references could be gone.
    const auto logAll = [this, info, delta] {
        for (const auto& earned : delta->earned_lc_points()) {
            const auto definitions = GetScoringDefinitions(earned.challenge_id(), earned.start_time());
            // One event per earned entry, even if several definitions match; an entry whose
            // challenge has ended or isn't known logs nothing.
            if (!definitions.empty()) {
                LogPointsEarned(definitions.front(), earned.earned_points(), info);
            }
        }
    };
    DoWithDefinitions({this, logAll});
}

void LeaderboardChallengeDomainController::LogPointsEarned(const Definition& definition, int64_t earnedPoints,
                                                           const Ref<TelemetryInfo>& info) {
    const Status status = GetStatus(definition);
    const std::optional<Standing> standing = status ? GetStanding(*definition, *status) : std::nullopt;
    if (!standing) {
        return;
    }

    // Without `info` the event gets a reference id of its own and an empty name, and the third
    // label falls back to a fixed one.
    DKelvoSdkLogEventAction event{
        .ReferenceId = info ? info->RefId : DKelvoSdkLogEventAction::GenerateReferenceId(),
        .Name = info ? info->Name : "",
        .St1 = "ECO",
        .St2 = "XP_SOURCE",
        .St3 = info && !info->St3.empty() ? info->St3 : "LEADERBOARD",
        .Val = earnedPoints,
        .Data = info ? info->BaseData : AnalyticsData{}};
    const Serverproto::Player& player = _playerDC->Record();
    event.Data["ITEM"] = definition->point_item_id();
    event.Data["ITEM_CATEGORY"] = std::string("XP");
    // This is the player's total in the challenge, not the points just earned, which are in `Val`.
    event.Data["TC_BAL"] = standing->Points;
    event.Data["HC_BAL"] = _playerDC->GetItemCount(_gamedataDC->CurrencyIds().Premium());
    event.Data["SC_BAL"] = _playerDC->GetItemCount(_gamedataDC->CurrencyIds().Grind());
    event.Data["PLAYER_LEVEL"] = player.level();
    event.Data["SPENDER_FLAG"] = player.is_spender();
    event.Data["LEADERBOARD_ID"] = Format("{0}_{1}", definition->definition_id(), definition->start_time());
    event.Data["LEADERBOARD_SHARD"] = standing->Shard;
    // The key is left out altogether for a player without a club.
    if (PlayerExtensions::IsInAnyClub(player)) {
        event.Data["CLUB_ID"] = player.club_id();
    }
    _dispatch->Dispatch(event);
}

}  // namespace Taviolo

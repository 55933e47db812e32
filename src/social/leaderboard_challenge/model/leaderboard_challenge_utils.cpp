/*
 * Turns a challenge's reward definitions into rows a screen can show, and fetches the board behind
 * a tab. A tab first picks its reward bands, and the bands are then flattened into rows of
 * explicit rank ranges, one of which may be marked as the player's. Boards are fetched
 * asynchronously through the domain controller, and success and failure come back through the same
 * callback. The functions keep no state of their own between calls.
 */
#include "social/leaderboard_challenge/model/leaderboard_challenge_utils.h"

namespace Taviolo::LeaderboardChallengeUtils {
namespace {

LeaderboardChallengeTypes GetBoard(LeaderboardChallengeTab tab) {
    switch (tab) {
        case LeaderboardChallengeTab::PlayerGlobal:
            return LeaderboardChallengeTypes::Global;
        case LeaderboardChallengeTab::ClubGlobal:
            return LeaderboardChallengeTypes::ClubGlobal;
        default:
            return LeaderboardChallengeTypes::Personal;
    }
}

}  // namespace

// Bands carry only their worst rank, so the best rank is derived from the band before. Bands with
// worst ranks 1, 3 and 10 give rows 1 to 1, 2 to 3 and 4 to 10, and a player ranked 5 gets
// `PlayerBandIndex` 2. The bands must therefore arrive ordered from the best rank to the worst.
RankedRewardRows LoadRankedRewards(const RewardBands& rewards, bool inPreviewMode, bool inHiddenMode,
                                   int32_t playerRank) {
    RankedRewardRows list;
    for (int index = 0; index < rewards.size(); ++index) {
        const auto& band = rewards[index];
        // Overwritten on each pass, so after the loop it speaks for the last band alone. It has to
        // be set before the `continue`, or a final band without rewards would go unnoticed.
        list.ShouldCapRewardRanks = band.rewards().empty();
        if (band.rewards().empty()) {
            continue;
        }
        // The previous band counts even when it was skipped for having no rewards, so the ranks it
        // covers are not handed to the next row. The sum is done in 64 bits so that adding one
        // cannot overflow.
        const int64_t topRank = index == 0 ? band.min_rank() : int64_t{rewards[index - 1].min_rank()} + 1;
        const bool isPlayerRank =
            !inPreviewMode && !inHiddenMode && topRank <= playerRank && playerRank <= band.min_rank();
        // Counted among the rows that show, as the lists scroll to it: a band without rewards has no row.
        if (isPlayerRank) {
            list.PlayerBandIndex = static_cast<int32_t>(list.Rows.size());
        }
        list.Rows.push_back({.MinRank = static_cast<uint32_t>(band.min_rank()),
                             .MaxRank = static_cast<uint32_t>(topRank),
                             .Rewards = ShareAll(band.rewards()),
                             .IsPlayerRank = isPlayerRank});
    }
    return list;
}

void LoadLeaderBoardEntries(uint64_t definitionId, uint64_t startTime,
                            LeaderboardChallengeDomainController& leaderboardDc, LeaderboardChallengeTab tab,
                            Callback<void(bool, const std::vector<LeaderboardChallengeEntry>&)> finished,
                            Predicate isShutdown) {
    Serverproto::LeaderboardChallengeIdentifier identifier;
    identifier.set_definition_id(definitionId);
    identifier.set_start_time(startTime);

    const auto loaded = [finished](const auto& entries) { finished(true, entries); };
    // `finished` is copied into both lambdas because the answer may come after this function has
    // returned.
    const auto failed = [finished](int64_t code) {
        Log::Error(LogCategory::Leaderboard,
                   "Error code {0} while getting leaderboard for leaderboard challenge", code);
        finished(false, {});
    };
    leaderboardDc.GetLeaderboard({Unowned, loaded}, GetBoard(tab), identifier, isShutdown, {Unowned, failed});
}

const RewardBands& GetLeaderBoardRewards(const Serverproto::LeaderboardChallengeDefinition& definition,
                                         const Message<Serverproto::LeaderboardChallengeStatus>& status,
                                         LeaderboardChallengeTab tab) {
    if (tab == LeaderboardChallengeTab::PlayerGlobal) {
        return definition.global_rewards().rewards();
    }
    if (tab == LeaderboardChallengeTab::ClubGlobal) {
        return definition.club_global_rewards().rewards();
    }
    const auto& tables = definition.personal_rewards();
    // Has to come before the clamp, whose upper bound would be -1 for an empty list, below its
    // lower bound. The default instance is static, so the returned reference stays valid.
    if (tables.empty()) {
        return Serverproto::LeaderboardChallengeRankedRewards::default_instance().rewards();
    }
    // With three tables, tier 5 reads table 2, tier -1 reads table 0, and a null status also reads
    // table 0.
    return tables[std::clamp(status ? status->personal_challenge_tier() : 0, 0, tables.size() - 1)].rewards();
}

std::optional<LtaTabCategory> GetFirstAvailableLtaLeaderBoardCategory(
    const LeaderboardChallengeDomainController& leaderboardDc, const Serverproto::LimitedTimeArena& ltaData) {
    const auto definition = leaderboardDc.GetLeaderboardChallengeDefinition(
        ltaData.leaderboard_challenge_definition(), ltaData.start_time());
    if (!definition) {
        return std::nullopt;
    }
    // The order of the checks is the priority: global, then club, then personal, which arenas show
    // as Contest.
    if (AreRewardsDefined(definition->global_rewards())) {
        return LtaTabCategory::Global;
    }
    if (AreRewardsDefined(definition->club_global_rewards())) {
        return LtaTabCategory::Club;
    }
    return AreRewardsDefined(definition->personal_rewards()) ? std::optional(LtaTabCategory::Contest)
                                                             : std::nullopt;
}

bool AreRewardsDefined(
    const google::protobuf::RepeatedPtrField<Serverproto::LeaderboardChallengeRankedRewards>& tables) {
    // Counts tables, not the bands inside them, unlike the overload for a single table.
    return !tables.empty();
}

bool AreRewardsDefined(const Serverproto::LeaderboardChallengeRankedRewards& table) {
    return !table.rewards().empty();
}

std::string TypeName(Serverproto::LeaderboardChallengeType type) {
    switch (type) {
        case Serverproto::PERSONAL:
            return "Personal";
        case Serverproto::GLOBAL:
            return "Global";
        case Serverproto::CLUB:
            return "Club";
        default:
            return {};
    }
}

}  // namespace Taviolo::LeaderboardChallengeUtils

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "events/arena/model/lta_tab_category.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"

namespace Taviolo {

/// The tabs of the challenge screen, one for each board.
enum class LeaderboardChallengeTab { Personal, ClubGlobal, PlayerGlobal };

/// One row of a list of ranked rewards: the ranks from `MaxRank`, the best, down to `MinRank`.
struct RankRewardInfo {
    uint32_t MinRank = 0;
    uint32_t MaxRank = 0;
    std::vector<Message<Serverproto::ItemCount>> Rewards{};
    bool IsPlayerRank = false;
};

/// What the boards of challenges and of limited-time arenas both need.
namespace LeaderboardChallengeUtils {

using RewardBands = google::protobuf::RepeatedPtrField<Serverproto::LeaderboardChallengeRewardBand>;

struct RankedRewardRows {
    /// One for each band that has rewards.
    std::vector<RankRewardInfo> Rows{};
    /// The last band gives nothing, so the last row is not open-ended.
    bool ShouldCapRewardRanks = false;
    /// The index in `Rows` of the player's.
    std::optional<int32_t> PlayerBandIndex{};
};

/// In preview and while the board is hidden, no row is the player's.
RankedRewardRows LoadRankedRewards(const RewardBands& rewards, bool inPreviewMode, bool inHiddenMode,
                                   int32_t playerRank);

/// Fetches the tab's board. After a failure there are no entries.
void LoadLeaderBoardEntries(
    uint64_t definitionId, uint64_t startTime, LeaderboardChallengeDomainController& leaderboardDc,
    LeaderboardChallengeTab tab,
    Callback<void(bool success, const std::vector<LeaderboardChallengeEntry>& entries)> finished,
    Predicate isShutdown);

/// `status` may be null. A personal tier beyond the tables reads as the nearest.
const RewardBands& GetLeaderBoardRewards(const Serverproto::LeaderboardChallengeDefinition& definition,
                                         const Message<Serverproto::LeaderboardChallengeStatus>& status,
                                         LeaderboardChallengeTab tab);

/// The first of the arena's boards that has rewards.
std::optional<LtaTabCategory> GetFirstAvailableLtaLeaderBoardCategory(
    const LeaderboardChallengeDomainController& leaderboardDc, const Serverproto::LimitedTimeArena& ltaData);

bool AreRewardsDefined(
    const google::protobuf::RepeatedPtrField<Serverproto::LeaderboardChallengeRankedRewards>& tables);
bool AreRewardsDefined(const Serverproto::LeaderboardChallengeRankedRewards& table);

/// The name of a board's type in text keys and analytics: "Personal", "Global" or "Club" (the generated
/// enumeration's upper-case names are not these); empty for a type this client does not know.
std::string TypeName(Serverproto::LeaderboardChallengeType type);

}  // namespace LeaderboardChallengeUtils
}  // namespace Taviolo

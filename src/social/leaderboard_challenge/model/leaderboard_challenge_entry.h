#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Taviolo {

/// The boards of one challenge.
enum class LeaderboardChallengeTypes { Personal, Global, ClubGlobal, None };

/// One row of a challenge's board: a player or a club.
struct LeaderboardChallengeEntry {
    int32_t Rank = 0;
    uint64_t Score = 0;
    std::string Id{};
    /// A club has none.
    std::optional<uint64_t> Level{};
    std::string PrimaryName{};
    /// A player's club.
    std::string SecondaryName{};
    bool IsClubLeader = false;
    uint64_t AvatarId = 0;
    uint64_t FrameId = 0;
    bool IsClub = false;
};

}  // namespace Taviolo

#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <string>

#include "gamedata/all_tables.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The key of one campaign battle. The indexes count from 0.
struct DCampaignAddress {
    uint64_t CampaignId = 0;
    int32_t MapIndex = 0;
    int32_t NodeIndex = 0;
    int32_t BattleIndex = 0;

    /// Means that no battle is selected.
    static const DCampaignAddress s_invalid;

    static DCampaignAddress FromProto(const Serverproto::CampaignIdentifier& identifier);
    static DCampaignAddress FromGamedata(const Gamedata::CampaignIdentifier& identifier);
    Serverproto::CampaignIdentifier ToProto() const;

    /// "campaign:map:node:battle", for logs.
    std::string ToString() const;

    auto operator<=>(const DCampaignAddress&) const = default;
};

/// The most stars that one battle holds.
inline constexpr uint64_t MAX_BATTLE_STARS = 3;

/// The stars of a battle's progress as every screen counts them: a record past the most that a battle holds
/// counts as that most, so that its tile, its instant wins and the sums of its map and campaign agree.
uint64_t StarsOf(const Serverproto::CampaignProgress& progress);

inline constexpr DCampaignAddress DCampaignAddress::s_invalid{
    std::numeric_limits<uint64_t>::max(), std::numeric_limits<int32_t>::max(),
    std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};

}  // namespace Taviolo

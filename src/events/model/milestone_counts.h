#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/lists.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo::MilestoneCounts {

/// The rewards of the personal track that `points` reach and that are not claimed yet.
inline int ClaimablePersonal(const Serverproto::EventMilestoneRewardStatus& status, int64_t points) {
    return Lists::Count(status.personal_rewards(), [&](const auto& reward) {
        // Compared whole: a requirement past the largest signed number is never reached, not below zero.
        return !reward.claimed() && std::cmp_less_equal(reward.required_value(), points);
    });
}

/// The same for the club's track and the club's points.
inline int ClaimableClub(const Serverproto::EventMilestoneRewardStatus& status) {
    return Lists::Count(status.club_rewards(), [&](const auto& reward) {
        return !reward.claimed() && reward.required_value() <= status.club_points();
    });
}

}  // namespace Taviolo::MilestoneCounts

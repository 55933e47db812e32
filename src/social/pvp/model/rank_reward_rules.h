#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/date_time.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo::RankRewardRules {

using ItemCounts = google::protobuf::RepeatedPtrField<Serverproto::ItemCount>;

/// The daily payout of a hill band: the preview that starts at the band's lowest position. Of several, the
/// last with a payout wins; an empty one never replaces an earlier match. Null when none matches.
const ItemCounts* KothBandRewards(
    const google::protobuf::RepeatedPtrField<Serverproto::KothRankRewardPreview>& previews, uint64_t bandMin);

/// How a band row is titled: the list's last band as "and below", one position, or a range.
enum class BandTitle { Bottom, Single, Range };
BandTitle KothBandTitle(uint64_t minRank, uint64_t maxRank, bool isLastRow, bool capAtMaxRank);

/// The rewards that no slot shows.
int HiddenRewardCount(int rewardCount, int slotCount);

/// The arena's next payout for that frequency, or none while no season has an end.
std::optional<DateTime> PvpPayoutTime(bool weekly, const Serverproto::PvpRankRewardPreviewResponse& response);

}  // namespace Taviolo::RankRewardRules

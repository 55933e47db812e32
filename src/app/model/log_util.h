/*
 * Builds compact text for log lines: identifiers become their parts joined by separators, and
 * numbers the hexadecimal form of their bits.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/format.h"
#include "proto/serverproto.h"
#include "pve/model/campaign_address.h"

/// Short forms of identifiers, for log lines.
namespace Taviolo::LogUtil {

inline std::string ToLogString(const Serverproto::CampaignIdentifier& id) {
    return Engine::Format("{0}:{1}:{2}:{3}", id.campaign_id(), id.map_index(), id.node_index(),
                          id.battle_index());
}

inline std::string ToLogString(const Serverproto::EventIdentifier& id) {
    return Engine::Format("{0}:{1}", id.event_content_id(), id.tier_index());
}

inline std::string ToLogString(const DCampaignAddress& address) {
    return Engine::Format("{0}:{1}:{2}:{3}", address.CampaignId, address.MapIndex, address.NodeIndex,
                          address.BattleIndex);
}

// Leaves out the campaign, so battles with equal indices in two campaigns give the same text.
inline std::string ToShortLogString(const Serverproto::CampaignIdentifier& id) {
    return Engine::Format("{0}_{1}_{2}", id.map_index(), id.node_index(), id.battle_index());
}

/// The bits of a number of 32 or 64 of them.
template <class Number>
std::string ToHex(Number value) {
    using Bits = std::conditional_t<sizeof(Number) == sizeof(uint32_t), uint32_t, uint64_t>;
    // The cast keeps the bit pattern instead of converting the value: 1.0f gives 0x3F800000, and a
    // 32-bit -1 gives 0xFFFFFFFF. A type of another size does not compile.
    return Engine::Format("0x{0:X}", std::bit_cast<Bits>(value));
}

}  // namespace Taviolo::LogUtil

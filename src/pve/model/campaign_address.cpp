#include "pve/model/campaign_address.h"
#include "engine/core/saturating.h"

#include <algorithm>

#include <fmt/format.h>

namespace Taviolo {

DCampaignAddress DCampaignAddress::FromProto(const Serverproto::CampaignIdentifier& identifier) {
    // An index past the 32 bits of an address names no battle of the game data, rather than an early one.
    return {identifier.campaign_id(), Engine::Saturating::Cast<int32_t>(identifier.map_index()),
            Engine::Saturating::Cast<int32_t>(identifier.node_index()),
            Engine::Saturating::Cast<int32_t>(identifier.battle_index())};
}

DCampaignAddress DCampaignAddress::FromGamedata(const Gamedata::CampaignIdentifier& identifier) {
    // The game data holds the indexes in 64 bits too, and a damaged one must not name an early battle.
    return {identifier.CampaignId(), Engine::Saturating::Cast<int32_t>(identifier.MapIndex()),
            Engine::Saturating::Cast<int32_t>(identifier.NodeIndex()),
            Engine::Saturating::Cast<int32_t>(identifier.BattleIndex())};
}

Serverproto::CampaignIdentifier DCampaignAddress::ToProto() const {
    Serverproto::CampaignIdentifier identifier;
    identifier.set_campaign_id(CampaignId);
    identifier.set_map_index(static_cast<uint64_t>(MapIndex));
    identifier.set_node_index(static_cast<uint64_t>(NodeIndex));
    identifier.set_battle_index(static_cast<uint64_t>(BattleIndex));
    return identifier;
}

uint64_t StarsOf(const Serverproto::CampaignProgress& progress) {
    return std::min(progress.star_level(), MAX_BATTLE_STARS);
}

std::string DCampaignAddress::ToString() const {
    return fmt::format("{}:{}:{}:{}", CampaignId, MapIndex, NodeIndex, BattleIndex);
}

}  // namespace Taviolo

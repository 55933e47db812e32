#include "events/raid/model/raid_utility.h"

#include "framework/localization/localization_manager.h"

namespace Taviolo::RaidUtility {

std::string TierName(Tessark::LocalizationManager& lm, const Serverproto::RaidTier& tier, int tierIndex) {
    if (!tier.title_override().empty()) {
        return lm.Localize(tier.title_override());
    }
    const std::string format = lm.Localize("RAID_TIER_N");
    return format.empty() ? format : Format(format, tierIndex + 1);
}

bool IsClubOfficer(Serverproto::ClubRole role) {
    return role == Serverproto::CO_LEADER_ROLE || role == Serverproto::LEADER_ROLE;
}

bool IsOfAKnownType(const Serverproto::RaidDefinition& definition) {
    // A server newer than the client may send a kind that it does not know.
    return Serverproto::RaidType_IsValid(definition.raid_type());
}

}  // namespace Taviolo::RaidUtility

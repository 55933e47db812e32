#pragma once

#include <string>

#include "proto/serverproto.h"

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo::RaidUtility {

/// The tier's own title when it has one, else "Tier N" counted from 1; a format that is missing is left as
/// it is.
std::string TierName(Tessark::LocalizationManager& lm, const Serverproto::RaidTier& tier, int tierIndex);

/// Whether the player's club role lets them start, forfeit or steer a raid.
bool IsClubOfficer(Serverproto::ClubRole role);

}  // namespace Taviolo::RaidUtility

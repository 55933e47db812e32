#pragma once

#include <string>

#include "proto/serverproto.h"

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo::RaidUtility {

/// With ":" and an enemy's definition id: whether the player has seen that enemy of a raid fall.
inline constexpr const char* DEFEAT_ANIM_VIEWED_FOR_RAID_ENEMY = "DEFEAT_ANIM_VIEWED_FOR_RAID_ENEMY";

/// The tier's own title when it has one, else "Tier N" counted from 1; a format that is missing is left as
/// it is.
std::string TierName(Tessark::LocalizationManager& lm, const Serverproto::RaidTier& tier, int tierIndex);

/// Whether the player's club role lets them start, forfeit or steer a raid.
bool IsClubOfficer(Serverproto::ClubRole role);

/// Whether the raid is of a kind that the raid's screens lay out: a summary of any other kind would show
/// neither a boss's health nor an enemy to pick, and a battle button that leads nowhere.
bool IsOfAKnownType(const Serverproto::RaidDefinition& definition);

}  // namespace Taviolo::RaidUtility

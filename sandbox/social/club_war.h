#pragma once

// What the war of the fenlands shares between its files: the phase, who has signed up, and its bases.

#include <cstdint>
#include <string>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The index of the war's current phase.
uint64_t WarPhase(World& world);
/// The phase number as it counts on through the wars, one war's phases after the last's.
uint64_t WarPhaseNumber(World& world);
/// Once the phase number has moved on to another war, forgets what the sandbox kept of the war before: who
/// had signed up, when it started, and all that `ForgetTheWarBefore` forgets. The same, but the start, once
/// the player is in another club than the one whose war is kept.
void TurnToTheWarUnderWay(World& world);
/// The player, leaving their club, leaves its war: their sign-up goes.
void LeaveTheWar(World& world);
/// Forgets the bases of the war before, its squads, its target, what the player attacked with and the points
/// scored, so that the war under way starts as the game data sets it out.
void ForgetTheWarBefore(World& world);
/// Whether the player has signed up for the war.
bool IsSignedUpForWar(World& world);

/// The bases as the clubs were matched, with the base of that id left with no squad on it, as a rival does
/// who takes their squads off it to put them elsewhere.
void LeaveTheBaseUndefended(World& world, const std::string& nodeId);
/// The bases as the clubs were matched, with no base marked by the club's leaders for the club to attack.
void LeaveNoBaseMarked(World& world);

/// Whether a war pays the item out: in a chest of its end, or in the rewards of a place.
bool WarRewardsHold(World& world, uint64_t itemId);

/// The war as the player's club sees it now.
serverproto::ClubWar CurrentWar(World& world);
/// Adds the bases as they stand now to the war, its target, what the player has attacked with, and the
/// points that the clubs have scored since.
void ShowWarNodes(World& world, serverproto::ClubWar& war);

}  // namespace Taviolo::Sandbox

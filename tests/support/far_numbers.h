#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Taviolo {

namespace Sandbox {
class World;
}

/// Where a player's numbers are moved: past 32 bits, with the bit that an int's sign takes set below them, so
/// that a count cut to 32 bits reads as a small one and one cut to an int reads below zero.
constexpr uint64_t FAR_NUMBER_OFFSET = (uint64_t{1} << 32) + (uint64_t{1} << 31);

/// Moves the player's item counts, and the levels and stats of their units and spells, past 32 bits by
/// `FAR_NUMBER_OFFSET`: the server's fields are 64 bits, and nothing of the client may read them narrower.
void MoveNumbersPastThirtyTwoBits(Sandbox::World& world);

/// Where the game data's counts of items are moved: past the largest int, within their unsigned 32 bits.
constexpr uint32_t FAR_GAMEDATA_COUNT_OFFSET = 3'000'000'000;

/// The sample game data, each count of an item in it (a reward's, a cost's, a recipe's) moved up by
/// `FAR_GAMEDATA_COUNT_OFFSET`, as the bytes that a server serves: a count read as an int reads below zero.
std::string SampleGamedataFileWithFarCounts();

/// Those of `texts` that show a number below zero, as a count cut to an int does.
std::vector<std::string> NumbersBelowZero(const std::vector<std::string>& texts);

}  // namespace Taviolo

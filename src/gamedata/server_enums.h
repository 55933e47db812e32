#pragma once

#include <cstdint>

namespace Taviolo {

/// A game data enumeration from a number of the server or the battle engine. A cast would cut the number to
/// the enumeration's width, so that a number past the last member read as one of the members (257 as the
/// first of an 8-bit enumeration); such a number, and a negative one, is the enumeration's 0, which the game
/// data keeps for none.
template <class Enum>
constexpr Enum EnumFromServer(uint64_t number) {
    return number <= static_cast<uint64_t>(Enum::MAX) ? static_cast<Enum>(number) : Enum{};
}

}  // namespace Taviolo

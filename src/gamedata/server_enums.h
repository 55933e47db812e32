#pragma once

#include <cstdint>

namespace Taviolo {

/// A game data enumeration from a 64-bit number of the server. A cast would cut the number to the
/// enumeration's width, so that a number past the last member read as one of the members (257 as the
/// first of an 8-bit enumeration); such a number is `INVALID`, as an unknown member is.
template <class Enum>
constexpr Enum EnumFromServer(uint64_t number) {
    return number <= static_cast<uint64_t>(Enum::MAX) ? static_cast<Enum>(number) : Enum::INVALID;
}

}  // namespace Taviolo

#pragma once

#include <optional>
#include <string>

namespace Tessark {

/// Attaches a key and a value to crash reports. No value clears the key.
struct DSetLogMetadataAction {
    std::string Key;
    std::optional<std::string> Value;
    /// A key that is not persistent is cleared when the next game state is entered.
    bool IsPersistent = false;
};

/// Clears the keys that are not persistent.
struct DClearLogMetadataAction {};

}  // namespace Tessark

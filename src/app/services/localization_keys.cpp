#include "app/services/localization_keys.h"

#include <array>

namespace Taviolo::LocalizationKeys {

std::string_view GetUnitAbilityType(Gamedata::UnitAbilityType type) {
    static constexpr std::array<std::string_view, 5> KEYS = {
        "UNIT_ABILITY_TYPE_BASIC",   "UNIT_ABILITY_TYPE_PROC",   "UNIT_ABILITY_TYPE_SPECIAL",
        "UNIT_ABILITY_TYPE_PASSIVE", "UNIT_ABILITY_TYPE_LEADER",
    };
    const auto index = static_cast<int>(type) - 1;
    return index >= 0 && index < static_cast<int>(KEYS.size()) ? KEYS[index] : std::string_view{};
}

}  // namespace Taviolo::LocalizationKeys

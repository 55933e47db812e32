#include "support/far_numbers.h"

#include <regex>

#include "sandbox/core/world.h"

namespace Taviolo {

void MoveNumbersPastThirtyTwoBits(Sandbox::World& world) {
    serverproto::Player& player = world.Player();
    for (auto& item : *player.mutable_item_inventory()) {
        item.set_count(item.count() + static_cast<int64_t>(FAR_NUMBER_OFFSET));
    }
    for (auto& unit : *player.mutable_unit_inventory()) {
        unit.set_level(unit.level() + FAR_NUMBER_OFFSET);
        unit.set_power_rating(unit.power_rating() + FAR_NUMBER_OFFSET);
        unit.set_offense(unit.offense() + FAR_NUMBER_OFFSET);
        unit.set_defense(unit.defense() + FAR_NUMBER_OFFSET);
        unit.set_health(unit.health() + FAR_NUMBER_OFFSET);
    }
    for (auto& spell : *player.mutable_spell_inventory()) {
        spell.set_level(spell.level() + FAR_NUMBER_OFFSET);
    }
}

std::vector<std::string> NumbersBelowZero(const std::vector<std::string>& texts) {
    // A minus sign before a digit that no letter or digit precedes: not a range's dash, as "1-3".
    static const std::regex belowZero(R"((^|[^0-9A-Za-z])-[0-9])");
    std::vector<std::string> found;
    for (const std::string& text : texts) {
        if (std::regex_search(text, belowZero)) {
            found.push_back(text);
        }
    }
    return found;
}

}  // namespace Taviolo

#include "support/far_numbers.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>

#include "sandbox/core/world.h"
#include "support/sample_gamedata.h"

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

namespace {

/// Moves the count of every object that names an item and a count, wherever it stands in `json`.
void MoveItemCounts(nlohmann::json& json) {
    if (json.is_object() && json.contains("item_id") && json.contains("count") && json["count"].is_number()) {
        const auto moved = json["count"].get<uint64_t>() + FAR_GAMEDATA_COUNT_OFFSET;
        json["count"] = std::min<uint64_t>(moved, std::numeric_limits<uint32_t>::max());
    }
    if (json.is_structured()) {
        for (nlohmann::json& each : json) {
            MoveItemCounts(each);
        }
    }
}

}  // namespace

std::string SampleGamedataFileWithFarCounts() {
    nlohmann::json sample = nlohmann::json::parse(SampleGamedataJson());
    MoveItemCounts(sample);
    return CompileGamedata(sample.dump());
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

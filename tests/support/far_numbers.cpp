/*
 * Makes game numbers so large that a cut to 32 bits shows, and finds the traces of such cuts in
 * displayed texts. One half changes data: a player's inventories, the counts in the sample game
 * data and the inventory deltas inside a server's answer. The other half runs regular expressions
 * over texts and returns, in input order, the whole texts that match. The halves share no state:
 * data is prepared first, texts are scanned afterwards.
 */
#include "support/far_numbers.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>

#include "sandbox/core/inventory.h"
#include "sandbox/core/world.h"
#include "support/sample_gamedata.h"

namespace Taviolo {

// Each call adds the offset again, so one call per world is the rule. A level of 5 becomes
// 6,442,450,949, which cut to an int reads -2,147,483,643. A second call would bring the added
// part to 12,884,901,888, whose low 32 bits are all zero, so a cut number would read as a plain 5
// again.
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
        // Added in 64 bits, so that a sum past 32 bits reaches the cap unwrapped: 5 becomes
        // 3,000,000,005, while 2,000,000,000 would come to 5,000,000,000 and is held at
        // 4,294,967,295.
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

namespace {

bool Holds(const serverproto::InventoryDelta& delta, uint64_t itemId) {
    return std::ranges::any_of(delta.items(), [&](const auto& item) { return item.id() == itemId; });
}

/// Lays the two in front of the delta's items, where a screen that shows the first item only meets them.
BesideTheGains LayBeside(Sandbox::World& world, serverproto::InventoryDelta& delta) {
    BesideTheGains laid;
    // Spends the first of the four that the delta lacks and the player owns; with none, SpentId
    // stays 0 and no spent item is laid. The second loop runs in the opposite order and skips the
    // spent id, so the two differ: for a delta of gold and a player with gems, gems are spent and
    // ability pages stand at 0.
    for (const uint64_t id : {Sample::GEMS, Sample::GOLD, Sample::TRAINING_TONIC, Sample::ABILITY_PAGE}) {
        if (laid.SpentId == 0 && !Holds(delta, id) && Sandbox::CountOf(world, id) > 0) {
            laid.SpentId = id;
        }
    }
    for (const uint64_t id : {Sample::ABILITY_PAGE, Sample::TRAINING_TONIC, Sample::GOLD, Sample::GEMS}) {
        if (laid.NothingId == 0 && id != laid.SpentId && !Holds(delta, id)) {
            laid.NothingId = id;
        }
    }
    google::protobuf::RepeatedPtrField<serverproto::InventoryItem> items;
    if (laid.SpentId != 0) {
        Sandbox::SetCount(world, laid.SpentId, Sandbox::CountOf(world, laid.SpentId) - 1);
        serverproto::InventoryItem& spent = *items.Add();
        spent.set_id(laid.SpentId);
        spent.set_count(-1);
    }
    serverproto::InventoryItem& nothing = *items.Add();
    nothing.set_id(laid.NothingId);
    nothing.set_count(0);
    items.MergeFrom(delta.items());
    delta.mutable_items()->Swap(&items);
    return laid;
}

void LayInEachDelta(Sandbox::World& world, google::protobuf::Message& message, BesideTheGains& laid) {
    if (auto* delta = dynamic_cast<serverproto::InventoryDelta*>(&message)) {
        const auto gains =
            std::ranges::count_if(delta->items(), [](const auto& item) { return item.count() > 0; });
        if (gains > 0) {
            // LayBeside returns a fresh struct, so the gains told so far are carried over by hand.
            // Deltas with 2 and then 3 gains end at 5, with the ids of the second.
            const int before = laid.Gains;
            laid = LayBeside(world, *delta);
            laid.Gains = before + static_cast<int>(gains);
        }
        return;
    }
    const google::protobuf::Reflection& reflection = *message.GetReflection();
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    // ListFields names only the fields that are set, so the walk creates no empty submessages in
    // the answer.
    reflection.ListFields(message, &fields);
    for (const google::protobuf::FieldDescriptor* field : fields) {
        if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        if (field->is_repeated()) {
            for (int at = 0; at < reflection.FieldSize(message, field); ++at) {
                LayInEachDelta(world, *reflection.MutableRepeatedMessage(&message, field, at), laid);
            }
        } else {
            LayInEachDelta(world, *reflection.MutableMessage(&message, field), laid);
        }
    }
}

}  // namespace

BesideTheGains LayBesideTheGains(Sandbox::World& world, google::protobuf::Message& answer) {
    BesideTheGains laid;
    LayInEachDelta(world, answer, laid);
    return laid;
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

std::vector<std::string> NumbersPastTheLargestInt(const std::vector<std::string>& texts) {
    // Digits, grouped by commas or not, that no other digit or letter joins.
    static const std::regex number(R"((^|[^0-9A-Za-z.,])([0-9]{1,3}(,[0-9]{3})+|[0-9]+)($|[^0-9A-Za-z]))");
    constexpr uint64_t LARGEST_INT = std::numeric_limits<int32_t>::max();
    constexpr size_t MOST_DIGITS = 19;
    std::vector<std::string> found;
    for (const std::string& text : texts) {
        for (auto each = std::sregex_iterator(text.begin(), text.end(), number);
             each != std::sregex_iterator(); ++each) {
            std::string digits = (*each)[2].str();
            std::erase(digits, ',');
            // The length is tested first because std::stoull throws on a value past 64 bits, and
            // 19 digits always fit. "+4,294,967,291" gives 4294967291, above 2,147,483,647, so its
            // text is kept, and the break keeps it once.
            if (digits.size() > MOST_DIGITS || std::stoull(digits) > LARGEST_INT) {
                found.push_back(text);
                break;
            }
        }
    }
    return found;
}

std::vector<std::string> RewardCountsOfNothingOrLess(const std::vector<std::string>& texts) {
    // The 0 must stand alone: "x0" matches, "x0.5" and "x05" do not, nor does "box0", where a
    // letter precedes the x. The × is an alternative of its own because std::regex over char
    // compares single bytes, and a bracketed set would split the sign's two UTF-8 bytes.
    static const std::regex nothing(R"((^|[^0-9A-Za-z.,])(x|X|×|\+) ?(0($|[^0-9.,])|-[0-9]))");
    std::vector<std::string> found;
    for (const std::string& text : texts) {
        if (std::regex_search(text, nothing)) {
            found.push_back(text);
        }
    }
    return found;
}

}  // namespace Taviolo

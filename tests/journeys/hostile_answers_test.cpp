// A battle of each mode, and the start of the app, played with one field of one of their answers changed as a
// faulty or a hostile server sends it: left out, an enum this client does not know, a list empty or far
// longer, an id that names nothing, a count below zero or past 32 bits, a time long gone or far ahead, a
// share or a sum that is not a number, a text with half a character at its end. Each run must end where a
// player can go on, and the client's record must read as the server holds it.
//
// CI plays a sample. `scripts/soak` plays every change of every mode and of the start: HOSTILE_ANSWERS=all.
// HOSTILE_ANSWER=NAME plays the case of that name again, as "Tower_tower_battle_end_inventory_delta_LeftOut"
// or "Start_meta_max_graphics_setting_UnknownEnum".

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "support/hostile_answers.h"

namespace Taviolo {
namespace {

struct Case {
    size_t Way = 0;
    FieldChange Change;
    /// Its way's name and its change's, made once: every start of the program lists thousands of cases.
    std::string Name;
};

void PrintTo(const Case& one, std::ostream* out) {
    *out << one.Name;
}

/// Every change of every call of every way, or of those calls only whose cases' names one of `names` begins
/// with: a call's changes are worked out through its answer's whole descriptor, and each start of the
/// program lists the sample's cases.
std::vector<Case> EveryCase(const std::vector<std::string_view>* names = nullptr) {
    std::vector<Case> cases;
    const auto ways = HostileAnswers::Ways();
    for (size_t way = 0; way < ways.size(); ++way) {
        for (const std::string& call : ways[way].Calls) {
            const std::string prefix = ways[way].Name + "_" + call + "_";
            if (names != nullptr && std::ranges::none_of(*names, [&](std::string_view name) {
                    return name.starts_with(prefix);
                })) {
                continue;
            }
            for (const FieldChange& change : ChangesOfAnswer(call)) {
                cases.push_back({way, change, ways[way].Name + "_" + change.Name()});
            }
        }
    }
    return cases;
}

/// Of a few modes, a few changes each, of the fields that a player sees go wrong first; and those that have
/// found a fault.
constexpr std::array SAMPLE{
    "Campaign_pve_battle_start_bootstrap_bytes_LeftOut",
    "Campaign_pve_battle_start_player_id_UnknownId",
    "Campaign_pve_battle_end_updated_progress_star_level_Past32Bits",
    "Tower_tower_battle_end_inventory_delta_items_count_BelowZero",
    "Tower_tower_battle_end_inventory_delta_items_LongList",
    "Arena_pvp_find_match_result_UnknownEnum",
    "Arena_pvp_find_match_opponent_level_Past32Bits",
    "Arena_multiplayer_battle_result_pvp_score_LeftOut",
    "Arena_pvp_find_match_opponent_username_BrokenText",
};

/// Of the start, a few changes of each of its answers: some that stop it where the player must still be able
/// to go on, and some that it must get past, as a server clock that names no date.
constexpr std::array START_SAMPLE{
    "Start_meta_max_graphics_setting_UnknownEnum",
    "Start_meta_cdn_base_url_LeftOut",
    "Start_auth_token_auth_token_LeftOut",
    "Start_auth_token_account_status_Past32Bits",
    "Start_player_player_age_gate_status_UnknownEnum",
    "Start_player_player_unlocked_features_LongList",
    "Start_player_sync_time_FarFuture",
    "Start_player_total_spend_NotANumber",
    "Start_player_player_username_BrokenText",
};

std::vector<Case> EveryStartCase() {
    std::vector<Case> cases;
    for (const std::string& call : HostileAnswers::StartCalls()) {
        for (const FieldChange& change : ChangesOfAnswer(call)) {
            cases.push_back({0, change, "Start_" + change.Name()});
        }
    }
    return cases;
}

/// The sample, every case, or the one case asked for, of one suite; a case asked for by a name that no suite
/// knows is an error.
template <size_t N>
std::vector<Case> Pick(std::vector<Case> every, const std::array<const char*, N>& sample) {
    if (const char* all = std::getenv("HOSTILE_ANSWERS"); all != nullptr && std::string(all) == "all") {
        return every;
    }
    const auto named = [&](std::string_view name) {
        return std::ranges::find_if(every, [&](const Case& each) { return each.Name == name; });
    };
    std::vector<Case> cases;
    if (const char* one = std::getenv("HOSTILE_ANSWER")) {
        if (const auto found = named(one); found != every.end()) {
            cases.push_back(*found);
        } else if (std::ranges::none_of(EveryCase(), [&](const Case& each) { return each.Name == one; }) &&
                   std::ranges::none_of(EveryStartCase(),
                                        [&](const Case& each) { return each.Name == one; })) {
            throw std::invalid_argument("no such case: " + std::string(one));
        }
        return cases;
    }
    for (const std::string_view name : sample) {
        const auto found = named(name);
        if (found == every.end()) {
            throw std::invalid_argument("no such case: " + std::string(name));
        }
        cases.push_back(*found);
    }
    return cases;
}

std::vector<Case> Cases() {
    // Every case, or one asked for by name, is looked for among them all; the sample among its own calls'.
    const bool whole = std::getenv("HOSTILE_ANSWERS") != nullptr || std::getenv("HOSTILE_ANSWER") != nullptr;
    const std::vector<std::string_view> names(SAMPLE.begin(), SAMPLE.end());
    return Pick(EveryCase(whole ? nullptr : &names), SAMPLE);
}

class HostileAnswer : public HostileAnswers, public testing::WithParamInterface<Case> {};

TEST_P(HostileAnswer, LeavesThePlayerWhereTheyCanGoOn) {
    const Case& one = GetParam();
    PlayWithChange(Ways()[one.Way], one.Change);
}

INSTANTIATE_TEST_SUITE_P(Field, HostileAnswer, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.Name; });
// A case asked for by name belongs to one of the two suites only.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HostileAnswer);

class HostileStartAnswer : public HostileAnswers, public testing::WithParamInterface<Case> {};

TEST_P(HostileStartAnswer, LeavesThePlayerWhereTheyCanGoOn) {
    PlayTheStartWithChange(GetParam().Change);
}

INSTANTIATE_TEST_SUITE_P(Field, HostileStartAnswer, testing::ValuesIn(Pick(EveryStartCase(), START_SAMPLE)),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.Name; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HostileStartAnswer);

/// The driver reaches fields down in the answer and changes them as it says.
TEST(FieldChanges, ReachTheFieldsOfTheAnswerAndChangeThem) {
    const std::vector<FieldChange> changes = ChangesOfAnswer("pve_battle_end");
    const auto has = [&](const std::string& path, FieldChange::Kind kind) {
        return std::ranges::any_of(
            changes, [&](const FieldChange& each) { return each.Path == path && each.What == kind; });
    };
    EXPECT_TRUE(has("inventory_delta", FieldChange::Kind::LeftOut));
    EXPECT_TRUE(has("inventory_delta.items", FieldChange::Kind::LongList));
    EXPECT_TRUE(has("inventory_delta.items.count", FieldChange::Kind::BelowZero));
    EXPECT_TRUE(has("inventory_delta.items.id", FieldChange::Kind::UnknownId));

    Serverproto::PveBattleEndResponse answer;
    auto* item = answer.mutable_inventory_delta()->add_items();
    item->set_id(4);
    item->set_count(20);
    struct Row {
        std::string Path;
        FieldChange::Kind What;
        std::function<bool(const Serverproto::PveBattleEndResponse&)> Holds;
    };
    const std::vector<Row> rows{
        {"inventory_delta.items.count", FieldChange::Kind::BelowZero,
         [](const auto& changed) { return changed.inventory_delta().items(0).count() == -5; }},
        {"inventory_delta.items.count", FieldChange::Kind::Past32Bits,
         [](const auto& changed) {
             return changed.inventory_delta().items(0).count() == (int64_t{1} << 32) + 7;
         }},
        {"inventory_delta.items", FieldChange::Kind::LongList,
         [](const auto& changed) {
             return changed.inventory_delta().items_size() == 400 &&
                    changed.inventory_delta().items(399).id() == 4;
         }},
        {"inventory_delta.items", FieldChange::Kind::EmptyList,
         [](const auto& changed) { return changed.inventory_delta().items_size() == 0; }},
        {"inventory_delta", FieldChange::Kind::LeftOut,
         [](const auto& changed) { return !changed.has_inventory_delta(); }},
    };
    for (const Row& row : rows) {
        Serverproto::PveBattleEndResponse changed = answer;
        EXPECT_TRUE((FieldChange{"pve_battle_end", row.Path, row.What}.ApplyTo(changed))) << row.Path;
        EXPECT_TRUE(row.Holds(changed)) << row.Path << " " << NameOf(row.What);
    }
    // What the answer does not hold is not made up.
    Serverproto::PveBattleEndResponse bare;
    EXPECT_FALSE(
        (FieldChange{"pve_battle_end", "updated_progress.star_level", FieldChange::Kind::BelowZero}.ApplyTo(
            bare)));
    EXPECT_FALSE(
        (FieldChange{"pve_battle_end", "inventory_delta.items", FieldChange::Kind::LongList}.ApplyTo(bare)));
}

}  // namespace
}  // namespace Taviolo

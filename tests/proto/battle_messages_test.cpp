/*
 * Covers the battle messages at three levels: equality of their values, their bytes on the wire,
 * and the shape of the schema they come from. Besides fixed text and byte pairs, some tests parse
 * hand-made bytes that a serializer would not produce itself, then serialize the result to see
 * what was merged, reordered or kept. The last test reads the descriptors, so it fails when types
 * are added or moved even if no encoding changes.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "proto/serverproto.h"
#include "wire_examples.h"

namespace Serverproto {
namespace {

using testing::ElementsAre;

// Builds the string from a range, so zero bytes stay inside it where a plain C string would end.
// Taking unsigned char lets values above 0x7F be listed without a narrowing error.
std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return {bytes.begin(), bytes.end()};
}

// Comparing with == would fail both ways: NaN differs from itself, while 0.0f equals -0.0f. Equals
// must give the opposite answers, in single fields and in lists alike.
TEST(BattleMessages, FloatsAreEqualWhenTheirBitsAre) {
    BattleLib_UpdateResult::UnitHealth nan;
    nan.set_health_percent(std::numeric_limits<float>::quiet_NaN());
    BattleLib_UpdateResult::UnitHealth nanCopy = nan;
    EXPECT_TRUE(Equals(nan, nanCopy));

    BattleLib_UpdateResult::UnitHealth zero;
    BattleLib_UpdateResult::UnitHealth negativeZero;
    negativeZero.set_health_percent(-0.0f);
    EXPECT_FALSE(Equals(zero, negativeZero));

    BattleLib_Bootstrap::Ability withNanVar;
    withNanVar.add_balance_vars(1.5f);
    withNanVar.add_balance_vars(std::nanf(""));
    BattleLib_Bootstrap::Ability withNanVarCopy = withNanVar;
    EXPECT_TRUE(Equals(withNanVar, withNanVarCopy));
    // Only the first element changes, and only in its sign, so the NaN after it cannot be what
    // makes the messages differ.
    withNanVarCopy.set_balance_vars(0, -1.5f);
    EXPECT_FALSE(Equals(withNanVar, withNanVarCopy));
}

// A message whose fields are at their defaults has no bytes, as BATTLE_SIM_PVP_GAME_MODE_PVP shows
// by being the zero enumerator. A position that is set but empty, like origin_pos, still writes 12
// 00. Negative numbers here take ten bytes.
TEST(BattleMessages, WireForms) {
    ExpectWireForms({
        Example<BattleLib_Bootstrap>("", ""),
        // Repeated numbers are packed; fields from 16 on take two tag bytes.
        Example<BattleLib_Bootstrap>("mutators: [1, 300] visual_effect_ids: 5", "22 03 01 AC 02 A2 01 01 05"),
        Example<BattleLib_Bootstrap>("turn_duration_s: 14 game_mode: -1",
                                     "70 0E 78 FF FF FF FF FF FF FF FF FF 01"),
        Example<BattleLib_Bootstrap::Ability>("shape_length: 2 range: 1 balance_vars: [1]",
                                              "3D 00 00 00 40 85 01 00 00 80 3F D2 01 04 00 00 80 3F"),
        Example<BattleLib_Bootstrap::Player>("player_id: 1 emotes: [7, 8]", "20 01 52 02 07 08"),
        Example<BattleLib_UpdateResult>("deaths: [7, 9] hudElementChanges { id: 2 }",
                                        "7A 02 07 09 8A 03 02 08 02"),
        Example<BattleLib_UpdateResult::VisualAtPosition>("origin_pos {} target_pos { x: 1 }",
                                                          "12 00 1A 05 0D 00 00 80 3F"),
        Example<BattleLib_UpdateResult::BattleEnded>("winning_team: -1 reason: Forfeit",
                                                     "08 FF FF FF FF FF FF FF FF FF 01 28 04"),
        Example<BattleSim_PvpRequest>("game_mode: BATTLE_SIM_PVP_GAME_MODE_PVP", ""),
        Example<BattleSim_SimplePlayer>("unit_ids: [3, 4] enable_ai: true", "12 02 03 04 48 01"),
    });
}

// Field 4 arrives under two tags: 0x20 for a lone varint and 0x22 for a packed run. A parser has
// to accept both and append in order of arrival.
TEST(BattleMessages, RepeatedNumbersAreReadPackedOrOneByOne) {
    BattleLib_Bootstrap bootstrap;
    // mutators 1 alone, then 2 and 3 packed, then 4 alone; visual effect 9 alone in a two-byte tag.
    ASSERT_TRUE(
        bootstrap.ParseFromString(Bytes({0x20, 0x01, 0x22, 0x02, 0x02, 0x03, 0x20, 0x04, 0xA0, 0x01, 0x09})));

    EXPECT_THAT(bootstrap.mutators(), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(bootstrap.visual_effect_ids(), ElementsAre(9));
    // Writing does not repeat the mixed input: the four mutators come out as one packed run with a
    // length of 4.
    EXPECT_EQ(bootstrap.SerializeAsString(),
              Bytes({0x22, 0x04, 0x01, 0x02, 0x03, 0x04, 0xA2, 0x01, 0x01, 0x09}));
}

// For a scalar the last occurrence wins, but occurrences of a sub-message are merged field by
// field.
TEST(BattleMessages, RepeatedOccurrencesOfASingularField) {
    BattleLib_UpdateResult result;
    // clock_s 1 then 2; turn_limit { turns_left: 3 } then turn_limit {} then an unknown field 27.
    ASSERT_TRUE(
        result.ParseFromString(Bytes({0x0D, 0x00, 0x00, 0x80, 0x3F, 0x0D, 0x00, 0x00, 0x00, 0x40, 0x9A,
                                      0x02, 0x02, 0x08, 0x03, 0x9A, 0x02, 0x00, 0xD8, 0x01, 0x05})));

    EXPECT_EQ(result.clock_s(), 2.0f);
    // The second turn_limit is empty, so it has nothing to overwrite the 3 with; replacing the
    // whole record would have left 0.
    EXPECT_EQ(result.turn_limit().turns_left(), 3u);
    // What the schema does not name is kept and written after all that it does.
    EXPECT_EQ(result.SerializeAsString(),
              Bytes({0x0D, 0x00, 0x00, 0x00, 0x40, 0x9A, 0x02, 0x02, 0x08, 0x03, 0xD8, 0x01, 0x05}));
}

TEST(BattleMessages, MergingKeepsLaterValuesAndAppendsLists) {
    BattleLib_UpdateResult::BattleEnded first;
    first.set_winning_team(1);
    first.set_reason(BattleLib_UpdateResult::BattleEnded::Default);
    first.add_unit_results()->set_persistent_id(4);
    BattleLib_UpdateResult::BattleEnded second;
    second.set_reason(BattleLib_UpdateResult::BattleEnded::AllyDied);
    second.add_unit_results()->set_persistent_id(4);

    // The second message does not set winning_team, so the 1 stays, while its reason overwrites
    // Default. Lists are appended without looking for duplicates: both results have id 4 and two
    // remain.
    first.MergeFrom(second);

    EXPECT_EQ(first.winning_team(), 1);
    EXPECT_EQ(first.reason(), BattleLib_UpdateResult::BattleEnded::AllyDied);
    EXPECT_EQ(first.unit_results_size(), 2);
}

// Enumerations in proto3 are open: 9 is stored as a plain number, so it can be read through a cast
// and is written back unchanged.
TEST(BattleMessages, AnEnumeratorThatTheSchemaDoesNotNameIsKept) {
    BattleLib_UpdateResult::BattleEnded ended;
    ASSERT_TRUE(ended.ParseFromString(Bytes({0x28, 0x09})));
    EXPECT_EQ(static_cast<int>(ended.reason()), 9);
    EXPECT_EQ(ended.SerializeAsString(), Bytes({0x28, 0x09}));
}

TEST(BattleMessages, FilesAreTheirOwn) {
    const auto* battleLib = BattleLib_Bootstrap::descriptor()->file();
    EXPECT_EQ(battleLib->dependency_count(), 0);
    EXPECT_EQ(battleLib->options().go_package(), ".;serverproto");
    EXPECT_EQ(battleLib->message_type_count(), 6);
    // Indices count from 0 in order of declaration, so 50 nested types make 49 the last index. A
    // type inserted ahead of PlayerMana would shift its index from 11.
    EXPECT_EQ(BattleLib_UpdateResult::descriptor()->nested_type_count(), 50);
    EXPECT_EQ(BattleLib_UpdateResult::PlayerMana::descriptor()->index(), 11);
    EXPECT_EQ(BattleLib_UpdateResult::HudElementValueData::descriptor()->index(), 49);
    EXPECT_EQ(BattleLib_Bootstrap::BattleValue::descriptor()->index(), 14);

    const auto* battleSim = BattleSim_PveRequest::descriptor()->file();
    // An ASSERT, because the next line reads dependency 0 and must not run without one.
    ASSERT_EQ(battleSim->dependency_count(), 1);
    EXPECT_EQ(battleSim->dependency(0)->name(), "common.proto");
    EXPECT_EQ(battleSim->options().go_package(), ".;serverproto");
    EXPECT_EQ(battleSim->message_type_count(), 12);
    EXPECT_EQ(battleSim->enum_type_count(), 1);
    // FindFieldByName returns null for an unknown name, so renaming campaign_id would crash this
    // line instead of failing it.
    EXPECT_EQ(BattleSim_PveRequest::descriptor()->FindFieldByName("campaign_id")->message_type()->full_name(),
              "serverproto.CampaignIdentifier");
}

}  // namespace
}  // namespace Serverproto

/*
 * Checks how a MockPvpData player turns into a side for the battle simulation, by comparing the
 * result of ToBattleSimPlayer with a message written out in protobuf text format.
 */
#include "social/pvp/model/mock_pvp_data.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

namespace Taviolo {
namespace {

// EXPECT_TRUE records a text that fails to parse but does not stop the test, so a typo in a row
// shows up as two failures.
Serverproto::BattleSim_SimplePlayer Expected(const std::string& text) {
    Serverproto::BattleSim_SimplePlayer player;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &player));
    return player;
}

TEST(MockPvpData, APlayerBecomesASideWhoseUnitsShareOneLevelSetting) {
    const struct {
        MockPvpData::Player player;
        const char* expected;
    } cases[] = {
        {{.UnitIds = {11, 12, 11}, .SpellIds = {30}, .LeaderUnitId = 12, .GearTier = 2, .AbilityLevel = 3},
         "player_level: 60 unit_ids: [11, 12, 11] spell_ids: 30 unit_level: 60 unit_rarity: 7 "
         "unit_gear_tier: 2 "
         "unit_ability_level: 3 spell_level: 4 leader_unit_id: 12"},
        // Without a gear tier or an ability level the side takes the defaults, and nobody leads it.
        {{},
         "player_level: 60 unit_level: 60 unit_rarity: 7 unit_gear_tier: 6 unit_ability_level: 4 "
         "spell_level: 4"},
    };
    for (const auto& [player, expected] : cases) {
        SCOPED_TRACE(expected);
        // In the first row the ability level of 3 reaches the units, while spell_level stays at 4
        // as in the default row.
        EXPECT_TRUE(Serverproto::Equals(*player.ToBattleSimPlayer(), Expected(expected)));
        EXPECT_FALSE(player.ToBattleSimPlayer()->enable_ai());
    }
}

}  // namespace
}  // namespace Taviolo

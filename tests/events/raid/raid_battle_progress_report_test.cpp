/*
 * Checks how a raid battle report is built from the message that ends a battle. FromBattleEnd goes
 * through the unit and spell damage reports, keeps those of the player's team whose unit or spell
 * is found and owned, and files the damage under the entity id. What is found and owned comes from
 * the callbacks that the fixture hands in, so no container or controller is needed.
 */
#include <gtest/gtest.h>

#include <google/protobuf/text_format.h>
#include "engine/core/format.h"
#include "events/raid/model/raid_battle_progress_report.h"

namespace Taviolo {

namespace {

// Zero is a real team here, and player 0 a real player, so code that took 0 to mean "none" would
// lose the reports that should be kept.
constexpr uint32_t OWN_TEAM = 0;

// EXPECT is used because ASSERT can only stand in a function that returns nothing. A text that
// does not parse fails the test and is printed, but the caller still gets a message.
template <class T>
Message<T> FromText(const std::string& text) {
    const Message<T> message = NewMessage<T>();
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, message.Get())) << text;
    return message;
}

/// A battle of units 7 (owned), 8 (owned) and 9 (a guest the player does not own), with two spells of which
/// the player owns the first.
class RaidBattleProgressReportTest : public testing::Test {
protected:
    // Damage reports name a spell by its ability id, while ownership is asked by definition id:
    // entity 4 leads to 3001 and entity 5 to 3002.
    RaidBattleProgressReportTest() {
        _player = FromText<BattleBootstrap::Player>(R"(
            player_id: 0 team_id: 0
            spells { definition_id: 3001 ability { id: 4 } }
            spells { definition_id: 3002 ability { id: 5 } })");
    }

    // The player callback holds a pointer to the fixture, so the lookups must not outlive it.
    RaidBattleProgressReport::Lookups Lookups() const {
        return {
            .PlayerTeamId = OWN_TEAM,
            .LocalUnit = [](uint32_t entityId) -> Message<BattleBootstrap::Unit> {
                if (entityId < 7 || entityId > 9) {
                    return nullptr;
                }
                // The definition id is 1000 plus the entity id, so unit 7 becomes 1007. Unit 9 is
                // found as 1009 but is not among the owned definitions.
                return FromText<BattleBootstrap::Unit>(
                    Format("definition_id: {0} bootstrap_unique_id: {1}", 1000 + entityId, entityId));
            },
            .Player = [this](uint32_t playerId) -> Message<BattleBootstrap::Player> {
                return playerId == 0 ? _player : nullptr;
            },
            .OwnsUnit = [](uint64_t definitionId) { return definitionId == 1007 || definitionId == 1008; },
            .OwnsSpell = [](uint64_t definitionId) { return definitionId == 3001; }};
    }

    Message<BattleBootstrap::Player> _player;
};

TEST_F(RaidBattleProgressReportTest, ListsOnlyTheOwnTeamsOwnedUnitsAndSpells) {
    // Of the units, 9 is not owned, the second 7 is in team 1 and 42 is not found. Of the spells,
    // 5 leads to the unowned 3002, 6 matches no ability, player 3 is unknown and the last is in
    // team 1. That leaves units 8 and 7 and spell 4.
    const auto ended = FromText<BattleUpdate::BattleEnded>(R"(
        unit_damage_reports { entity_id: 8 team_id: 0 damage: 30 }
        unit_damage_reports { entity_id: 7 team_id: 0 damage: 10 }
        unit_damage_reports { entity_id: 9 team_id: 0 damage: 99 }
        unit_damage_reports { entity_id: 7 team_id: 1 damage: 500 }
        unit_damage_reports { entity_id: 42 team_id: 0 damage: 5 }
        spell_damage_reports { entity_id: 4 player_id: 0 team_id: 0 damage: 25 }
        spell_damage_reports { entity_id: 5 player_id: 0 team_id: 0 damage: 60 }
        spell_damage_reports { entity_id: 6 player_id: 0 team_id: 0 damage: 60 }
        spell_damage_reports { entity_id: 4 player_id: 3 team_id: 0 damage: 60 }
        spell_damage_reports { entity_id: 4 player_id: 0 team_id: 1 damage: 70 })");
    const auto report = RaidBattleProgressReport::FromBattleEnd(*ended, Lookups());
    EXPECT_EQ(report->GetUnits(), (std::vector<uint32_t>{8, 7})) << "In the order of the reports";
    EXPECT_EQ(report->GetUnitDamage(8), 30u);
    EXPECT_EQ(report->GetUnitDamage(7), 10u);
    EXPECT_EQ(report->GetUnit(7)->definition_id(), 1007u);
    EXPECT_EQ(report->GetSpells(), (std::vector<uint32_t>{4}));
    EXPECT_EQ(report->GetSpellDamage(4), 25u) << "The enemy team's report of the same id is not counted";
    EXPECT_EQ(report->GetSpell(4)->definition_id(), 3001u);
    EXPECT_EQ(report->XPEarnt, 0u);
}

TEST_F(RaidBattleProgressReportTest, ALaterReportOfTheSameEntityReplacesTheEarlierInItsPlace) {
    const auto ended = FromText<BattleUpdate::BattleEnded>(R"(
        unit_damage_reports { entity_id: 7 team_id: 0 damage: 10 }
        unit_damage_reports { entity_id: 8 team_id: 0 damage: 20 }
        unit_damage_reports { entity_id: 7 team_id: 0 damage: 45 }
        spell_damage_reports { entity_id: 4 player_id: 0 team_id: 0 damage: 1 }
        spell_damage_reports { entity_id: 4 player_id: 0 team_id: 0 damage: 2 })");
    const auto report = RaidBattleProgressReport::FromBattleEnd(*ended, Lookups());
    // Unit 7 keeps the first place although its last report comes after that of unit 8. Its damage
    // is 45 and not the sum of 55, and the spell's is 2 and not 3.
    EXPECT_EQ(report->GetUnits(), (std::vector<uint32_t>{7, 8}));
    EXPECT_EQ(report->GetUnitDamage(7), 45u);
    EXPECT_EQ(report->GetSpellDamage(4), 2u);
}

TEST_F(RaidBattleProgressReportTest, AbsentIdsGiveNothingAndNoDamage) {
    const auto report = RaidBattleProgressReport::FromBattleEnd(BattleUpdate::BattleEnded(), Lookups());
    EXPECT_TRUE(report->GetUnits().empty());
    EXPECT_TRUE(report->GetSpells().empty());
    // An unknown id gives a null message here, while its damage reads as 0, so a damage of 0 does
    // not tell whether the unit is there.
    EXPECT_FALSE(report->GetUnit(7));
    EXPECT_FALSE(report->GetSpell(4));
    EXPECT_EQ(report->GetUnitDamage(7), 0u);
    EXPECT_EQ(report->GetSpellDamage(4), 0u);
    // A unit may be recorded before its damage is.
    report->AddUnit(7, FromText<BattleBootstrap::Unit>("definition_id: 1007"));
    // The unit is listed as soon as it is added, without waiting for a damage entry.
    EXPECT_EQ(report->GetUnitDamage(7), 0u);
    EXPECT_EQ(report->GetUnits(), (std::vector<uint32_t>{7}));
}

}  // namespace

}  // namespace Taviolo

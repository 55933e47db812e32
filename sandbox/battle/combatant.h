#pragma once

#include <cstdint>
#include <vector>

#include "sandbox/core/vocabulary.h"

namespace Taviolo::Sandbox {

/// The ability effects of the sample game data.
namespace Visual {
inline constexpr uint64_t STRIKE = 201;
inline constexpr uint64_t HEAVY = 202;
inline constexpr uint64_t SWEEP = 203;
inline constexpr uint64_t HEAL = 204;
inline constexpr uint64_t SHIELD = 205;
/// Frames heavy blows, in a battle whose set-up lists it.
inline constexpr uint64_t CAMERA = 206;
}  // namespace Visual

/// The `icon_type` of the effects that units can have.
namespace BuffIcon {
inline constexpr uint32_t LED = 1;
inline constexpr uint32_t SHIELDED = 2;
}  // namespace BuffIcon

/// An amount of health in whole points, its fraction dropped, as the battle's messages carry it in 32 bits:
/// one beyond them stands at their end, and one that is no number is none.
int32_t WholePoints(float amount);

/// An ability or a spell that can be cast, and its charge.
struct Move {
    enum class Kind { Hit, Heal, Shield };

    static Move OfAbility(const BattleLib_Bootstrap::Ability& ability);
    static Move OfSpell(const BattleLib_Bootstrap::Spell& spell);

    bool IsReady() const { return Charge >= Cost; }
    void Recharge() { Charge = std::min(Charge + 1, Cost); }

    uint32_t Id = 0;
    Kind What{};
    uint64_t VisualId = 0;
    /// Reaches the whole of the target's team.
    bool IsArea = false;
    float Strength = 0.0f;
    uint32_t Cost = 0;
    uint32_t Charge = 0;
};

/// A unit that has entered the battle.
struct Combatant {
    Combatant(uint32_t id, const BattleLib_Bootstrap::Player& owner, const BattleLib_Bootstrap::Unit& data);

    bool IsAlive() const { return Health > 0; }
    int64_t MaxHealth() const { return Data->health(); }
    float HealthShare() const { return static_cast<float>(Health) / static_cast<float>(MaxHealth()); }
    float Speed() const { return static_cast<float>(std::max(Data->speed(), 1u)); }
    float TimeToTurn() const { return (1.0f - SpeedBar) / Speed(); }
    /// The strength of its passive or leader ability; 0 without one.
    float Trait(Gamedata::UnitAbilityType type) const;
    BattleLib_UpdateResult::Damage::Strength AffinityAgainst(const Combatant& target) const;

    /// The shield takes its share first.
    void Hurt(int32_t amount);
    /// Gives what was really healed.
    int32_t Heal(int32_t amount);

    void ReportSpawn(BattleLib_UpdateResult& result) const;
    BattleLib_UpdateResult::UnitHealth& ReportHealth(BattleLib_UpdateResult& result) const;
    void ReportEffects(BattleLib_UpdateResult& result) const;
    void ReportHand(BattleLib_UpdateResult& result) const;

    uint32_t Id;
    uint32_t PlayerId;
    uint32_t TeamId;
    const BattleLib_Bootstrap::Unit* Data;
    uint32_t SpawnIndex = 0;
    float X = 0.0f;
    float Y = 0.0f;
    /// Whole: a unit's full health takes all 32 bits.
    int64_t Health;
    int64_t Shield = 0;
    uint32_t ShieldTurns = 0;
    /// The share by which its leader strengthens its blows.
    float LeaderBonus = 0.0f;
    /// It takes a turn on reaching 1.
    float SpeedBar = 0.0f;
    uint32_t DamageDealt = 0;
    std::vector<Move> Moves;
};

/// The `source_type` of casts and cards.
inline constexpr uint32_t UNIT_SOURCE = 1;
inline constexpr uint32_t PLAYER_SOURCE = 2;
inline constexpr uint32_t NO_ID = 255;

void DescribeCard(BattleLib_UpdateResult::AbilityCard& card, uint32_t sourceType, uint32_t sourceId,
                  uint32_t abilityId, uint32_t manaCost);

}  // namespace Taviolo::Sandbox

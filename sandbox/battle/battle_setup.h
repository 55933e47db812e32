#pragma once

// Makes the set-up that a start reply carries:
//
//     const BattlePlan plan{.Own = OwnLineup(world, request), .Waves = {EnemyLineup(world, {1101, 1102},
//     3)}}; response.set_bootstrap_bytes(MakeBootstrap(world, plan).SerializeAsString());
//     response.set_player_id(OWN_PLAYER_ID);

#include <optional>
#include <vector>

#include "engine/core/lists.h"
#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The player and an ally are team 0, and the enemy is team 1.
inline constexpr uint32_t OWN_PLAYER_ID = 0;
inline constexpr uint32_t ENEMY_PLAYER_ID = 1;
inline constexpr uint32_t ALLY_PLAYER_ID = 2;

struct Fighter {
    serverproto::Unit Unit{};
    /// Not 0 where the end request must tell its health.
    uint32_t PersistentId = 0;
    float HealthPercent = 1.0f;
};

/// What one side brings. A team has room for six units at a time.
struct Lineup {
    std::vector<Fighter> Fighters{};
    std::vector<serverproto::Spell> Spells{};
    /// A definition id, or 0.
    uint64_t Leader = 0;
    /// The emote items that its player may send in a battle against another player.
    std::vector<uint64_t> Emotes{};
};

enum class Scenery { Meadow, Cavern };

struct BattlePlan {
    Lineup Own{};
    /// One for each encounter. The enemy's spells are those of the first.
    std::vector<Lineup> Waves{};
    /// Played by the computer.
    std::optional<Lineup> Ally{};
    /// By encounter; the last one repeats.
    std::vector<Scenery> Stages{Scenery::Meadow};
    Gamedata::BattleRuleset Ruleset = Gamedata::BattleRuleset::StandardPve;
    Gamedata::GameMode Mode{};
    /// Also seeds the battle's dice.
    uint64_t BattleId = 1;
    /// After this long, the battle server plays the turn itself. 0 for never.
    uint32_t TurnDurationS = 0;
};

/// Refuses a squad that is empty, overfull, has a unit or a spell twice, or has what the player does not own.
/// The player's emote deck comes along.
Lineup OwnLineup(World& world, const std::vector<uint64_t>& unitIds,
                 const std::vector<uint64_t>& spellIds = {}, uint64_t leader = 0);

/// The same for the squad of any start request.
template <class Request>
    requires requires(Request request) { request.leader_unit(); }
Lineup OwnLineup(World& world, const Request& request) {
    return OwnLineup(world, Lists::ToVector(request.units()), Lists::ToVector(request.spells()),
                     request.leader_unit());
}

/// Refuses, with `BattleRestrictionsFailedError`, a squad that the battle's restriction does not let through:
/// a required unit or spell missing or below the general rules, fewer members than a required filter or a
/// full squad asks for, a member that fails the general rules without filling a required filter's place, or
/// an excluded unit. The client checks the same before it asks, but the player's units, or the restriction,
/// may have changed since; a restriction id of 0 lets any squad through.
void RefuseUnlessSquadMeets(const World& world, uint64_t restrictionId, const Lineup& squad);

/// Whether the restriction lets the unit into a squad at all, as the screens that list units offer it: it
/// passes the general rules or fills a required filter's place, and is not excluded. A restriction id of 0
/// lets any unit in.
bool RestrictionAllows(const World& world, uint64_t restrictionId, const serverproto::Unit& unit);

Lineup EnemyLineup(const World& world, const std::vector<uint64_t>& unitIds, uint64_t level = 1);

BattleLib_Bootstrap MakeBootstrap(const World& world, const BattlePlan& plan);

/// The share of its health that a battle's end says a unit was left with: none for a fallen unit, else what
/// it says, held to at most `ceiling`, what the unit had before. A share that is no number is refused: no
/// battle leaves one, and it would be kept for the unit's next battle.
float ReportedHealth(const UnitBattleResult& result, float ceiling = 1.0f);

}  // namespace Taviolo::Sandbox

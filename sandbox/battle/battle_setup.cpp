/*
 * Turns lineups of units and spells into the `BattleLib_Bootstrap` message that a battle starts
 * from, and decides which units and squads a battle restriction lets in. `OwnLineup` and
 * `EnemyLineup` gather fighters, and `MakeBootstrap` then writes each side through `AddPlayer`,
 * which goes down through units and spells to their abilities, and the scenery through
 * `DescribeStage`. Squads and encounters are written separately and meet only through the names
 * from `EncounterId`. Restrictions are judged by `SquadRules`, one template for units and spells,
 * which `RestrictionAllows` asks about a single unit and `RefuseUnlessSquadMeets` about a whole
 * squad. `ReportedHealth` works the other way, bounding what a finished battle reports.
 */
#include "sandbox/battle/battle_setup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include "engine/core/saturating.h"
#include "engine/core/vector.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/tables.h"
#include "sandbox/battle/combatant.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"
#include "sandbox/player/squads.h"

namespace Taviolo::Sandbox {

namespace {

using Bootstrap = BattleLib_Bootstrap;

/// By `Scenery`.
constexpr std::array SCENERY_ASSETS{"env_meadow/meadow", "env_cavern/cavern"};
constexpr const char* WAVE_CLEARED_CINEMATIC = "battle_stage/WaveCleared";
constexpr const char* BOSS_CINEMATIC = "battle_stage/BossEntrance";
/// Team 1's places. Those of team 0 mirror them.
constexpr std::array<Vector2, 6> FORMATION{
    {{3.9f, 0.0f}, {2.2f, -2.4f}, {2.4f, 2.6f}, {5.8f, -2.2f}, {6.6f, 2.4f}, {7.6f, 0.0f}}};
constexpr float MAP_WIDTH = 20.0f;
constexpr float MAP_DEPTH = 6.0f;
constexpr float GRID_SCALE = 2.0f;

// Counts from 1, so index 0 gives "encounter_1". `AddPlayer` names a squad's encounter and
// `DescribeStage` names the encounter itself through this one function; a second way of forming
// the name would part the waves from their squads.
std::string EncounterId(size_t index) {
    return "encounter_" + std::to_string(index + 1);
}

/// What unit abilities and spells have in common.
template <class Definition, class Level>
void DescribeCasting(const World& world, const Definition& definition, const Level& level,
                     Bootstrap::Ability& ability) {
    // A level gives its geometry only by id. The shape and its size are looked up and sent beside
    // that id.
    const auto& geometry =
        OrEmpty(List(world.Data().AbilityGeometry()).Find(&Gamedata::AbilityGeometry::Id, level.Geometry()));
    ability.set_name_key(std::string(Str(definition.NameKey())));
    ability.set_icon(std::string(Str(definition.Icon())));
    ability.set_cast_area(static_cast<uint32_t>(definition.CastArea()));
    ability.set_desc_key(std::string(Str(level.Description())));
    ability.set_mana_cost(level.ManaCost());
    ability.set_initial_mana(level.InitialMana());
    ability.set_target_ally(level.TargetAlly());
    ability.set_target_enemy(level.TargetEnemy());
    ability.set_geo_id(level.Geometry());
    ability.set_shape(static_cast<uint32_t>(geometry.Shape()));
    ability.set_shape_length(geometry.Length());
    ability.set_shape_width(geometry.Width());
}

/// A balance variable at the unit's level of the ability, scaled by every stat that it names, in the order
/// that the ability's description on the unit's screens scales it: the battle tells the numbers that the
/// player read there. A level past the ability's last counts as its last, and a level that the variable has
/// no value for has 0.
float BalanceValue(const Gamedata::UnitAbility& ability, const Gamedata::UnitAbilityLevelBalanceVar& variable,
                   const serverproto::Unit& unit) {
    // `ability_level` is a list indexed by the ability's id. A unit whose list is too short for
    // this id has no level for it, and reading past the end must be avoided, so it counts as 0.
    const bool hasLevel = IsValidIndex(unit.ability_level(), ability.Id());
    const uint64_t level =
        std::min<uint64_t>(hasLevel ? unit.ability_level(ability.Id()) : 0, List(ability.Levels()).size());
    // Levels count from 1 and values from 0. For an ability with three levels, a unit at level 5
    // is cut to 3 and reads value 2; one at level 0 is raised to 1 and reads value 0.
    float value =
        List(variable.Values()).AtOrDefault(Saturating::Sub<int64_t>(std::max<uint64_t>(level, 1), 1));
    // Stats multiply one after another and do not add up: a value of 0.5 that names offense and
    // speed, for a unit with 200 and 10, becomes 100 and then 1000. A variable that names no stat
    // keeps its table value.
    const auto scale = [&value](bool applies, auto stat) {
        if (applies) {
            value *= static_cast<float>(stat);
        }
    };
    scale(variable.Offense(), unit.offense());
    scale(variable.Defense(), unit.defense());
    scale(variable.Health(), unit.health());
    scale(variable.Recovery(), unit.recovery());
    scale(variable.CritChance(), unit.crit_chance());
    scale(variable.CritPower(), unit.crit_power());
    scale(variable.Speed(), unit.speed());
    scale(variable.Potency(), unit.potency());
    scale(variable.Tenacity(), unit.tenacity());
    scale(variable.Accuracy(), unit.accuracy());
    scale(variable.Evasion(), unit.evasion());
    return value;
}

void DescribeAbility(const World& world, const Gamedata::UnitAbility& definition,
                     const serverproto::Unit& unit, Bootstrap::Ability& ability) {
    const bool hasLevel = IsValidIndex(unit.ability_level(), definition.Id());
    // At least 1, so that `level - 1` below cannot wrap round and an ability not yet levelled is
    // described by its first level.
    const uint64_t level = std::max<uint64_t>(hasLevel ? unit.ability_level(definition.Id()) : 0, 1);
    const auto& levelData = OrEmpty(List(definition.Levels()).AtClamped(level - 1));
    DescribeCasting(world, definition, levelData, ability);
    ability.set_id(definition.Id());
    // The level sent is the unit's own, not cut to the ability's last as in `BalanceValue`: level
    // 5 of an ability with three levels is sent as 5, with the data of the third.
    ability.set_level(Saturating::Cast<uint32_t>(level));
    ability.set_activated(definition.Activated());
    ability.set_ability_type(static_cast<uint32_t>(definition.AbilityType()));
    ability.set_sort_order(definition.DetailsSortOrder());
    ability.set_preview_strength(definition.PreviewStrength());
    // Stands here and not in `DescribeCasting` because that template also serves spells, for which
    // no such target is written.
    ability.set_target_self(levelData.TargetSelf());
    for (const auto* variable : List(definition.BalanceVars())) {
        // One number for each variable, in the definition's order; nothing but its position tells
        // which variable a number belongs to.
        ability.add_balance_vars(BalanceValue(definition, *variable, unit));
    }
}

/// The unit's record as the battle takes it, whose numbers are 32 bits: one beyond them stands at their end.
void CopyStats(const serverproto::Unit& unit, Bootstrap::Unit& data) {
    data.set_definition_id(unit.definition_id());
    data.set_rarity(Saturating::Cast<uint32_t>(unit.rarity()));
    data.set_level(Saturating::Cast<uint32_t>(unit.level()));
    data.set_gear_tier(Saturating::Cast<uint32_t>(unit.gear_tier()));
    data.set_offense(Saturating::Cast<uint32_t>(unit.offense()));
    data.set_defense(Saturating::Cast<uint32_t>(unit.defense()));
    data.set_health(Saturating::Cast<uint32_t>(unit.health()));
    data.set_recovery(Saturating::Cast<uint32_t>(unit.recovery()));
    data.set_crit_chance(unit.crit_chance());
    data.set_crit_power(unit.crit_power());
    data.set_speed(Saturating::Cast<uint32_t>(unit.speed()));
    data.set_potency(unit.potency());
    data.set_tenacity(unit.tenacity());
    data.set_accuracy(unit.accuracy());
    data.set_evasion(unit.evasion());
    data.set_power_rating(Saturating::Cast<uint32_t>(unit.power_rating()));
    data.set_skin_item_id(unit.skin_item_id());
    data.set_thaumar_stone_id(unit.thaumar_stone_id());
    *data.mutable_gear_slot_equipped() = unit.gear_slot_equipped();
}

void DescribeUnit(const World& world, const Fighter& fighter, bool isLeader, Bootstrap::Unit& data) {
    const serverproto::Unit& unit = fighter.Unit;
    const Gamedata::Unit& definition = world.UnitDef(unit.definition_id());
    const bool isBoss = definition.UnitType() == Gamedata::UnitType::Boss;
    using Slot = Gamedata::UnitSlotType;
    CopyStats(unit, data);
    // The id and the remaining health come from the fighter, not from the unit's record, so the
    // same unit can enter one battle whole and another one hurt.
    data.set_persistent_id(fighter.PersistentId);
    data.set_health_percent(fighter.HealthPercent);
    data.set_affects_star_rating(true);
    data.set_name_key(std::string(GamedataExtensions::GetNameKey(&definition, &unit)));
    data.set_subtitle_key(std::string(Str(definition.SubtitleKey())));
    data.set_asset_id(std::string(GamedataExtensions::GetTemplateSafe(&definition, &unit)));
    data.set_icon(std::string(GamedataExtensions::GetIcon(&definition, &unit)));
    data.set_unit_type(static_cast<uint32_t>(definition.UnitType()));
    // Boss goes before leader: a boss that is also its lineup's leader is marked as a boss.
    data.set_unit_slot_type(static_cast<uint32_t>(isBoss     ? Slot::Boss
                                                  : isLeader ? Slot::Leader
                                                             : Slot::None));
    data.set_walk_speed(definition.WalkSpeed());
    data.set_attack_range(definition.AttackRange());
    data.set_radius(definition.Radius());
    for (const uint64_t id : List(definition.AbilityEffects())) {
        data.add_effect_def_ids(id);
    }
    for (const uint64_t id : List(definition.Categories())) {
        data.add_category_ids(id);
    }
    for (const Gamedata::UnitAbility* ability : List(definition.Abilities())) {
        DescribeAbility(world, *ability, unit, *data.add_abilities());
    }
}

void AddSpell(const World& world, const serverproto::Spell& spell, Bootstrap::Player& player) {
    const Gamedata::Spell& definition = world.SpellDef(spell.definition_id());
    Bootstrap::Spell& data = *player.add_spells();
    data.set_definition_id(spell.definition_id());
    data.set_power_rating(Saturating::Cast<uint32_t>(spell.power_rating()));
    for (const uint64_t id : List(definition.VisualEffects())) {
        data.add_effect_def_ids(id);
    }
    Bootstrap::Ability& ability = *data.mutable_ability();
    // A spell's level counts from 1 too, so level 3 reads entry 2. Unlike for unit abilities,
    // nothing here raises a level of 0, so the spell must come with a level of at least 1.
    DescribeCasting(world, definition, OrEmpty(List(definition.Levels()).AtClamped(spell.level() - 1)),
                    ability);
    // The spell was added above, so the size less one is its own place: the player's first spell
    // has ability id 0, the second 1.
    ability.set_id(player.spells_size() - 1);
    ability.set_level(Saturating::Cast<uint32_t>(spell.level()));
    ability.set_activated(true);
    for (const auto* variable : List(definition.BalanceVars())) {
        // Spells have no unit whose stats could scale them, so the table's value goes as it is. A
        // level past the last value takes the last, where `BalanceValue` would give 0.
        ability.add_balance_vars(List(variable->Values()).AtClamped(spell.level() - 1));
    }
}

void AddPlayer(const World& world, uint32_t playerId, const std::vector<Lineup>& lineups, Bootstrap& setup) {
    Bootstrap::Player& player = *setup.add_players();
    player.set_player_id(playerId);
    // Only the enemy is on team 1; the player and an ally share team 0.
    player.set_team_id(playerId == ENEMY_PLAYER_ID ? 1 : 0);
    player.set_is_human(playerId == OWN_PLAYER_ID);
    // Runs on through all of this player's squads but starts again for the next player. An enemy
    // with waves of 3 and 2 units gets 1 to 3 and then 4 and 5, so an id tells units apart only
    // together with the player.
    uint32_t uniqueId = 0;
    for (const Lineup& lineup : lineups) {
        Bootstrap::Squad& squad = *player.add_squads();
        // The squad has just been added, so the size less one is its index: the first lineup
        // fights in "encounter_1", the second in "encounter_2".
        squad.set_encounter(EncounterId(player.squads_size() - 1));
        for (const Fighter& fighter : lineup.Fighters) {
            Bootstrap::Unit& unit = *squad.add_units();
            // The leader is known by definition id, so every fighter of that definition in the
            // lineup is marked as one.
            DescribeUnit(world, fighter, fighter.Unit.definition_id() == lineup.Leader, unit);
            unit.set_bootstrap_unique_id(++uniqueId);
        }
    }
    // Spells and emotes belong to the player and not to a squad: they come from the first lineup
    // alone, and those of later waves are not sent. There must be at least one lineup.
    for (const serverproto::Spell& spell : At(lineups, 0).Spells) {
        AddSpell(world, spell, player);
    }
    for (const uint64_t emoteId : At(lineups, 0).Emotes) {
        player.add_emotes(emoteId);
    }
}

bool HasBoss(const World& world, const Lineup& wave) {
    return Lists::Any(wave.Fighters, [&](const Fighter& fighter) {
        return world.UnitDef(fighter.Unit.definition_id()).UnitType() == Gamedata::UnitType::Boss;
    });
}

void DescribeStage(const World& world, Scenery scenery, const std::vector<Lineup>& waves,
                   Bootstrap::Environment& environment) {
    // The table is read by the enumerator's number, so its order must follow `Scenery`. `at`
    // throws for a scenery that has no entry, where plain indexing would read past the table.
    environment.add_templates(SCENERY_ASSETS.at(static_cast<size_t>(scenery)));
    Bootstrap::Map& map = *environment.mutable_map();
    map.set_width(MAP_WIDTH);
    map.set_height(MAP_DEPTH);
    map.set_grid_scale(GRID_SCALE);
    // Every described stage lists the encounters of the whole battle, not only those fought in it,
    // so an encounter's number is the same in each.
    for (size_t index = 0; index < waves.size(); ++index) {
        Bootstrap::Encounter& encounter = *map.add_encounters();
        encounter.set_id(EncounterId(index));
        encounter.set_num_lanes(1);
        encounter.set_cinematic(HasBoss(world, waves[index]) ? BOSS_CINEMATIC : "");
        // Every wave but the last has one: of three waves, the first and the second do.
        encounter.set_exit_cinematic(index + 1 < waves.size() ? WAVE_CLEARED_CINEMATIC : "");
    }
    for (const uint32_t teamId : {0u, 1u}) {
        for (const Vector2 place : FORMATION) {
            Bootstrap::SpawnPoint& point = *environment.add_spawn_points();
            point.set_team_id(teamId);
            // Team 0 stands on the negative side: the place at 3.9 becomes -3.9, while y stays the
            // same. Both teams together have twelve points.
            point.set_x(teamId == 0 ? -place.x : place.x);
            point.set_y(place.y);
        }
    }
}

/// The general rules and the required filters of a restriction, for units or for spells.
template <class Member, class Filter, class Required>
struct SquadRules {
    // Rules are built as an aggregate, by position, for units and for spells, so a change in the
    // order of these fields must be made in both places. The world and the general filter are
    // borrowed, so rules must not outlive them.
    const World& Sandbox;
    const Filter* General;
    // Definition ids that a squad must contain, every one of them.
    std::vector<uint64_t> RequiredIds;
    bool OnlyRequired;
    std::vector<Required> RequiredFilters;
    // The fewest members that a squad may have; 0 when the restriction does not ask for a full
    // one.
    int FullSquad;

    const auto& DefOf(const Member& member) const {
        // The choice has to be made at compile time: the two definitions are of different types,
        // and an ordinary `if` would leave the return type without a single deduction.
        if constexpr (std::is_same_v<Member, serverproto::Unit>) {
            return Sandbox.UnitDef(member.definition_id());
        } else {
            return Sandbox.SpellDef(member.definition_id());
        }
    }

    static const Filter* FilterOf(const Required& required) {
        if constexpr (std::is_same_v<Member, serverproto::Unit>) {
            return required.UnitFilter;
        } else {
            return required.SpellFilter;
        }
    }

    static bool MeetsMinimums(const Member& member, const Filter& filter) {
        if constexpr (std::is_same_v<Member, serverproto::Unit>) {
            // Minimums are inclusive, and all three must be met: a unit at exactly the asked
            // level, gear tier and rarity passes.
            return member.level() >= filter.Level() && member.gear_tier() >= filter.GearTier() &&
                   member.rarity() >= filter.Rarity();
        } else {
            return member.level() >= filter.Level();
        }
    }

    bool InCategories(const Member& member, const Filter& filter) const {
        const auto categories = List(filter.Categories());
        // A filter without categories takes everyone; with several, belonging to one of them is
        // enough.
        return categories.empty() || Lists::Any(categories, [&](uint64_t id) {
                   return GamedataExtensions::ExistsInCategory(&DefOf(member), id);
               });
    }

    bool Matches(const Member& member, const Required& required) const {
        const Filter* filter = FilterOf(required);
        // A requirement without a filter matches nobody, so a squad cannot meet it if it asks for
        // one member or more.
        return filter != nullptr && MeetsMinimums(member, *filter) && InCategories(member, *filter);
    }

    /// A named member is never stopped by the categories or the only-named flag, but must meet the minimums.
    bool PassesGeneral(const Member& member) const {
        if (General == nullptr) {
            return true;
        }
        if (!MeetsMinimums(member, *General)) {
            return false;
        }
        // With unit 7 named and only named ones allowed, unit 7 passes and unit 8 does not,
        // whatever its categories. Without that flag, unit 8 passes if its categories fit.
        return std::ranges::count(RequiredIds, member.definition_id()) != 0 ||
               (!OnlyRequired && InCategories(member, *General));
    }

    bool Allows(const Member& member) const {
        // Judges one member by itself: it is enough that some required filter could take it. How
        // many that filter takes is left to `LetThrough`, so a squad of members that are each
        // allowed can still be turned down.
        return PassesGeneral(member) || Lists::Any(RequiredFilters, [&](const Required& required) {
                   return Matches(member, required);
               });
    }

    bool LetThrough(const std::vector<Member>& squad) const {
        if (std::ssize(squad) < FullSquad) {
            return false;
        }
        for (const uint64_t id : RequiredIds) {
            const auto named = std::ranges::find(squad, id, &Member::definition_id);
            // For a named member `PassesGeneral` comes down to the minimums, so having it in the
            // squad at too low a level is no better than leaving it out.
            if (named == squad.end() || !PassesGeneral(*named)) {
                return false;
            }
        }
        // Each required filter takes its first matching members, in slot order; what no filter took must pass
        // the general rules.
        std::vector<bool> taken(squad.size(), false);
        for (const Required& required : RequiredFilters) {
            uint32_t count = 0;
            // Stops as soon as the filter has its number. If it asks for 2 and slots 0, 2 and 4
            // match, it takes 0 and 2, and slot 4 has to pass the general rules. What an earlier
            // filter took is not skipped, so one member can count for several filters.
            for (size_t slot = 0; slot < squad.size() && count < required.Count; ++slot) {
                if (Matches(squad[slot], required)) {
                    ++count;
                    taken[slot] = true;
                }
            }
            if (count < required.Count) {
                return false;
            }
        }
        for (size_t slot = 0; slot < squad.size(); ++slot) {
            if (!taken[slot] && !PassesGeneral(squad[slot])) {
                return false;
            }
        }
        return true;
    }
};

using UnitRules = SquadRules<serverproto::Unit, Gamedata::UnitFilter, GamedataExtensions::RequiredUnitFilter>;

const Gamedata::BattleRestriction& RestrictionOf(const World& world, uint64_t restrictionId) {
    // Id 0 stands for no restriction and must not be looked up; both callers return before they
    // get here.
    return Found(
        List(world.Data().BattleRestriction()).Find(&Gamedata::BattleRestriction::Id, restrictionId));
}

UnitRules UnitRulesOf(const World& world, const Gamedata::BattleRestriction& restriction) {
    // A restriction without a squad requirement is read as an empty one, which leaves its general
    // filter, its flags and its excluded units to decide.
    const Gamedata::SquadRequirement& requirement = OrEmpty(restriction.SquadRequirement());
    return {world,
            restriction.UnitFilter(),
            Lists::ToVector(List(requirement.Units())),
            restriction.OnlyRequiredUnitsAllowed(),
            GamedataExtensions::GetRequiredUnitFilters(&requirement),
            restriction.RequiresFullSquad() ? SQUAD_UNITS : 0};
}

bool IsExcluded(const Gamedata::BattleRestriction& restriction, const serverproto::Unit& unit) {
    // Kept apart from `SquadRules` because it overrules them: an excluded unit is turned away even
    // if it is named or a required filter would take it.
    return List(restriction.ExcludedUnits()).Contains(unit.definition_id());
}

}  // namespace

Lineup OwnLineup(World& world, const std::vector<uint64_t>& unitIds, const std::vector<uint64_t>& spellIds,
                 uint64_t leader) {
    // Sizes are checked before anything is looked up, which also keeps the repeated counting below
    // to a handful of ids.
    CallOutUnless(!unitIds.empty() && std::ssize(unitIds) <= SQUAD_UNITS, BadRequest,
                  "an empty or overfull squad");
    CallOutUnless(std::ssize(spellIds) <= SQUAD_SPELLS, BadRequest, "more spells than a squad holds");
    CheckLeader(unitIds, leader);
    Lineup lineup{.Leader = leader};
    for (const uint64_t id : unitIds) {
        // Counts over the whole list, so a repeated id is refused at its first occurrence.
        CallOutUnless(std::ranges::count(unitIds, id) == 1, BadRequest, "a unit twice in the squad");
        lineup.Fighters.push_back({Given(FindUnit(world, id), "unit")});
    }
    for (const uint64_t id : spellIds) {
        CallOutUnless(std::ranges::count(spellIds, id) == 1, BadRequest, "a spell twice in the squad");
        lineup.Spells.push_back(Given(FindSpell(world, id), "spell"));
    }
    for (const uint64_t emoteId : world.Player().emote_deck()) {
        // A 0 in the deck is a place without an emote. It is left out and the others close up in
        // the deck's order.
        if (emoteId != 0) {
            lineup.Emotes.push_back(emoteId);
        }
    }
    return lineup;
}

bool RestrictionAllows(const World& world, uint64_t restrictionId, const serverproto::Unit& unit) {
    if (restrictionId == 0) {
        return true;
    }
    const Gamedata::BattleRestriction& restriction = RestrictionOf(world, restrictionId);
    return !IsExcluded(restriction, unit) && UnitRulesOf(world, restriction).Allows(unit);
}

void RefuseUnlessSquadMeets(const World& world, uint64_t restrictionId, const Lineup& squad) {
    if (restrictionId == 0) {
        return;
    }
    const Gamedata::BattleRestriction& restriction = RestrictionOf(world, restrictionId);
    const Gamedata::SquadRequirement& requirement = OrEmpty(restriction.SquadRequirement());
    // `LetThrough` takes plain units, so they are taken out of their fighters in slot order, which
    // decides whom a required filter takes first. The squad's spells are such a list already.
    const std::vector<serverproto::Unit> units =
        Lists::Transform(squad.Fighters, [](const Fighter& fighter) { return fighter.Unit; });
    const bool excluded =
        Lists::Any(units, [&](const serverproto::Unit& unit) { return IsExcluded(restriction, unit); });
    const UnitRules unitRules = UnitRulesOf(world, restriction);
    const SquadRules<serverproto::Spell, Gamedata::SpellFilter, GamedataExtensions::RequiredSpellFilter>
        spellRules{world,
                   restriction.SpellFilter(),
                   Lists::ToVector(List(requirement.Spells())),
                   restriction.OnlyRequiredSpellsAllowed(),
                   GamedataExtensions::GetRequiredSpellFilters(&requirement),
                   restriction.RequiresFullSquad() ? SQUAD_SPELLS : 0};
    // Exclusion, units and spells are all judged before the one refusal, so each of them fails
    // with the same error.
    RefuseUnless(!excluded && unitRules.LetThrough(units) && spellRules.LetThrough(squad.Spells),
                 BattleRestrictionsFailedError, "the squad does not meet the battle's restriction");
}

Lineup EnemyLineup(const World& world, const std::vector<uint64_t>& unitIds, uint64_t level) {
    // Only the fighters are given, by position, so they must stay the first field of `Lineup`; the
    // leader, spells and emotes keep its defaults. An id that appears twice makes two fighters.
    return {Lists::Transform(unitIds, [&](uint64_t id) { return Fighter{MakeUnit(world, id, level)}; })};
}

Bootstrap MakeBootstrap(const World& world, const BattlePlan& plan) {
    Bootstrap setup;
    setup.set_battle_id(plan.BattleId);
    setup.set_ruleset(static_cast<uint32_t>(plan.Ruleset));
    setup.set_game_mode(static_cast<int32_t>(plan.Mode));
    setup.set_turn_duration_s(plan.TurnDurationS);
    // The camera effect is named only if the game data has it, so that the battle is not sent an
    // id without a record.
    if (List(world.Data().AbilityEffect()).Find(&Gamedata::AbilityEffect::Id, Visual::CAMERA) != nullptr) {
        setup.add_visual_effect_ids(Visual::CAMERA);
    }
    AddPlayer(world, OWN_PLAYER_ID, {plan.Own}, setup);
    // Each wave becomes one squad of the same enemy player, while the player and the ally bring a
    // single squad each. The plan needs at least one wave, here and for the first environment,
    // which is copied at the end.
    AddPlayer(world, ENEMY_PLAYER_ID, plan.Waves, setup);
    if (plan.Ally) {
        AddPlayer(world, ALLY_PLAYER_ID, {*plan.Ally}, setup);
    }
    for (size_t index = 0; index < plan.Waves.size(); ++index) {
        Bootstrap::Environment& environment = *setup.add_environments();
        // Each wave gets an entry, but only one that opens a new stage is filled in. With the
        // stages meadow, meadow, cavern, the first and third are described and the second stays
        // empty. Waves past the end of the list stay empty too.
        if (index == 0 || (index < plan.Stages.size() && plan.Stages[index] != plan.Stages[index - 1])) {
            DescribeStage(world, At(plan.Stages, index), plan.Waves, environment);
        }
    }
    *setup.mutable_environment() = setup.environments(0);
    return setup;
}

float ReportedHealth(const UnitBattleResult& result, float ceiling) {
    // Has to come before the clamp: every comparison with a NaN is false, so `std::clamp` would
    // hand it back unchanged. It holds for a fallen unit as well.
    CallOutUnless(std::isfinite(result.health_percent()), BadRequest, "a unit's health is no number");
    // With a ceiling of 0.6, a report of 0.9 gives 0.6 and one of -0.2 gives 0; a fallen unit has
    // 0 whatever it reports. The ceiling must not be negative, as `std::clamp` needs its bounds in
    // order.
    return result.is_alive() ? std::clamp(result.health_percent(), 0.0f, ceiling) : 0.0f;
}

}  // namespace Taviolo::Sandbox

/*
 * Turns the set-up's abilities, spells and units into the moves and fighters of a running battle,
 * and writes their state into its update messages. Both sorts of move go through one conversion
 * and differ only in how a shield is told from a heal. A fighter keeps its own health, shield and
 * charges but reads what is fixed through a pointer into the set-up, which therefore has to
 * outlive it. The reporting methods change nothing, so they show whatever was hurt, healed or
 * recharged before the call.
 */
#include "sandbox/battle/combatant.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/lists.h"

namespace Taviolo::Sandbox {

namespace {

/// Ember, tide and grove. Each beats the one before it, in a ring.
constexpr std::array<uint64_t, 3> AFFINITIES{121, 122, 123};

int AffinityOf(const Combatant& unit) {
    return Lists::FindIndex(AFFINITIES,
                            [&](uint64_t id) { return Lists::Contains(unit.Data->category_ids(), id); });
}

float StrengthOf(const BattleLib_Bootstrap::Ability& ability) {
    return ability.balance_vars().empty() ? 0.0f : ability.balance_vars(0);
}

Move MakeMove(const BattleLib_Bootstrap::Ability& ability, bool isShield) {
    Move move{.Id = ability.id(),
              .IsArea = ability.shape() == static_cast<uint32_t>(Gamedata::AbilityShape::Circle),
              .Strength = StrengthOf(ability),
              .Cost = ability.mana_cost(),
              .Charge = ability.initial_mana()};
    if (ability.target_enemy()) {
        move.VisualId = move.IsArea ? Visual::SWEEP : move.Cost > 0 ? Visual::HEAVY : Visual::STRIKE;
    } else {
        move.What = isShield ? Move::Kind::Shield : Move::Kind::Heal;
        move.VisualId = isShield ? Visual::SHIELD : Visual::HEAL;
    }
    return move;
}

}  // namespace

int32_t WholePoints(float amount) {
    if (std::isnan(amount)) {
        return 0;
    }
    // Symmetric, so that the amount's negation fits as well.
    constexpr double MOST = std::numeric_limits<int32_t>::max();
    // Clamped in double, as a float cannot hold 2147483647 exactly and a cast from beyond the
    // range is undefined: 3e9 gives 2147483647, and -2.9 gives -2.
    return static_cast<int32_t>(std::clamp(static_cast<double>(amount), -MOST, MOST));
}

Move Move::OfAbility(const BattleLib_Bootstrap::Ability& ability) {
    return MakeMove(ability, ability.desc_key().ends_with("_SHIELD"));
}

Move Move::OfSpell(const BattleLib_Bootstrap::Spell& spell) {
    return MakeMove(spell.ability(), Lists::Contains(spell.effect_def_ids(), Visual::SHIELD));
}

// Health is rounded up, so that a small share still leaves a living unit with a point: 0.5 of 1001
// is 501. A share of 0 gives a unit that is not alive. The product is a double because a float
// cannot hold every 32-bit health.
Combatant::Combatant(uint32_t id, const BattleLib_Bootstrap::Player& owner,
                     const BattleLib_Bootstrap::Unit& data)
    : Id(id),
      PlayerId(owner.player_id()),
      TeamId(owner.team_id()),
      Data(&data),
      Health(static_cast<int64_t>(std::ceil(static_cast<double>(data.health()) * data.health_percent()))) {
    for (const BattleLib_Bootstrap::Ability& ability : data.abilities()) {
        // Abilities that are not activated never become moves; Trait and ReportHand still find
        // them in Data.
        if (ability.activated()) {
            Moves.push_back(Move::OfAbility(ability));
        }
    }
}

float Combatant::Trait(Gamedata::UnitAbilityType type) const {
    const auto* ability = Lists::FindOrNull(Data->abilities(), [&](const auto& each) {
        return each.ability_type() == static_cast<uint32_t>(type);
    });
    return ability != nullptr ? StrengthOf(*ability) : 0.0f;
}

BattleLib_UpdateResult::Damage::Strength Combatant::AffinityAgainst(const Combatant& target) const {
    using Damage = BattleLib_UpdateResult::Damage;
    const int own = AffinityOf(*this);
    const int other = AffinityOf(target);
    if (own < 0 || other < 0 || own == other) {
        return Damage::INVALID;
    }
    // The next in the ring is the stronger: 122 against 121 has own 1 and other 0, and (0 + 1) % 3
    // is 1, so Strong. The remainder closes the ring: 121 against 123 gives (2 + 1) % 3, which is
    // 0, so Strong too.
    return (other + 1) % std::ssize(AFFINITIES) == own ? Damage::Strong : Damage::Weak;
}

void Combatant::Hurt(int32_t amount) {
    // With a shield of 30, a blow of 50 takes 30 from it and 20 from health. The amount must not
    // be negative, as it would raise the shield.
    const int64_t absorbed = std::min<int64_t>(Shield, amount);
    Shield -= absorbed;
    Health = std::max<int64_t>(Health - (amount - absorbed), 0);
}

int32_t Combatant::Heal(int32_t amount) {
    // No more than the amount, so it fits where the amount did.
    const auto healed = static_cast<int32_t>(std::min<int64_t>(amount, MaxHealth() - Health));
    Health += healed;
    return healed;
}

void Combatant::ReportSpawn(BattleLib_UpdateResult& result) const {
    BattleLib_UpdateResult::Spawn& spawn = *result.add_spawns();
    spawn.set_unit_id(Id);
    spawn.set_unit_content_id(Data->definition_id());
    spawn.set_bootstrap_unique_id(Data->bootstrap_unique_id());
    spawn.set_player_id(PlayerId);
    spawn.set_team_id(TeamId);
    spawn.set_max_hp(Data->health());
    spawn.set_spawn_index(SpawnIndex);
    spawn.set_x(X);
    spawn.set_y(Y);
    ReportHealth(result).set_apply_immediate(true);
    ReportEffects(result);
}

// Full health must not be 0, as both shares divide by it. The entry already belongs to the result,
// and the caller may add to it, as ReportSpawn does.
BattleLib_UpdateResult::UnitHealth& Combatant::ReportHealth(BattleLib_UpdateResult& result) const {
    BattleLib_UpdateResult::UnitHealth& health = *result.add_health();
    health.set_unit_id(Id);
    health.set_health_percent(HealthShare());
    health.set_shield_percent(static_cast<float>(Shield) / static_cast<float>(MaxHealth()));
    health.set_speed_bar_percent(SpeedBar);
    return health;
}

void Combatant::ReportEffects(BattleLib_UpdateResult& result) const {
    BattleLib_UpdateResult::UnitEffects& effects = *result.add_unit_effects();
    effects.set_unit_id(Id);
    // 0 turns stands for an effect without an end, as PickActor does not count down a shield whose
    // ShieldTurns is 0.
    const auto add = [&](uint32_t icon, uint32_t turns) {
        BattleLib_UpdateResult::Effect& effect = *effects.add_effects();
        effect.set_icon_type(icon);
        effect.set_icon_stack_id(icon);
        effect.set_stack_count(1);
        effect.set_is_permanent(turns == 0);
        effect.set_duration_turns(turns);
    };
    if (LeaderBonus > 0.0f) {
        add(BuffIcon::LED, 0);
    }
    if (Shield > 0) {
        add(BuffIcon::SHIELDED, ShieldTurns);
    }
}

void Combatant::ReportHand(BattleLib_UpdateResult& result) const {
    BattleLib_UpdateResult::PlayerHand& hand = *result.add_hands();
    hand.set_player_id(PlayerId);
    // Goes through the set-up's abilities, not Moves, so that passive ones get a card too. One
    // that is neither activated nor passive gets none.
    for (const BattleLib_Bootstrap::Ability& ability : Data->abilities()) {
        const Move* move =
            Lists::FindOrNull(Moves, [&](const Move& each) { return each.Id == ability.id(); });
        if (move != nullptr ||
            ability.ability_type() == static_cast<uint32_t>(Gamedata::UnitAbilityType::Passive)) {
            BattleLib_UpdateResult::AbilityCard& card = *hand.add_hand();
            DescribeCard(card, UNIT_SOURCE, Id, ability.id(), move != nullptr ? move->Charge : 0);
            card.set_ability_type(ability.ability_type());
        }
    }
}

void DescribeCard(BattleLib_UpdateResult::AbilityCard& card, uint32_t sourceType, uint32_t sourceId,
                  uint32_t abilityId, uint32_t manaCost) {
    card.set_source_type(sourceType);
    card.set_source_id(sourceId);
    card.set_ability_id(abilityId);
    card.set_secondary_source_id(NO_ID);
    card.set_secondary_ability_id(NO_ID);
    card.set_mana_cost(manaCost);
}

}  // namespace Taviolo::Sandbox

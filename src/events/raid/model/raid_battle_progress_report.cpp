/*
 * Turns a battle's damage reports into a lookup of the player's own units and spells and the
 * damage of each. FromBattleEnd filters the reports by team and ownership, then stores the record
 * and its damage under the same entity id, so an id listed by GetUnits or GetSpells also has its
 * damage. The getters fall back to null or 0 for an id that was not added.
 */
#include "events/raid/model/raid_battle_progress_report.h"

#include "battle/model/battle_extensions.h"

namespace Taviolo {

namespace {

/// A spell's damage is reported under its ability id, in the low byte of the entity id.
constexpr uint32_t ABILITY_ID_MASK = 0xFF;

// Callers name TValue explicitly, because nullptr or a plain 0 would deduce a different type from
// the map's.
template <class TValue>
TValue FindOr(const OrderedMap<uint32_t, TValue>& map, uint32_t id, TValue absent) {
    const auto entry = map.find(id);
    return entry == map.end() ? absent : entry->second;
}

}  // namespace

Ref<RaidBattleProgressReport> RaidBattleProgressReport::FromBattleEnd(
    const BattleUpdate::BattleEnded& battleEnded, const Lookups& lookups) {
    const auto report = New<RaidBattleProgressReport>();
    for (const BattleUpdate::DamageReport& damage : battleEnded.unit_damage_reports()) {
        // The team is checked before the lookups run. Those are std::function members, and calling
        // one left empty throws std::bad_function_call.
        if (damage.team_id() != lookups.PlayerTeamId) {
            continue;
        }
        const Message<BattleBootstrap::Unit> unit = lookups.LocalUnit(damage.entity_id());
        if (!unit || !lookups.OwnsUnit(unit->definition_id())) {
            continue;
        }
        report->AddUnit(damage.entity_id(), unit);
        // Damage is assigned, not summed: reports of 300 and then 450 for one entity leave 450.
        report->AddUnitDamage(damage.entity_id(), damage.damage());
    }
    for (const BattleUpdate::DamageReport& damage : battleEnded.spell_damage_reports()) {
        if (damage.team_id() != lookups.PlayerTeamId) {
            continue;
        }
        const Message<BattleBootstrap::Player> player = lookups.Player(damage.player_id());
        // Just the low byte finds the ability: entity id 0x0203 gives ability 3. The report is
        // still stored under the full 0x0203, so that is the id to ask GetSpellDamage for.
        const auto abilityId = static_cast<uint8_t>(damage.entity_id() & ABILITY_ID_MASK);
        const Message<BattleBootstrap::Ability> ability =
            BattleExtensions::GetSpellAbility(player, abilityId);
        if (!ability) {
            continue;
        }
        // The ability leads to the spell through an id made of the source type, the player and the
        // ability, the last two narrowed to 8 bits. Ownership is then tested on the spell's
        // definition, not on the ability.
        const Message<BattleBootstrap::Spell> spell = BattleExtensions::GetSpell(
            player, DBattleAbilityId(AbilitySourceType::Player, static_cast<uint8_t>(player->player_id()),
                                     static_cast<uint8_t>(ability->id())));
        if (!spell || !lookups.OwnsSpell(spell->definition_id())) {
            continue;
        }
        report->AddSpell(damage.entity_id(), spell);
        report->AddSpellDamage(damage.entity_id(), damage.damage());
    }
    return report;
}

void RaidBattleProgressReport::AddUnit(uint32_t unitId, Message<BattleBootstrap::Unit> unit) {
    // Adding an id again replaces its record but leaves the damage alone, as the two live in
    // separate maps.
    _units.insert_or_assign(unitId, std::move(unit));
}

void RaidBattleProgressReport::AddUnitDamage(uint32_t unitId, uint32_t damage) {
    _unitDamages.insert_or_assign(unitId, damage);
}

void RaidBattleProgressReport::AddSpell(uint32_t spellId, Message<BattleBootstrap::Spell> spell) {
    _spells.insert_or_assign(spellId, std::move(spell));
}

void RaidBattleProgressReport::AddSpellDamage(uint32_t spellId, uint32_t damage) {
    _spellDamages.insert_or_assign(spellId, damage);
}

Message<BattleBootstrap::Unit> RaidBattleProgressReport::GetUnit(uint32_t unitId) const {
    return FindOr<Message<BattleBootstrap::Unit>>(_units, unitId, nullptr);
}

Message<BattleBootstrap::Spell> RaidBattleProgressReport::GetSpell(uint32_t spellId) const {
    return FindOr<Message<BattleBootstrap::Spell>>(_spells, spellId, nullptr);
}

uint32_t RaidBattleProgressReport::GetUnitDamage(uint32_t unitId) const {
    // A result of 0 can mean an unknown id as well as a unit that dealt no damage.
    return FindOr<uint32_t>(_unitDamages, unitId, 0);
}

uint32_t RaidBattleProgressReport::GetSpellDamage(uint32_t spellId) const {
    return FindOr<uint32_t>(_spellDamages, spellId, 0);
}

}  // namespace Taviolo

/*
 * Finds a player's spells by ability id, compares card identities, and reads the stars and unit
 * results out of a finished battle. The functions keep no state; the two spell lookups share
 * `FindSpell`.
 */
#include "battle/model/battle_extensions.h"

namespace Taviolo::BattleExtensions {

namespace {

// Spells without an ability are passed over, because reading theirs would give a default id that
// could match.
Message<BattleBootstrap::Spell> FindSpell(const Message<BattleBootstrap::Player>& player, uint8_t abilityId) {
    if (!player) {
        return nullptr;
    }
    for (const BattleBootstrap::Spell& spell : player->spells()) {
        if (spell.has_ability() && spell.ability().id() == abilityId) {
            return Share(spell);
        }
    }
    return nullptr;
}

}  // namespace

Message<BattleBootstrap::Ability> GetSpellAbility(const Message<BattleBootstrap::Player>& player,
                                                  uint8_t abilityId) {
    const Message<BattleBootstrap::Spell> spell = FindSpell(player, abilityId);
    return spell ? Share(spell->ability()) : nullptr;
}

Message<BattleBootstrap::Spell> GetSpell(const Message<BattleBootstrap::Player>& player,
                                         const DBattleAbilityId& id) {
    // Any source other than a player gives null, even if the player has a spell with the same
    // ability id.
    return id.SourceType == AbilitySourceType::Player ? FindSpell(player, id.AbilityId) : nullptr;
}

bool Matches(const BattleUpdate::AbilityCard& card, const DBattleAbilityId& id) {
    // The card's ids are not narrowed: an ability id of 261 does not match 5, although its low
    // byte is 5.
    return card.ability_id() == id.AbilityId && card.source_id() == id.SourceId &&
           card.source_type() == static_cast<uint32_t>(id.SourceType);
}

bool Matches(const BattleUpdate::AbilityCard& card, const BattleUpdate::AbilityCard& other) {
    return card.ability_id() == other.ability_id() && card.source_id() == other.source_id() &&
           card.source_type() == other.source_type();
}

uint64_t StarsWon(const BattleUpdate::BattleEnded& ended, int32_t teamId) {
    // The winner is checked first, so a star count recorded for a losing team is ignored.
    if (ended.winning_team() != teamId) {
        return 0;
    }
    for (const BattleUpdate::TeamResult& result : ended.team_results()) {
        if (result.team_id() == teamId) {
            return result.star_count();
        }
    }
    return 0;
}

void AddUnitResults(const BattleUpdate::BattleEnded& ended,
                    google::protobuf::RepeatedPtrField<Serverproto::UnitBattleResult>& units) {
    for (const BattleUpdate::UnitResult& result : ended.unit_results()) {
        // Results are appended, so entries that the caller already has in `units` stay in front.
        Serverproto::UnitBattleResult& unit = *units.Add();
        unit.set_persistent_id(result.persistent_id());
        unit.set_is_alive(result.is_alive());
        // A health of -0 goes as 0: peers leave both out, where the runtime would write the sign.
        unit.set_health_percent(result.health_percent() == 0.0f ? 0.0f : result.health_percent());
    }
}

}  // namespace Taviolo::BattleExtensions

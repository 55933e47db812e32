#include "proto/squad_records.h"

#include "engine/core/saturating.h"

namespace Serverproto {

int GearTierDataIndex(const Unit& unit) {
    // A tier past an int's range is past every list's end; cut to its low bits, it would name an early row.
    return Engine::Saturating::Cast<int>(unit.gear_tier()) - 1;
}

Engine::Message<Unit> FromBattleUnit(const BattleLib_Bootstrap::Unit& battleUnit) {
    auto unit = Engine::NewMessage<Unit>();
    unit->set_definition_id(battleUnit.definition_id());
    unit->set_level(battleUnit.level());
    unit->set_rarity(battleUnit.rarity());
    unit->set_gear_tier(battleUnit.gear_tier());
    unit->set_power_rating(battleUnit.power_rating());
    unit->set_skin_item_id(battleUnit.skin_item_id());
    unit->set_thaumar_stone_id(battleUnit.thaumar_stone_id());
    return unit;
}

Engine::Message<Spell> FromBattleSpell(const BattleLib_Bootstrap::Spell& battleSpell) {
    auto spell = Engine::NewMessage<Spell>();
    spell->set_definition_id(battleSpell.definition_id());
    spell->set_level(battleSpell.ability().level());
    spell->set_power_rating(battleSpell.power_rating());
    return spell;
}

}  // namespace Serverproto

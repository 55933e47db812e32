/*
 * Turns the results of ability casts into counts for the local player. Once Initialize has
 * registered the collector, each successful cast goes by its source to the spell or the unit path,
 * which checks the owner and finds the definition id. Both paths meet in RecordCast, which finds
 * or adds the definition's record and counts in it. The two getters read those same records, so
 * their totals agree.
 */
#include "battle/flow/battle_telemetry_collector.h"

#include "battle/model/battle_extensions.h"
#include "battle/services/battle.h"
#include "battle/stage/battle_units_controller.h"
#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {
namespace {

/// Enough for the units and spells of a squad, and for the abilities of a unit.
constexpr size_t ROOM_FOR_DEFINITIONS = 16;
constexpr size_t ROOM_FOR_ABILITIES = 8;

}  // namespace

// Casts of 2, 0 and 2 leave the entries 2 with a count of 2 and 0 with a count of 1, and a total
// of 3.
void BattleTelemetryCollector::AbilityDefTelemetry::RecordCast(uint8_t index) {
    auto ability = std::ranges::find(_abilities, index, &AbilityTelemetry::Index);
    if (ability == _abilities.end()) {
        // The new entry goes in at the end with a count of 0, and insert returns an iterator that
        // stays valid even if the vector grew, so the increment below serves both cases.
        ability = _abilities.insert(ability, AbilityTelemetry{index, 0});
    }
    ++ability->CastCount;
    ++TotalCastCount;
}

void BattleTelemetryCollector::Initialize() {
    _dispatchSystem->Register(this);
    _abilities.reserve(ROOM_FOR_DEFINITIONS);
    _spareRecords.reserve(ROOM_FOR_DEFINITIONS);
    // Id 0 marks a record that has no definition yet; RecordCast turns that id away, so it can't
    // clash with a counted one.
    while (_spareRecords.size() < ROOM_FOR_DEFINITIONS) {
        _spareRecords.emplace_back(0, ROOM_FOR_ABILITIES);
    }
}

void BattleTelemetryCollector::Shutdown() {
    _dispatchSystem->Unregister(this);
}

int32_t BattleTelemetryCollector::GetTotalUsedAbilityCount() const {
    int32_t total = 0;
    for (const AbilityDefTelemetry& definition : _abilities) {
        total += definition.TotalCastCount;
    }
    return total;
}

std::vector<OrderedMap<std::string, Any>> BattleTelemetryCollector::GetUsedAbilitiesData() const {
    std::vector<OrderedMap<std::string, Any>> entries;
    for (const AbilityDefTelemetry& definition : _abilities) {
        for (const AbilityTelemetry& ability : definition.Abilities()) {
            // Definition 1200 gives "1200:3" for ability 3, and plain "1200" for a spell.
            const std::string suffix =
                ability.Index != INVALID_BYTE_ID ? ":" + std::to_string(ability.Index) : "";
            entries.push_back(
                {{"action", std::to_string(definition.DefinitionId) + suffix}, {"qty", ability.CastCount}});
        }
    }
    return entries;
}

void BattleTelemetryCollector::HandleDispatchAction(DBattleAbilityCastResultAction action) {
    if (!action.Success) {
        return;
    }
    if (action.BattleAbilityId.SourceType == AbilitySourceType::Player) {
        RecordSpell(action.BattleAbilityId);
    } else if (action.BattleAbilityId.SourceType == AbilitySourceType::Unit) {
        RecordUnitAbility(action.BattleAbilityId);
    }
}

void BattleTelemetryCollector::RecordSpell(const DBattleAbilityId& id) {
    const auto spell = BattleExtensions::GetSpell(_battle->GetLocalPlayer(), id);
    // The lookup goes through the local player whoever cast the spell, so the caster's id is
    // compared as well.
    if (spell && id.SourceId == _battle->PlayerId()) {
        RecordCast(spell->definition_id(), INVALID_BYTE_ID);
    }
}

void BattleTelemetryCollector::RecordUnitAbility(const DBattleAbilityId& id) {
    const Ref<BattleUnit> unit = _unitsController->GetUnit(id.SourceId, true);
    if (!unit || unit->PlayerId() != _battle->PlayerId()) {
        return;
    }
    const auto ability = unit->GetAbility(id.AbilityId);
    if (ability && ability->activated()) {
        RecordCast(unit->UnitData()->definition_id(), id.AbilityId);
    }
}

void BattleTelemetryCollector::RecordCast(uint64_t definitionId, uint8_t index) {
    if (definitionId == 0) {
        return;
    }
    auto definition = std::ranges::find(_abilities, definitionId, &AbilityDefTelemetry::DefinitionId);
    if (definition == _abilities.end()) {
        // With the spares used up, as at the 17th definition, a record is made on the spot and may
        // allocate.
        if (_spareRecords.empty()) {
            _abilities.emplace_back(definitionId);
        } else {
            // Moving the record keeps the room reserved in its ability list; a copy would not have
            // to.
            _abilities.push_back(std::move(_spareRecords.back()));
            _spareRecords.pop_back();
            _abilities.back().DefinitionId = definitionId;
        }
        // Adding a record may have moved the vector's storage and in any case invalidates the old
        // end iterator, so it is taken afresh.
        definition = _abilities.end() - 1;
    }
    definition->RecordCast(index);
}

}  // namespace Taviolo

#include "battle/flow/battle_telemetry_collector.h"

#include "battle/model/battle_extensions.h"
#include "battle/services/battle.h"
#include "battle/stage/battle_units_controller.h"
#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {

void BattleTelemetryCollector::AbilityDefTelemetry::RecordCast(uint8_t index) {
    AbilityTelemetry& ability = _abilities.try_emplace(index, AbilityTelemetry{index, 0}).first->second;
    ++ability.CastCount;
    ++TotalCastCount;
}

void BattleTelemetryCollector::Initialize() {
    _dispatchSystem->Register(this);
}

void BattleTelemetryCollector::Shutdown() {
    _dispatchSystem->Unregister(this);
}

int32_t BattleTelemetryCollector::GetTotalUsedAbilityCount() const {
    int32_t total = 0;
    for (const auto& [id, definition] : _abilities) {
        total += definition.TotalCastCount;
    }
    return total;
}

std::vector<OrderedMap<std::string, Any>> BattleTelemetryCollector::GetUsedAbilitiesData() const {
    std::vector<OrderedMap<std::string, Any>> entries;
    for (const auto& [id, definition] : _abilities) {
        for (const auto& [index, ability] : definition.Abilities()) {
            const std::string suffix = index != INVALID_BYTE_ID ? ":" + std::to_string(index) : "";
            entries.push_back({{"action", std::to_string(id) + suffix}, {"qty", ability.CastCount}});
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
    _abilities.try_emplace(definitionId, definitionId).first->second.RecordCast(index);
}

}  // namespace Taviolo

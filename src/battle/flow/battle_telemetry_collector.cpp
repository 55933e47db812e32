#include "battle/flow/battle_telemetry_collector.h"

#include "battle/model/battle_extensions.h"
#include "battle/services/battle.h"
#include "battle/stage/battle_units_controller.h"
#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {

void BattleTelemetryCollector::Initialize() {
    _dispatchSystem->Register(this);
}

void BattleTelemetryCollector::Shutdown() {
    _dispatchSystem->Unregister(this);
}

std::vector<OrderedMap<std::string, Any>> BattleTelemetryCollector::GetUsedAbilitiesData() const {
    std::vector<OrderedMap<std::string, Any>> entries;
    for (const auto& [definitionId, counts] : _abilities) {
        for (const auto& [index, count] : counts) {
            const std::string suffix = index != INVALID_BYTE_ID ? ":" + std::to_string(index) : "";
            entries.push_back({{"action", std::to_string(definitionId) + suffix}, {"qty", count}});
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
    if (definitionId != 0) {
        ++_abilities[definitionId][index];
        ++_totalCastCount;
    }
}

}  // namespace Taviolo

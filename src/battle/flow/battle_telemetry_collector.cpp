#include "battle/flow/battle_telemetry_collector.h"

#include <algorithm>

#include "battle/model/battle_extensions.h"
#include "battle/services/battle.h"
#include "battle/stage/battle_units_controller.h"
#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {

namespace {

/// The abilities of a full squad and the player's spells.
constexpr size_t ABILITY_ROOM = 48;

}  // namespace

void BattleTelemetryCollector::Initialize() {
    _abilities.reserve(ABILITY_ROOM);
    _dispatchSystem->Register(this);
}

void BattleTelemetryCollector::Shutdown() {
    _dispatchSystem->Unregister(this);
}

std::vector<OrderedMap<std::string, Any>> BattleTelemetryCollector::GetUsedAbilitiesData() const {
    std::vector<OrderedMap<std::string, Any>> entries;
    // Each definition's abilities together, the definitions in the order of their first use.
    for (auto first = _abilities.begin(); first != _abilities.end(); ++first) {
        const auto earlier = [&](const Casts& casts) { return casts.DefinitionId == first->DefinitionId; };
        if (std::any_of(_abilities.begin(), first, earlier)) {
            continue;
        }
        for (auto casts = first; casts != _abilities.end(); ++casts) {
            if (casts->DefinitionId != first->DefinitionId) {
                continue;
            }
            const std::string suffix =
                casts->AbilityId != INVALID_BYTE_ID ? ":" + std::to_string(casts->AbilityId) : "";
            entries.push_back(
                {{"action", std::to_string(casts->DefinitionId) + suffix}, {"qty", casts->Count}});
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
    const auto known = std::ranges::find_if(_abilities, [&](const Casts& casts) {
        return casts.DefinitionId == definitionId && casts.AbilityId == index;
    });
    if (known != _abilities.end()) {
        ++known->Count;
    } else {
        _abilities.push_back({definitionId, index, 1});
    }
    ++_totalCastCount;
}

}  // namespace Taviolo

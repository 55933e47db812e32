#pragma once

#include <string>
#include <vector>

#include "battle/model/battle_actions.h"
#include "engine/core/any.h"
#include "engine/core/ordered_map.h"
#include "framework/dispatch/dispatch_handler.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

namespace BattleLib {
class ABattle;
}

class BattleUnitsController;

/// Counts how often the local player casts each ability and spell, for the battle's summary.
class BattleTelemetryCollector final : public Object, public Handles<DBattleAbilityCastResultAction> {
public:
    void Initialize();
    void Shutdown();

    int32_t GetTotalUsedAbilityCount() const { return _totalCastCount; }
    /// An "action" and its "qty" for each ability, in the order of first use.
    std::vector<OrderedMap<std::string, Any>> GetUsedAbilitiesData() const;

private:
    void HandleDispatchAction(DBattleAbilityCastResultAction action) override;
    void RecordSpell(const DBattleAbilityId& id);
    void RecordUnitAbility(const DBattleAbilityId& id);
    void RecordCast(uint64_t definitionId, uint8_t index);

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<BattleUnitsController> _unitsController{this};
    Inject<BattleLib::ABattle> _battle{this};
    struct Casts {
        uint64_t DefinitionId;
        /// For a spell, `INVALID_BYTE_ID`.
        uint8_t AbilityId;
        int32_t Count;
    };

    /// In the order of first use, with room made with the battle, so that a first cast allocates nothing.
    std::vector<Casts> _abilities;
    int32_t _totalCastCount = 0;
};

}  // namespace Taviolo

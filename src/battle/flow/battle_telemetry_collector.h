#pragma once

#include <span>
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
    /// The casts of one ability of a unit, or of a spell.
    struct AbilityTelemetry {
        /// The ability's id within its unit; `INVALID_BYTE_ID` for a spell.
        uint8_t Index = INVALID_BYTE_ID;
        int32_t CastCount = 0;
    };

    /// The casts of the abilities of one unit or spell definition, in the order of their first cast.
    class AbilityDefTelemetry {
    public:
        explicit AbilityDefTelemetry(uint64_t definitionId, size_t room = 0) : DefinitionId(definitionId) {
            _abilities.reserve(room);
        }

        std::span<const AbilityTelemetry> Abilities() const { return _abilities; }
        void RecordCast(uint8_t index);

        uint64_t DefinitionId = 0;
        int32_t TotalCastCount = 0;

    private:
        std::vector<AbilityTelemetry> _abilities;
    };

    void Initialize();
    void Shutdown();

    int32_t GetTotalUsedAbilityCount() const;
    /// An "action" and its "qty" for each ability, each definition's together, in the order of first use.
    std::vector<OrderedMap<std::string, Any>> GetUsedAbilitiesData() const;

private:
    void HandleDispatchAction(DBattleAbilityCastResultAction action) override;
    void RecordSpell(const DBattleAbilityId& id);
    void RecordUnitAbility(const DBattleAbilityId& id);
    void RecordCast(uint64_t definitionId, uint8_t index);

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<BattleUnitsController> _unitsController{this};
    Inject<BattleLib::ABattle> _battle{this};
    /// By definition id, in the order of first use. A battle's units and spells are few, so they are found
    /// by looking through them.
    std::vector<AbilityDefTelemetry> _abilities;
    /// Records made with room when the battle starts, which the first casts take, so that counting a cast
    /// allocates nothing in the middle of a fight.
    std::vector<AbilityDefTelemetry> _spareRecords;
};

}  // namespace Taviolo

#pragma once

#include <vector>

#include "battle/model/battle_actions.h"
#include "engine/core/ordered_map.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

/// Makes a unit flinch and flash when it takes damage, for the same real time at any speed.
class BattleUnitHitReactionController final
    : public Object,
      public Loggable<LogCategory::Battle>,
      public Handles<DBattleUnitsControllerAction, DBattleDamageAction> {
public:
    void Initialize();
    void TickUpdate();
    void Shutdown();

private:
    /// One unit's flinch, free while it has no unit.
    class HitReaction {
    public:
        bool IsActive() const { return _timer > 0.0f; }
        const Ref<BattleUnit>& Unit() const { return _unit; }
        void SetUnit(Ref<BattleUnit> unit) { _unit = std::move(unit); }
        void Play();
        void TickUpdate();
        /// Ends the flinch and gives the unit back its looks.
        void ResetValues();
        /// Also lets go of the unit.
        void Reset();

    private:
        Ref<BattleUnit> _unit;
        float _timer = 0.0f;
    };

    void HandleDispatchAction(DBattleUnitsControllerAction action) override;
    void HandleDispatchAction(DBattleDamageAction action) override;
    void Track(const Ref<BattleUnit>& unit);
    void Forget(uint8_t unitId);

    Inject<DispatchSystem> _dispatchSystem{this};
    /// One for each unit on the stage, by its id.
    OrderedMap<uint8_t, HitReaction> _activeHitReactions;
    /// Made with the battle, so that a spawn makes none.
    std::vector<HitReaction> _inactiveHitReactions;
};

}  // namespace Taviolo

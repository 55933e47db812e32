#pragma once

#include <vector>

#include "battle/model/battle_actions.h"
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
    struct HitReaction {
        bool IsActive() const { return Timer > 0.0f; }
        void Play();
        void TickUpdate();
        void ResetValues();

        Ref<BattleUnit> Unit;
        float Timer = 0.0f;
    };

    void HandleDispatchAction(DBattleUnitsControllerAction action) override;
    void HandleDispatchAction(DBattleDamageAction action) override;
    void Track(const Ref<BattleUnit>& unit);
    void Forget(uint8_t unitId);
    std::vector<HitReaction>::iterator Find(uint8_t unitId);

    Inject<DispatchSystem> _dispatchSystem{this};
    /// One for each unit on the stage.
    std::vector<HitReaction> _activeHitReactions;
};

}  // namespace Taviolo

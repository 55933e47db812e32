#pragma once

#include "battle/model/battle_actions.h"
#include "engine/core/vector.h"
#include "framework/dispatch/dispatch_system.h"

namespace Tessark::UI {
class ViewController;
}

namespace Taviolo {

namespace BattleLib {
class ABattle;
}
class BattleUnitsController;
class BattleWorldView;

/// What the player's input draws on the stage: the target reticle, the spawn point markers and the pings.
class BattleWorldController final
    : public Object,
      public Handles<DBattleSelectTargetAction, DBattlePingUnitAction, DBattleEndedAction,
                     DBattleUnitsControllerAction, DBattleCinematicAction, DBattleEnvironmentChangedAction,
                     DSetReticleModeAction> {
public:
    void Initialize(Action finished);
    void TickUpdate();
    void Shutdown();
    bool IsShutdown() const { return _isShutdown; }

    void ShowSpawnPoints(bool show);
    /// The spawn index of the marker there, or -1.
    int GetNearestSpawnPointToScreenPos(Vector2 screenPos) const;
    void ShowTargetReticle(bool show);

private:
    void HandleDispatchAction(DBattleSelectTargetAction action) override;
    void HandleDispatchAction(DBattlePingUnitAction action) override;
    void HandleDispatchAction(DBattleEndedAction action) override;
    void HandleDispatchAction(DBattleUnitsControllerAction action) override;
    void HandleDispatchAction(DBattleCinematicAction action) override;
    void HandleDispatchAction(DBattleEnvironmentChangedAction action) override;
    void HandleDispatchAction(DSetReticleModeAction action) override;

    void AddAllSpawnPoints(int32_t encounterIndex);

    Inject<ViewController> _viewController{this};
    Inject<BattleLib::ABattle> _battle{this};
    Inject<BattleUnitsController> _unitsController{this};
    Inject<DispatchSystem> _dispatch{this};

    Ref<BattleWorldView> _worldView;
    /// The environment may name it before the view has loaded.
    ReticleModes _reticleMode = ReticleModes::SpawnPoint;
    bool _isShutdown = false;
    bool _targetReticleShouldShow = false;
};

}  // namespace Taviolo

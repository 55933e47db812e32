#pragma once

#include "battle/model/battle_actions.h"
#include "engine/core/vector.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/util/component_archetype_pool.h"
#include "framework/views/view.h"

namespace Engine {
class Tween;
}

namespace Taviolo {

class BattleSpawnPointComponent;
class BattleUnitPingComponent;

/// The signs that lie on the stage itself: the target reticle, the spawn point markers and the pings.
class BattleWorldView final : public AStandardView,
                              public Handles<DBattleUnitsControllerAction, DSetReticleModeAction> {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<SceneObject>, TargetReticle);
        SERIALIZED(Ref<SceneObject>, TargetReticleScaleTransform);
        SERIALIZED(Ref<BattleUnitPingComponent>, UnitPingArchetype);
        SERIALIZED(Ref<BattleSpawnPointComponent>, SpawnPointArchetype);
    };

    /// Why a unit cannot be chosen as the target.
    enum class TargetingError { UNIT_TAUNTING };

    RenderMode MainCanvasRenderMode() const override { return RenderMode::WorldSpace; }
    bool WillHandleBackButton() const override { return false; }

    void TickUpdate();

    /// The reticle shows while it may and there is a target.
    void ShowTargetReticle(bool show);
    void SetTarget(const Ref<BattleUnit>& target);
    void SetReticleMode(ReticleModes mode) { _reticleMode = mode; }
    void PingUnit(const Ref<BattleUnit>& unit);

    void AddSpawnPoint(Vector3 position, int teamId, int spawnIndex);
    void ClearSpawnPoints();
    void SetSpawnPointOccupied(int teamId, int spawnIndex, bool isOccupied);
    /// Shows the free ones, or all when none is free.
    void ShowSpawnPoints(bool show);
    /// The spawn index of the nearest marker that shows, or -1 when none is near.
    int GetNearestSpawnPointToScreenPos(Vector2 screenPos) const;

private:
    static constexpr float RETICLE_APPEAR_DELAY_S = 0.25f;

    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DBattleUnitsControllerAction action) override;
    void HandleDispatchAction(DSetReticleModeAction action) override { SetReticleMode(action.ReticleMode); }

    void UpdateTargetReticle(bool playSelectTween);
    Ref<BattleUnitPingComponent> FindPing(const BattleUnit& unit) const;

    Ref<ComponentArchetypePool<BattleUnitPingComponent>> _unitPingPool;
    Ref<ComponentArchetypePool<BattleSpawnPointComponent>> _spawnPointPool;
    bool _showReticleIfHaveTarget = false;
    Ref<Camera> _mainCamera;
    Ref<BattleUnit> _currentTarget;
    Ref<Tween> _selectTargetTween;
    ReticleModes _reticleMode = ReticleModes::SpawnPoint;
};

}  // namespace Taviolo

#pragma once

#include <vector>

#include "battle/model/battle_actions.h"
#include "engine/scene/component.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/sequencer/battle_stage.h"

namespace Engine {
class Camera;
}

namespace Taviolo {

class BattleUnitsController;

/// Knows which ability's camera shot is in charge. During a shot it hides the health bars, and the units
/// between the camera and the action. It has a scene object of its own.
class BattleAbilityCameraManager final : public Component,
                                         public Tessark::Sequencer::IAbilityCameraManager,
                                         public Handles<DBattleMsgAction<BattleUpdate::UnitTurnStarted>> {
public:
    using CamAction = Tessark::Sequencer::AbilityCameraAction;

    void Initialize();
    void Shutdown();

    void SetCurrentCamAction(const Ref<CamAction>& action) override;
    void CamActionExited(const Ref<CamAction>& action) override;
    /// These only note the plane, which is applied once, late in the frame.
    void CullInFrontOf(Vector3 referencePoint, float offset) override;
    void CullInFrontOf(Vector3 source, Vector3 target, float offset) override;

private:
    void HandleDispatchAction(DBattleMsgAction<BattleUpdate::UnitTurnStarted> action) override;
    void OnLateUpdate() override;

    void EndCurrentCam();
    void RestoreAllUnits();
    Plane CullingPlane() const;
    void HideUnitsInFrontOfPlane(const Plane& plane);

    Inject<BattleUnitsController> _unitsController{this};
    Inject<DispatchSystem> _dispatch{this};

    Ref<CamAction> _currentCamAction;
    std::vector<Ref<BattleUnit>> _neverHideUnits;
    std::vector<Ref<BattleUnit>> _hiddenUnits;
    Ref<Camera> _mainCamera;
    bool _cullingIsDirty = false;
    bool _planeSourceIsReferencePoint = false;
    Vector3 _planeSourcePos;
    Vector3 _planeTargetPos;
    float _planeCullingOffset = 0.0f;
};

}  // namespace Taviolo

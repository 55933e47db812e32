#pragma once

#include "engine/core/math.h"
#include "framework/tessark.h"

namespace Engine {
class SceneObject;
class VirtualCamera;
}  // namespace Engine

// What sequence actions need of a battle. The battle binds these in its container, from which its sequencers
// are injected; elsewhere the actions do without.
namespace Tessark::Sequencer {

class AbilityCameraAction;

/// Shots are aimed as if they came from at least this height.
inline constexpr float STANDARD_SOURCE_HEIGHT = 1.3f;

class IStageUnit {
public:
    virtual ~IStageUnit() = default;

    virtual Ref<SceneObject> GetSceneObject() const = 0;
    virtual bool IsAlive() const = 0;
    virtual bool DeathTimePassed() const = 0;
    virtual bool IsCelebrating() const = 0;
    /// +1 or -1.
    virtual float TravelDirection() const = 0;
    virtual void SetAnimatorWalkSpeed(float speed) = 0;
};

class IStageUnits {
public:
    virtual ~IStageUnits() = default;

    virtual Ref<IStageUnit> FindStageUnit(const Ref<SceneObject>& object) const = 0;
    /// The unit whose turn it is, if any.
    virtual Ref<IStageUnit> CurrentStageUnit() const = 0;
};

/// A component on a unit's model.
class IUnitAimPoints {
public:
    virtual ~IUnitAimPoints() = default;

    /// Where a shot from `source` meets the unit.
    virtual Vector3 GetHitPosition(Vector3 source) const = 0;
    virtual Vector3 GetAbilityCameraPos() const = 0;
};

class IStageEnvironment {
public:
    virtual ~IStageEnvironment() = default;

    /// The height of the ground.
    virtual float CurrentVerticality() const = 0;
    /// Gives `camera` the battle camera's place and framing.
    virtual void CopyTransformAndLens(const Ref<VirtualCamera>& camera, float fovZoomPercent) = 0;
};

class IAbilityCameraManager {
public:
    virtual ~IAbilityCameraManager() = default;

    /// Ends the shot before it, keeps its source and target visible and hides the health bars.
    virtual void SetCurrentCamAction(const Ref<AbilityCameraAction>& action) = 0;
    virtual void CamActionExited(const Ref<AbilityCameraAction>& action) = 0;

    /// Hides the units between the camera and a plane: one through a point that faces the camera, or the
    /// upright one through two points.
    virtual void CullInFrontOf(Vector3 reference, float offset) = 0;
    virtual void CullInFrontOf(Vector3 source, Vector3 target, float offset) = 0;
};

}  // namespace Tessark::Sequencer

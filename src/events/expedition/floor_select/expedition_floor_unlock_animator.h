#pragma once

#include "engine/core/random.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/tessark.h"

namespace Taviolo {

class FloorSelectEntrance;

/// A seeker that flies from one floor's entrance to the next, the camera panning with it, and trails a glow
/// that lights the new entrance from where it lands.
class ExpeditionFloorEntranceUnlockVFX final : public Component {
public:
    static constexpr float START_EMISSION_DISTANCE = -5.0f;
    /// How close the seeker comes before it counts as arrived.
    static constexpr float ARRIVAL_DISTANCE = 0.0001f;
    /// How much faster the seeker flies with every frame.
    static constexpr float ACCELERATION_PER_FRAME = 0.1f;

    void Play(const Ref<FloorSelectEntrance>& from, const Ref<FloorSelectEntrance>& to,
              const Ref<SceneObject>& camera, Action callback);
    void Reset();

    bool IsPlaying() const { return _playing; }
    bool IsGlowing() const { return _activateTrailVFX; }
    float EmissionDistance() const { return _currentEmissionDistance; }

private:
    void OnUpdate() override;
    void Fly(float deltaS);
    void Glow(float deltaS);

    SERIALIZED(float, _speed, 1.0f);
    SERIALIZED(float, _swrilamount, 50.0f);
    SERIALIZED(float, _swrilduration, 1.0f);
    SERIALIZED(Ref<SceneObject>, _trailObject);
    SERIALIZED(Ref<SceneObject>, _activatedVFX);
    SERIALIZED(float, _maxEmissionDistance, 6.0f);
    SERIALIZED(float, _cameraTweenDuration, 1.0f);

    float _currentEmissionDistance = START_EMISSION_DISTANCE;
    bool _activateTrailVFX = false;
    float _maxSpeed = 1.0f;
    float _randRot = 0.0f;
    bool _playing = false;
    Vector3 _startPos;
    Vector3 _endPos;
    Action _callback;
    Ref<FloorSelectEntrance> _unlockingEntrance;
    Ref<SceneObject> _camera;
};

/// Plays the unlock of a floor.
class ExpeditionFloorUnlockAnimator final : public Component {
public:
    void Play(const Ref<FloorSelectEntrance>& from, const Ref<FloorSelectEntrance>& to, Action callback);

private:
    SERIALIZED(Ref<SceneObject>, _camera);
    SERIALIZED(Ref<ExpeditionFloorEntranceUnlockVFX>, _unlockVFX);
};

}  // namespace Taviolo

/*
 * Swings the object around its up axis after a short rest. Initialize resets the pose and the
 * timer and starts the wait, which sets a flag when it is over, and OnUpdate turns the object only
 * while that flag is set. Wait and sway count on the same timer but never at the same time.
 */
#include "units/widgets/unit_details_shards.h"

#include <cmath>

#include "engine/render/material.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace Taviolo {

REGISTER_TYPE(UnitDetailsShards);

void UnitDetailsShards::OnWake() {
    if (_autoInit) {
        // Without a texture the picture stays as it is and only the motion starts.
        Initialize(nullptr);
    }
}

void UnitDetailsShards::Initialize(const Ref<Texture>& texture) {
    if (_portrait && texture) {
        if (const Ref<Material> material = _portrait->SharedMaterial()) {
            material->SetMainTexture(texture);
        }
    }
    _timeElapsed = 0.0f;
    _isStartTween = false;
    GetTransform()->SetLocalEulerAngles({});
    // An earlier wait is stopped first, or two of them would advance the same timer.
    _waitRoutine.Stop();
    _waitRoutine = StartRoutine(WaitBeforeSway());
}

/// The sway goes on from the time of the wait, so that it does not start at its rest angle.
Routine UnitDetailsShards::WaitBeforeSway() {
    while (_timeElapsed < _waitInSecsBeforeStart) {
        _timeElapsed += Time::DeltaS();
        co_await Wait::EndOfFrame{};
    }
    _isStartTween = true;
}

void UnitDetailsShards::OnUpdate() {
    if (!_isStartTween) {
        return;
    }
    _timeElapsed += Time::DeltaS();
    // With the defaults, the first angle after 3 seconds is about 20 * sin(3), or 2.8 degrees, and
    // the swing stays within 20 degrees to either side.
    const float degrees = _maxAngle * std::sin(_timeElapsed * _rotSpeed);
    GetTransform()->SetLocalRotation(Quaternion::AngleAxis(degrees, Vector3::Up()));
}

}  // namespace Taviolo

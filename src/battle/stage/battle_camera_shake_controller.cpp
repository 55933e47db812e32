/*
 * Turns critical hits and shake requests into one offset shared by the cameras. The controller
 * prepares a reusable tween per intensity in Initialize, and the running one writes the offset,
 * which CameraShake adds to its camera's state. CameraShakeAction goes through the dispatch
 * system, so a sequence needs no reference to the controller.
 */
#include "battle/stage/battle_camera_shake_controller.h"

#include "engine/core/app_static.h"
#include "engine/tween/tweens.h"
#include "framework/sequencer/sequence_action.h"

namespace Taviolo {

using enum BattleCameraShakeIntensity;

/// Shakes the cameras from a sequence. Its intensity is the number of a `BattleCameraShakeIntensity`.
class CameraShakeAction final : public Tessark::Sequencer::ASequenceAction {
public:
    void Initialize(const Tessark::Sequencer::BindingList& bindings) override {
        _intensity.Initialize(bindings);
    }

private:
    void InternalPlay() override {
        // The dispatch system is optional here, and without it the action plays with no effect.
        if (_dispatch) {
            _dispatch->Dispatch(
                DBattleCameraShakeAction{static_cast<BattleCameraShakeIntensity>(_intensity.Value())});
        }
    }

    SERIALIZED(Tessark::Sequencer::BoundEnum, _intensity);
    InjectOptional<DispatchSystem> _dispatch{this};
};

REGISTER_TYPE(CameraShake);
REGISTER_TYPE(CameraShakeAction);

Vector3& CameraShake::ShakeOffset() {
    static AppStatic<Vector3> s_offset;
    return *s_offset;
}

void CameraShake::AfterStage(CameraStageKind stage, CameraState& state, float) {
    // The offset goes in at a single stage, as adding it after others too would count it several
    // times.
    if (stage == CameraStageKind::Body) {
        state.PositionCorrection += ShakeOffset();
    }
}

void BattleCameraShakeController::Initialize() {
    _dispatch->Register(this);
    DefineShake(Low, 0.2f, 0.15f, 30);
    DefineShake(Medium, 0.4f, 0.3f, 40);
    DefineShake(High, 0.8f, 0.5f, 30);
}

void BattleCameraShakeController::Shutdown() {
    _dispatch->Unregister(this);
    for (Ref<Tween>& tween : _tweens) {
        KillTween(tween);
    }
    // A shake that is cut short would otherwise displace the cameras of every later battle.
    CameraShake::ShakeOffset() = Vector3::Zero();
}

void BattleCameraShakeController::HandleDispatchAction(DBattleDamageAction action) {
    if (action.IsCrit) {
        DoShake(Low);
    }
}

void BattleCameraShakeController::HandleDispatchAction(DBattleCameraShakeAction action) {
    DoShake(action.Intensity);
}

void BattleCameraShakeController::DefineShake(BattleCameraShakeIntensity intensity, float duration,
                                              float magnitude, int vibrato) {
    // An intensity that already has its tween keeps it, so a repeated definition changes nothing.
    if (TweenOf(intensity)) {
        return;
    }
    // The callbacks hold the controller weakly, so a stored tween does not keep its owner alive.
    TweenOf(intensity) =
        Tweens::Shake({Weak{this}, [] { return CameraShake::ShakeOffset(); }},
                      {Weak{this}, [](Vector3 offset) { CameraShake::ShakeOffset() = offset; }},
                      Vector3::One() * magnitude, duration, {.Vibrato = vibrato})
            ->Reusable();
}

void BattleCameraShakeController::DoShake(BattleCameraShakeIntensity intensity) {
    // The range is tested first because TweenOf indexes the array unchecked, and the number from a
    // sequence arrives here as it was cast.
    if (intensity < Low || intensity > High || !TweenOf(intensity)) {
        return;
    }
    // A weaker shake never cuts a stronger one short.
    if (intensity < _currentIntensity && TweenOf(_currentIntensity)->IsPlaying()) {
        return;
    }
    // The earlier tween is rewound first, so that two do not write the shared offset at once. An
    // equal intensity also gets here, so a second High during a High starts it afresh, while a Low
    // is dropped.
    TweenOf(_currentIntensity)->Rewind();
    TweenOf(intensity)->Restart();
    _currentIntensity = intensity;
}

Ref<Tween>& BattleCameraShakeController::TweenOf(BattleCameraShakeIntensity intensity) {
    return _tweens[static_cast<size_t>(intensity)];
}

}  // namespace Taviolo

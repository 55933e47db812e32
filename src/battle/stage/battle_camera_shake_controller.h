#pragma once

#include <array>

#include "battle/model/battle_actions.h"
#include "engine/animation/camera/camera_stage.h"
#include "framework/dispatch/dispatch_system.h"

namespace Engine {
class Tween;
}

namespace Taviolo {

enum class BattleCameraShakeIntensity { Low, Medium, High, NUM_INTENSITIES };

struct DBattleCameraShakeAction {
    BattleCameraShakeIntensity Intensity{};
};

/// Lets the virtual camera on its object take part in the shakes.
class CameraShake final : public CameraExtension {
public:
    /// One for all cameras.
    static Vector3& ShakeOffset();

    void AfterStage(CameraStageKind stage, CameraState& state, float deltaS) override;
};

/// Shakes the cameras on critical hits, and when a sequence asks for it.
class BattleCameraShakeController final : public Object,
                                          public Handles<DBattleDamageAction, DBattleCameraShakeAction> {
public:
    void Initialize();
    void Shutdown();

private:
    void HandleDispatchAction(DBattleDamageAction action) override;
    void HandleDispatchAction(DBattleCameraShakeAction action) override;

    void DefineShake(BattleCameraShakeIntensity intensity, float duration, float magnitude, int vibrato);
    void DoShake(BattleCameraShakeIntensity intensity);
    Ref<Tween>& TweenOf(BattleCameraShakeIntensity intensity);

    Inject<DispatchSystem> _dispatch{this};
    std::array<Ref<Tween>, static_cast<size_t>(BattleCameraShakeIntensity::NUM_INTENSITIES)> _tweens;
    BattleCameraShakeIntensity _currentIntensity = BattleCameraShakeIntensity::Low;
};

}  // namespace Taviolo

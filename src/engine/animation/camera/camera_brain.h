#pragma once

#include <optional>
#include <vector>

#include "engine/animation/camera/virtual_camera.h"
#include "engine/tween/ease.h"

namespace Engine {

class Camera;
struct FrameStep;

/// Gives the `Camera` on its object the pose and field of view of the live virtual camera, after the late
/// updates, and glides over when another goes live. With none live it leaves the camera alone, and cuts to
/// the next. It sees the virtual cameras on the layers that its camera draws.
class CameraBrain final : public Component {
public:
    /// The main camera's, which gets one if it has none; null without a main camera.
    static Ref<CameraBrain> Main();

    Ref<VirtualCamera> LiveCamera() const { return _live; }
    bool IsBlending() const { return _blendedS < _blendS; }

    /// Makes `camera` live whatever its priority, until its override ends; the latest override counts.
    void BeginOverride(const Ref<VirtualCamera>& camera, float blendS);
    void EndOverride(const Weak<VirtualCamera>& camera);

    SERIALIZED(float, Blend, 0.5f);
    SERIALIZED(Ease, BlendEase, Ease::InOutSine);
    SERIALIZED(bool, Unscaled, false);

private:
    struct Choice {
        Weak<VirtualCamera> camera;
        /// Negative leaves it to the cameras and the brain.
        float blendS = -1;
    };

    void OnEnable() override;
    void OnDisable() override;

    void Advance();
    Choice Choose(const Camera& camera);
    void SwitchTo(const Choice& choice);

    static const FrameStep STEP;

    std::vector<Choice> _overrides;
    Weak<VirtualCamera> _live;
    /// The live camera's own blend, kept for when it has gone.
    float _liveBlendS = -1;
    std::optional<CameraState> _shown;
    CameraState _blendFrom;
    float _blendS = 0;
    float _blendedS = 0;
};

}  // namespace Engine

#pragma once

#include <array>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "framework/assets/asset_collection.h"
#include "framework/views/view.h"
#include "gamedata/tables.h"

namespace Tessark {
class Procrastinator;
}

namespace Taviolo {

class GamedataDomainController;

/// The guide: a small figure, drawn by a camera of its own, that stands beside a widget of another view. The
/// figure is loaded when it is first placed.
class SeekerView final : public AView {
public:
    static constexpr int NUM_STATE_TRANSITIONS_BEFORE_CLEANUP = 5;
    /// The figure stands inside its picture by this share of the picture's size on every side.
    static constexpr float FIGURE_INSET = 0.1f;

    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<RectTransform>, PointAtProxy);
        SERIALIZED(Ref<RectTransform>, SeekerPositionerRoot);
        SERIALIZED(Ref<RectTransform>, SeekerImageRoot);
        SERIALIZED(Ref<CanvasGroup>, SeekerImageRootCanvasGroup);
        SERIALIZED(Ref<RawImage>, SeekerRawImage);
        SERIALIZED(Ref<Camera>, WorldCamera);
        SERIALIZED(Ref<ParticleSystem>, AppearParticles);
        SERIALIZED_OPTIONAL(Ref<ParticleSystem>, DisappearParticles);
        SERIALIZED(float, DisappearHideDelayS, 2.0f);
        SERIALIZED(float, SeekerAppearTweenDurationS, 0.6f);
        SERIALIZED(float, SeekerAppearTweenDelayS, 0.15f);
        SERIALIZED(Ease, SeekerAppearEase, Ease::Linear);
    };

    ViewDepth Depth() const override { return ViewDepth::Tutorial; }
    bool CanTriggerContextualMessages() const override { return false; }

    /// Makes it appear by the target or, without one, on the screen. The caller shows the view.
    void Configure(const Gamedata::SeekerPointAt& pointAtData, const Ref<RectTransform>& pointAtTarget);
    /// Follows the target.
    void TickUpdate();
    /// What it was last placed by; null where it stands on the screen by itself.
    const Ref<RectTransform>& PointAtTarget() const { return _pointAtTarget; }
    void DisappearAndHideView();
    /// Unloads the figure once it has not been needed for a few screens.
    void HandleGameStateExited();
    void UnloadSeeker();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void LoadSeeker();
    void TakeAssets(const Ref<SceneObject>& figure, const Ref<RenderTexture>& texture);
    void PlaySeekerAppear();
    void PuffAt(Vector3 place);
    bool IsOnScreen() const { return Fields().SeekerImageRoot->GetSceneObject()->IsActiveSelf(); }

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<AssetRegistry> _seekerAssetRegistry{this};
    Inject<Procrastinator> _procrastinator{this};
    /// The figure's template, then its render texture; read from the game data when the view loads.
    std::array<std::string, 2> _seekerAssetNames;
    Ref<SceneObject> _seekerInstance;
    Ref<Animator> _seekerInstanceAnimator;
    Ref<RenderTexture> _renderTextureInstance;
    Ref<Tween> _seekerAppearTween;
    std::string _animation;
    Ref<RectTransform> _pointAtTarget;
    int _stateTransitionCount = 0;
};

}  // namespace Taviolo

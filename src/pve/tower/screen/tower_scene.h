#pragma once

#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/scroll_view.h"
#include "framework/controls/label.h"
#include "framework/features/feature_scene.h"

namespace Tessark {
class DispatchSystem;
}  // namespace Tessark

namespace Tessark::UI {
class WidgetDependencyContainer;
}

namespace Taviolo {

/// Turns a tap on the world between the nodes into a deselection.
class TowerWorldInputHandler final : public UiComponent, public IPointerClickHandler {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() { _dispatchSystem = nullptr; }
    void OnPointerClick(PointerEvent& event) override;

private:
    friend class TowerScene;
    Ref<DispatchSystem> _dispatchSystem;
};

/// The tall model of a tower map, scrolled through by dragging: the scroll drives the camera along its dolly
/// path. It holds the node markers, the chest of the progression loot and the victory banner.
class TowerScene final : public AFeatureScene {
public:
    enum class ProgressionChestLootState { Closed, Opening, Open };

    TowerScene() : _introAnimationDurationS(DEFAULT_INTRO_ANIMATION_DURATION_S) {}

    const std::vector<Ref<RectTransform>>& TowerNodeMarkers() const { return _towerNodeMarkers; }
    Ref<RectTransform> ProgressionRewardPointAt() const;
    const Ref<Camera>& SceneCamera() const { return _camera; }

    void Initialize() override;
    void Shutdown() override;
    void TickUpdate();
    void SetDependencies(const Ref<WidgetDependencyContainer>& dependencies);
    void ShowVictoryBanner(bool show);
    void SetProgressionCompleteLootState(ProgressionChestLootState state);
    void GoToNodeIndex(int index);
    void GoToProgressionLootChest();
    void BeginIntroAnimation();

    bool IsPlayingIntroAnimation() const { return _playingIntroAnimation; }
    float ScrollPosition() const;

private:
    static constexpr float DEFAULT_INTRO_ANIMATION_DURATION_S = 5.0f;
    /// Where the sweep down the tower counts as arrived.
    static constexpr float INTRO_END_POSITION = 0.01f;

    void ScrollChanged(Vector2 position);
    void SetVerticalPosition(float position);
    void FrameToTheLens();
    float ClipLength() const;

    Ref<DispatchSystem> _dispatch;
    bool _playingIntroAnimation = false;
    /// The shape of the picture that the camera was last framed for.
    float _framedAspect = 0.0f;
    float _introAnimationTimer = 0.0f;
    SERIALIZED(Ref<ScrollView>, _scrollRect);
    SERIALIZED(Ref<TowerWorldInputHandler>, _worldInputHandler);
    SERIALIZED(Ref<AnimationClip>, _cameraDollyAnimation);
    SERIALIZED(std::vector<Ref<RectTransform>>, _towerNodeMarkers);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _towerNodeMarkerRoot);
    SERIALIZED(std::vector<float>, _towerNodeMarkerGoToAnimTime);
    SERIALIZED(float, _progressionLootGoToAnimTime);
    SERIALIZED(Ref<SceneObject>, _victoryBanner);
    SERIALIZED(Ref<Label>, _victoryBannerText);
    SERIALIZED(Ref<Animator>, _progressionLootAnimator);
    SERIALIZED(Ref<Button>, _progressionRewardButton);
    SERIALIZED(float, _introAnimationDurationS);
};

}  // namespace Taviolo

#pragma once

#include <optional>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/animation/timeline/timeline_director.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/layers.h"
#include "framework/views/view.h"
#include "home/services/title_controller.h"

namespace Tessark {
class Procrastinator;
}

namespace Taviolo {

class CloudServicesController;
class PlayerDomainController;

/// The intro film, and the closed case that opens on the first screen. It also serves the film's replay.
class TitleView final : public AView {
public:
    using InitialState = TitleInitialState;

    static constexpr float TIME_SCALE = 1.5f;
    static constexpr float DEFAULT_HIDE_ANIMATION_COMPLETED_DELAY = 0.2f;
    static constexpr float DEFAULT_CASE_OPEN_ANIMATION_DELAY = 1.0f;

    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<TimelineDirector>, IntroCinematic);
        SERIALIZED(Ref<Button>, SkipIntroCinematicButton);
        SERIALIZED(Ref<SceneObject>, FinalTimelineBoard);
        SERIALIZED(std::vector<Ref<SceneObject>>, IntroCinematicObjs);
        SERIALIZED(std::vector<Ref<SceneObject>>, CaseOpeningObjs);
        SERIALIZED(Ref<SceneObject>, LoadingContainer);
        SERIALIZED(Ref<Button>, TapToContinueButton);
        SERIALIZED(Ref<AnimationPlayer>, CaseOpeningAnimation);
        SERIALIZED(Ref<AnimationClip>, CaseOpeningAnimationClip);
        SERIALIZED(Ref<AnimationPlayer>, KeyAnimation);
        SERIALIZED(Ref<AnimationClip>, KeyAnimationClip);
        SERIALIZED(Ref<SceneObject>, KeyVfx);
        SERIALIZED(float, CaseOpenAnimationDelay, DEFAULT_CASE_OPEN_ANIMATION_DELAY);
        SERIALIZED(float, HideAnimationCompletedDelay, DEFAULT_HIDE_ANIMATION_COMPLETED_DELAY);
        SERIALIZED(Ref<Label>, PlayerIdLabel);
        SERIALIZED(Ref<Engine::AudioSource>, AudioSource);
    };

    bool CanTriggerContextualMessages() const override { return false; }

    void SetInitialState(InitialState initialState);
    void SetReadyToSkipIntroCinematic();
    void SetReadyToOpenCase();
    void PlayOpeningAnimation();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    /// The key skips the film as its button does, while that shows; past it, the title's owner hears of it.
    void ProcessBackButton() override;

    void PlayIntro();
    void IntroStarted();
    void IntroEnded();
    void SkipIntro();
    void ClearTimeScale();
    void SetPreCaseOpeningState();
    void GoToPreCaseOpeningStateImmediately();
    void OpenCase();
    void CaseOpened();
    void ShowWorld();
    void Report(DTitleViewAction::Type type);
    /// Reports that the intro is over without the closed case, if it had begun.
    void LeaveIntro();

    Inject<Procrastinator> _procrastinator{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<SharedPrefs> _sharedPrefs{this};
    Inject<CloudServicesController> _cloudServicesController{this};
    Ref<Camera> _mainCamera;
    LayerMask _defaultMainCameraCullingMask;
    InitialState _initialState{};
    std::optional<uint32_t> _timeScaleId;
    /// From the intro's start until the closed case shows or the intro is left.
    bool _isIntroPlaying = false;
};

}  // namespace Taviolo

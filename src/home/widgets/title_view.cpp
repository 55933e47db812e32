/*
 * Runs the title from the intro film through the case opening to the moment the world is shown,
 * and reports each stage as a dispatched action. SetInitialState either plays the film or jumps to
 * the state before the opening; SetReadyToOpenCase then offers the tap that starts the opening,
 * which goes on through delayed callbacks. While the title is up, the main camera draws nothing
 * and the film may hold a time scale. Both are undone on shutdown too, so leaving at any stage
 * restores them.
 */
#include "home/widgets/title_view.h"

#include "app/services/cloud_services_controller.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/device/preferences.h"
#include "engine/render/camera.h"
#include "framework/audio/audio_event.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/time/chronos.h"
#include "framework/time/procrastinator.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "player/model/player_prefs_keys.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {
namespace {

using Progress = DTitleViewAction::Type;

// Shared by all title views, so that a title opened again doesn't log a second load time.
AppStatic<bool> s_sentInitialLoadTime;

void SetActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects) {
        object->SetActive(active);
    }
}

}  // namespace

/// Plays the title's music on a source of its own, which outlasts a reload of the audio system.
class TitleViewComponent final : public ViewComponent<TitleView> {
    void OnWake() override { _audioEvent = New<Audio::AudioEvent>(AudioSource); }
    void OnUpdate() override { _audioEvent->TickUpdate(); }

    void PlayMusic(const Ref<Audio::AudioClipGroup>& group) override {
        // A missing setting reads as 1, so music plays until it has been turned off. The setting
        // is looked at only here, when the music starts.
        if (Preferences::GetInt(PlayerPrefsKeys::MUSIC_ENABLED, 1) == 1) {
            _audioEvent->Play(group, GetTransform(), {}, false);
        }
    }

    Ref<Audio::AudioEvent> _audioEvent;
};

REGISTER_TYPE(TitleViewComponent);

void TitleView::ViewAssetLoaded() {
    SerializedFields& fields = Fields();
    fields.LoadingContainer->SetActive(true);
    fields.KeyAnimation->GetSceneObject()->SetActive(false);
    fields.TapToContinueButton->GetSceneObject()->SetActive(false);
    fields.SkipIntroCinematicButton->GetSceneObject()->SetActive(false);
    fields.TapToContinueButton->Clicked.Add({this, &TitleView::PlayOpeningAnimation});
    fields.SkipIntroCinematicButton->Clicked.Add({this, &TitleView::SkipIntro});
    SetActive(fields.IntroCinematicObjs, false);
    SetActive(fields.CaseOpeningObjs, false);

    fields.IntroCinematic->Wrap = TimelineDirector::WrapMode::Hold;
    fields.IntroCinematic->Stopped.Set({this, &TitleView::IntroEnded});
    fields.IntroCinematic->Played.Set({this, &TitleView::IntroStarted});

    _mainCamera = Camera::Main();
    // An empty culling mask keeps the world from being drawn behind the title; the old mask is
    // kept for ShowWorld to put back.
    if (_mainCamera) {
        _defaultMainCameraCullingMask = std::exchange(_mainCamera->CullingMask, LayerMask::None());
    }
}

void TitleView::ViewShuttingDown() {
    // The app's dialogs, hidden for the intro, would otherwise stay hidden for good.
    LeaveIntro();
    ClearTimeScale();
    Fields().IntroCinematic->Stopped.Clear();
    Fields().IntroCinematic->Played.Clear();
    ShowWorld();
}

void TitleView::ProcessBackButton() {
    const Ref<Button>& skip = Fields().SkipIntroCinematicButton;
    // Back acts as a tap on the skip button, but only while that button could really be tapped;
    // otherwise the base view decides.
    if (skip->GetSceneObject()->IsActiveInHierarchy() && skip->IsInteractable()) {
        skip->Clicked();
        return;
    }
    AView::ProcessBackButton();
}

void TitleView::SetInitialState(InitialState initialState) {
    // Stored before the film starts, because IntroEnded and SkipIntro choose their path by it.
    _initialState = initialState;
    switch (initialState) {
        // The standalone film differs at the start only in hiding the player id, and in IntroEnded
        // by going straight on to the opening.
        case InitialState::StandaloneIntroCinematic:
            Fields().PlayerIdLabel->GetSceneObject()->SetActive(false);
            [[fallthrough]];
        case InitialState::PlayIntroCinematic:
            PlayIntro();
            break;
        case InitialState::StartOnCaseWithoutIntro:
            GoToPreCaseOpeningStateImmediately();
            break;
    }
}

void TitleView::SetReadyToSkipIntroCinematic() {
    Fields().SkipIntroCinematicButton->GetSceneObject()->SetActive(true);
}

void TitleView::PlayIntro() {
    // A start that failed during the film plays it again.
    ClearTimeScale();
    Fields().IntroCinematic->Wrap = TimelineDirector::WrapMode::None;
    // The film's own scale begins before manipulation is locked, and ClearTimeScale undoes the two
    // in the opposite order.
    _timeScaleId = Chronos::BeginTimeScale(TIME_SCALE);
    Chronos::SetAllowTimeScaleManipulation(false);
    Fields().IntroCinematic->Play();
}

void TitleView::IntroStarted() {
    // Remembered so that LeaveIntro can tell whether a film was cut off.
    _isIntroPlaying = true;
    Report(Progress::IntroCinematicBeganPlaying);
    SetActive(Fields().IntroCinematicObjs, true);
    SetActive(Fields().CaseOpeningObjs, false);
}

void TitleView::IntroEnded() {
    ClearTimeScale();
    if (_initialState == InitialState::StandaloneIntroCinematic) {
        // This path doesn't pass through SetPreCaseOpeningState, so the end of the film is
        // reported here. The click is then raised by code, and every listener of the button hears
        // it as a tap.
        LeaveIntro();
        Fields().TapToContinueButton->Clicked();
    } else {
        SetPreCaseOpeningState();
    }
}

void TitleView::SkipIntro() {
    GoToPreCaseOpeningStateImmediately();
    // The standalone film's skip isn't logged.
    if (_initialState == InitialState::PlayIntroCinematic) {
        _dispatchSystem->Dispatch(
            DKelvoSdkLogEventAction{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                    .St1 = "PROG",
                                    .St2 = "BTN_INTRO_SKIP",
                                    .St3 = "INTRO"});
    }
}

void TitleView::ClearTimeScale() {
    // The id is present only while a scale is held, so this can be called from a replay, the
    // film's end and the shutdown without ending a scale twice.
    if (_timeScaleId) {
        Chronos::SetAllowTimeScaleManipulation(true);
        Chronos::EndTimeScale(*std::exchange(_timeScaleId, std::nullopt));
    }
}

void TitleView::SetPreCaseOpeningState() {
    // Reaching this state counts as having seen the intro, even if the film was skipped or never
    // played. The flag is written and saved only the first time.
    if (!_sharedPrefs->GetBool(PlayerPrefsKeys::HAS_SEEN_INTRO_CINEMATIC)) {
        _sharedPrefs->SetBool(PlayerPrefsKeys::HAS_SEEN_INTRO_CINEMATIC, true);
        _sharedPrefs->Save();
    }
    SetActive(Fields().IntroCinematicObjs, false);
    SetActive(Fields().CaseOpeningObjs, true);
    // Cleared without a report of leaving, since the report below tells listeners that the film is
    // over.
    _isIntroPlaying = false;
    Report(Progress::PreCaseOpeningStateReached);
}

void TitleView::GoToPreCaseOpeningStateImmediately() {
    SetPreCaseOpeningState();
    TimelineDirector& intro = *Fields().IntroCinematic;
    // Jumps to the last moment and evaluates it at once, so the board stands as the film would
    // have left it.
    intro.SetTimeS(intro.Duration());
    intro.Evaluate();
    // Animations on the board run apart from the timeline, so each is stopped and set to the end
    // of its default clip; one without such a clip is only stopped. Inactive ones are included, so
    // they are right when they are switched on later.
    for (const Ref<AnimationPlayer>& player :
         Fields().FinalTimelineBoard->GetComponentsInChildren<AnimationPlayer>(Search::IncludeInactive)) {
        player->Stop();
        if (const Ref<AnimationClip> clip = player->DefaultClip()) {
            player->Sample(clip->Length());
        }
    }
}

void TitleView::SetReadyToOpenCase() {
    SerializedFields& fields = Fields();
    fields.PlayerIdLabel->SetText(PlayerExtensions::CreatePrettyPlayerIdString(_playerDC->Player()));
    fields.LoadingContainer->SetActive(false);
    fields.TapToContinueButton->GetSceneObject()->SetActive(true);
    fields.KeyVfx->SetActive(true);
    fields.KeyAnimation->GetSceneObject()->SetActive(true);
    fields.KeyAnimation->Play();
    // The flag is set in the same step as it is tested. The clock is unscaled, so the film's time
    // scale doesn't distort the figure.
    if (!std::exchange(*s_sentInitialLoadTime, true)) {
        const float loadTimeS = Chronos::UnscaledEngineClockS();
        _cloudServicesController->LogEvent("tap_to_continue", "time", loadTimeS);
        LogInfo("load time: {0}", loadTimeS);
    }
}

void TitleView::PlayOpeningAnimation() {
    SerializedFields& fields = Fields();
    fields.LoadingContainer->SetActive(false);
    // Hidden at once, so a second tap can't start the opening again during the delay.
    fields.TapToContinueButton->GetSceneObject()->SetActive(false);
    fields.KeyVfx->SetActive(true);
    fields.KeyAnimation->GetSceneObject()->SetActive(false);
    _procrastinator->Delay({this, &TitleView::OpenCase}, fields.CaseOpenAnimationDelay);
}

void TitleView::OpenCase() {
    // The view's fields may have gone during the delay.
    if (!HasFields()) {
        return;
    }
    SerializedFields& fields = Fields();
    fields.KeyVfx->SetActive(true);
    fields.KeyVfx->GetComponent<ParticleSystem>()->Play();
    fields.KeyAnimation->GetSceneObject()->SetActive(true);
    fields.KeyAnimation->Play(fields.KeyAnimationClip);
    fields.CaseOpeningAnimation->Play(fields.CaseOpeningAnimationClip);
    _procrastinator->Delay({this, &TitleView::CaseOpened}, fields.CaseOpeningAnimationClip->Length());
}

void TitleView::CaseOpened() {
    // The world is made visible before the report, so whoever acts on it finds the camera drawing
    // again.
    ShowWorld();
    Report(Progress::CaseOpeningCompleted);
    const float delayS =
        HasFields() ? Fields().HideAnimationCompletedDelay : DEFAULT_HIDE_ANIMATION_COMPLETED_DELAY;
    // Not the view's own callback: whoever heard of the opening may have released it.
    const Ref<DispatchSystem> dispatch = _dispatchSystem;
    _procrastinator->Delay(
        {dispatch,
         [dispatch] { dispatch->Dispatch(DTitleViewAction{Progress::CaseOpeningPlusDelayCompleted}); }},
        delayS);
}

void TitleView::ShowWorld() {
    // The camera is given up on the first call, so the shutdown after a finished opening doesn't
    // overwrite a mask that was set in the meantime.
    if (const Ref<Camera> camera = std::exchange(_mainCamera, nullptr)) {
        camera->CullingMask = _defaultMainCameraCullingMask;
    }
}

void TitleView::Report(Progress type) {
    _dispatchSystem->Dispatch(DTitleViewAction{type});
}

void TitleView::LeaveIntro() {
    // Reports only a film that is still marked as playing, and clears the mark, so a shutdown
    // after the standalone film's end doesn't report it twice.
    if (std::exchange(_isIntroPlaying, false)) {
        Report(Progress::IntroCinematicLeft);
    }
}

}  // namespace Taviolo

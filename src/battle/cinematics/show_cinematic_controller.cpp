/*
 * Shows a cinematic on its stage in a chain of loads, each started by the callback of the one
 * before: environment, cinematic, view. The cinematic is held paused until the view has loaded and
 * its delay has passed. From then on TickUpdate watches for the end. The end, a skip and a failed
 * load all leave through GoToNextScene.
 */
#include "battle/cinematics/show_cinematic_controller.h"

#include "battle/cinematics/battle_cinematic.h"
#include "battle/stage/battle_environment.h"
#include "engine/scene/scene.h"
#include "framework/audio/audio_actions.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/states/game_state_machine_navigation_tracker.h"

namespace Taviolo {

void ShowCinematicController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<ShowCinematicGameState::TransitionContext>(context);
    if (!_context) {
        FeatureInitializeFailed("Incorrect context type");
    } else if (_context->CinematicPath.empty() || _context->EnvironmentPath.empty()) {
        GoToNextScene();
    } else {
        _assetRegistry->GetAsset(_context->EnvironmentPath, false,
                                 {this, &ShowCinematicController::EnvironmentLoaded});
    }
}

void ShowCinematicController::Shutdown() {
    AFeatureController::Shutdown();
    // Must come before the unload, because the sounds to stop are read from the loaded
    // environment.
    StopEnvironmentAudio();
    _cinematic = nullptr;
    _assetRegistry->Unload();
}

void ShowCinematicController::TickUpdate() {
    AFeatureController::TickUpdate();
    // The started flag keeps the paused cinematic from being judged before its real start.
    // GoToNextScene clears _cinematic, so later ticks do not navigate again.
    if (_cinematicStarted && _cinematic && _cinematic->IsFinished()) {
        GoToNextScene();
    }
}

void ShowCinematicController::EnvironmentLoaded(const Ref<AssetHandle>& handle) {
    const Ref<Scene>& scene = handle->GetScene();
    if (!scene) {
        LogError("provided scene path didn't resolve to a scene. Can't play cinematic.");
        GoToNextScene();
        return;
    }
    Scene::SetActive(scene);
    for (const Ref<SceneObject>& root : scene->Roots()) {
        // The first root that has the component wins. If none has it, _environment stays null and
        // the cinematic plays without the stage's audio.
        if (!_environment) {
            _environment = root->GetComponent<BattleEnvironment>();
        }
    }
    PlayEnvironmentAudio();
    _assetRegistry->GetAsset(_context->CinematicPath, false,
                             {this, &ShowCinematicController::CinematicLoaded});
}

void ShowCinematicController::CinematicLoaded(const Ref<AssetHandle>& handle) {
    const auto object = handle->GetAsset<SceneObject>();
    _cinematic = object ? object->GetComponent<ABattleCinematic>() : nullptr;
    if (!_cinematic) {
        LogError("[{0}] is no cinematic", _context->CinematicPath);
        GoToNextScene();
        return;
    }
    // Playing and pausing at once puts the cinematic at its beginning, where it waits while the
    // view loads.
    _cinematic->Play();
    _cinematic->Pause();
    _cinematic->HoldLastFrame();
    LoadAndRegisterView<ShowCinematicView>({this, &ShowCinematicController::ViewLoaded});
}

void ShowCinematicController::ViewLoaded(const Ref<ShowCinematicView>& view) {
    view->SetHeading(_context->Heading);
    FeatureInitializeFinish(_context);
    const auto start = [this] {
        // A skip during the delay has already cleared _cinematic, and then nothing may be started.
        if (_cinematic) {
            _cinematicStarted = true;
            _cinematic->Unpause();
        }
    };
    _procrastinator->Delay({Weak{this}, start}, view->CinematicIntroDelayS());
}

void ShowCinematicController::PlayEnvironmentAudio() {
    if (!_environment) {
        return;
    }
    if (_environment->MainAudio()) {
        _dispatchSystem->Dispatch(DAudioMusicEventPlayAction{_environment->MainAudio()});
    }
    for (const auto& layer : _environment->AmbientLayerList()) {
        _dispatchSystem->Dispatch(DAudioEventPlayAction{layer});
    }
}

void ShowCinematicController::StopEnvironmentAudio() {
    if (!_environment) {
        return;
    }
    if (_environment->MainAudio()) {
        _dispatchSystem->Dispatch(DAudioMusicEventStopAction{});
    }
    for (const auto& layer : _environment->AmbientLayerList()) {
        _dispatchSystem->Dispatch(DAudioEventStopAction{layer});
    }
}

// Relies on a valid _context, so Initialize does not call it when the cast has failed.
void ShowCinematicController::GoToNextScene() {
    _cinematic = nullptr;
    _stateHistoryTracker->NavigateBackTo(_context->NextState.StateType, _context->NextState.Context);
}

}  // namespace Taviolo

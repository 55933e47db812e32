/*
 * Loads the scenes of a battle's environment, makes the camera and intro cinematic from the first
 * one, and then drives them from dispatched actions. SetUp does this work each time assets arrive,
 * both at the start and after a change of environment. Within one set of scenes, the end of an
 * encounter's closing cinematic moves on to the next scene; a change of environment replaces the
 * whole set behind a scrim. The camera may be missing, so its users test for it first.
 */
#include "battle/stage/battle_environment_controller.h"

#include "battle/cinematics/battle_intro_cinematic.h"
#include "battle/model/battle_config.h"
#include "battle/services/battle.h"
#include "battle/stage/battle_camera.h"
#include "battle/stage/battle_environment.h"
#include "battle/stage/battle_units_controller.h"
#include "engine/scene/scene.h"
#include "framework/assets/asset_registry.h"
#include "framework/audio/audio_actions.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo {

void BattleEnvironmentController::Initialize() {
    _dispatch->Register(this);
}

// The flag is set first, so that a scrim callback arriving later does not start another load. The
// audio is stopped before `_firstSceneEnv` is cleared, because the layers to stop are read from
// it.
void BattleEnvironmentController::Shutdown() {
    _isShutdown = true;
    if (const Ref<BattleCamera> camera = std::exchange(_battleCam, nullptr)) {
        camera->ClearHeightModifiers();
        camera->Shutdown();
        camera->GetSceneObject()->Destroy();
    }
    StopEnvironmentAudio();
    _firstSceneEnv = nullptr;
    if (const Ref<BattleIntroCinematic> intro = std::exchange(_introCinematic, nullptr)) {
        intro->Shutdown();
    }
    _scenes.clear();
    _dispatch->Unregister(this);
    _assetRegistry->Unload();
}

// --- Loading

void BattleEnvironmentController::LoadAssets(const std::vector<std::string>& envAssets, Action finished) {
    // The names are captured by copy because SetUp needs them when the assets arrive. `finished`
    // is called without a test, so it must be set.
    _assetRegistry->GetAssets(envAssets,
                              {this, [this, envAssets, finished](const Ref<AssetCollection>& assets) {
                                   SetUp(envAssets, *assets);
                                   finished();
                               }});
}

// Sorts the assets by what they hold: a valid handle with a scene adds a scene, and any other
// valid one is taken as the effects, where the last one wins. A failed asset is logged and the
// rest still load.
void BattleEnvironmentController::SetUp(const std::vector<std::string>& envAssets, AssetCollection& assets) {
    Ref<SceneObject> effects;
    for (const std::string& assetId : envAssets) {
        const Ref<AssetHandle> handle = assets.Get(assetId);
        if (!handle || !handle->IsValid()) {
            LogError("Environment template failed to load: {0}", assetId);
        } else if (handle->GetScene()) {
            // Compares addresses rather than names, so only the entry at the front counts as first
            // even if its name occurs again.
            AddScene(handle->GetScene(), &assetId == &envAssets.front());
        } else {
            effects = handle->GetAsset<SceneObject>();
        }
    }

    // What is made from here on lies in that scene, and goes with it.
    if (_scenes.empty()) {
        LogError("No scenes loaded for battle");
    } else {
        Scene::SetActive(_scenes.front().Scene);
    }
    if (!_firstSceneEnv) {
        LogError("Environment is missing BattleEnvironment component");
        return;
    }

    // The order matters: Initialize rebuilds the list of ambient layers, AddEffects appends to it,
    // and the audio starts last so that the added layer is heard too.
    _firstSceneEnv->Initialize();
    CreateCamera();
    CreateIntroCinematic();
    if (effects) {
        _firstSceneEnv->AddEffects(effects);
    }
    if (_battleConfig->ShowEnvironmentImmediately) {
        StartEnvironmentAudio();
    }
}

// Only a scene with a BattleEnvironment on one of its roots is kept for later swaps. All roots are
// hidden, except an environment of the first asset when the config asks for it to show at once.
void BattleEnvironmentController::AddScene(const Ref<Scene>& scene, bool isFirstAsset) {
    Ref<SceneObject> rootObject;
    for (const Ref<SceneObject>& root : scene->Roots()) {
        const Ref<BattleEnvironment> environment = root->GetComponent<BattleEnvironment>();
        if (environment && !rootObject) {
            rootObject = root;
        }
        if (environment && isFirstAsset) {
            _firstSceneEnv = environment;
            _dispatch->Dispatch(DSetReticleModeAction{environment->ReticleMode()});
        }
        root->SetActive(environment && isFirstAsset && _battleConfig->ShowEnvironmentImmediately);
    }
    if (rootObject) {
        _scenes.push_back({scene, rootObject});
    }
}

// The height offset belongs to this environment; ChangeEnvironment and Shutdown clear it from the
// camera again.
void BattleEnvironmentController::CreateCamera() {
    if (!_firstSceneEnv->BattleCamTemplate()) {
        LogError("Environment did not reference a battle cam template");
        return;
    }
    _battleCam = Clone(_firstSceneEnv->BattleCamTemplate());
    _battleCam->Initialize();
    _battleCam->AddHeightModifier(_firstSceneEnv->CameraHeightOffset());
}

// An environment without an intro of its own gets a fallback with a default duration, so
// `_introCinematic` is set either way.
void BattleEnvironmentController::CreateIntroCinematic() {
    if (const Ref<BattleIntroCinematic>& authored = _firstSceneEnv->IntroCinematic()) {
        _introCinematic = Clone(authored);
        _introCinematic->Initialize(*_lm);
        return;
    }
    const auto fallback =
        SceneObject::Create("BattleIntroCinematicFallback")->AddComponent<BattleIntroCinematicFallback>();
    fallback->UseDefaultDuration();
    _introCinematic = fallback;
}

// --- From one encounter to the next

void BattleEnvironmentController::HandleDispatchAction(DBattleEncounterAction action) {
    if (!_battleCam || !_firstSceneEnv) {
        return;
    }
    const bool hasEnded = action.ActionType == DBattleEncounterAction::Type::Ended;
    if (hasEnded) {
        // Only kept for now: the next encounter's verticality takes effect when the closing
        // cinematic ends, while that of a starting encounter applies at once.
        _queuedNextEncounter = action.NextEncounter;
    }
    if (!action.Encounter) {
        LogError("missing encounter data");
    } else if (hasEnded) {
        _firstSceneEnv->EndEncounter(action.Encounter->id());
    } else {
        _currentVerticality = action.Encounter->verticality();
        _firstSceneEnv->StartEncounter(action.Encounter->id());
    }
}

void BattleEnvironmentController::HandleDispatchAction(DBattleCinematicAction action) {
    if (!_battleCam || !_firstSceneEnv || action.ActionType != DBattleCinematicAction::Type::Ended ||
        action.CinematicType != CinematicType::EncounterEnded) {
        return;
    }
    // Taking the encounter out of the queue keeps a later cinematic from applying it twice. The
    // scene swap follows even if none was queued.
    if (const auto next = std::exchange(_queuedNextEncounter, nullptr)) {
        _currentVerticality = next->verticality();
    }
    SwapToNextScene();
}

void BattleEnvironmentController::SwapToNextScene() {
    // With two scenes, index 0 moves on to 1, and a further call finds 2 >= 2 and stays there.
    // Adding to the index, not subtracting from the size, also keeps an empty list from wrapping
    // around.
    if (_currentSceneIndex + 1 >= _scenes.size()) {
        return;
    }
    _scenes[_currentSceneIndex].RootObject->SetActive(false);
    const SceneHandle& next = _scenes[++_currentSceneIndex];
    next.RootObject->SetActive(true);
    Scene::SetActive(next.Scene);
}

void BattleEnvironmentController::HandleDispatchAction(DBattleChangeEnvironmentRequestAction action) {
    // The change waits for the scrim's callback, so the old scenes are not dropped in plain view.
    _dispatch->Dispatch(DShowBattleTransitionScrimAction{
        {this, [this, action] { ChangeEnvironment(action.NextEncounterIndex, action.Finished); }}});
}

void BattleEnvironmentController::ChangeEnvironment(int32_t encounterIndex, Action finished) {
    if (_isShutdown) {
        return;
    }
    // The old environment's sounds must stop while `_firstSceneEnv` still points to it, as loading
    // replaces it.
    StopEnvironmentAudio();
    if (_battleCam) {
        _battleCam->ClearHeightModifiers();
    }
    _assetRegistry->Unload();
    _scenes.clear();
    // The index has to start over with the new list, or it could point past its end.
    _currentSceneIndex = 0;

    LoadAssets(_battle->GetEnvironmentAssets(encounterIndex),
               {this, [this, encounterIndex, finished] {
                    // Listeners hear of the new environment before `finished` runs, when SetUp is
                    // already done.
                    _dispatch->Dispatch(DBattleEnvironmentChangedAction{encounterIndex});
                    if (finished) {
                        finished();
                    }
                }});
}

// --- The camera

void BattleEnvironmentController::HandleDispatchAction(DBattleViewControllerAction) {
    if (!_scenes.empty()) {
        Scene::SetActive(_scenes.front().Scene);
    }
    if (_battleCam) {
        _battleCam->PlayIntro();
    }
}

void BattleEnvironmentController::HandleDispatchAction(DBattleUnitsControllerAction action) {
    using enum DBattleUnitsControllerAction::ActionType;
    if (!_battleCam) {
        return;
    }
    // Retrack is treated like a spawn; actions other than these three leave the tracking alone.
    if (action.Action == Spawn || action.Action == Retrack) {
        _battleCam->StartTracking(action.BattleUnit);
    } else if (action.Action == Release) {
        _battleCam->StopTracking(action.BattleUnit);
    }
}

void BattleEnvironmentController::HandleDispatchAction(DBattleSelectTargetAction action) {
    if (_battleCam) {
        _battleCam->TrackTarget(action.Target);
    }
}

void BattleEnvironmentController::HandleDispatchAction(
    DBattleMsgAction<BattleUpdate::UnitTurnStarted> action) {
    if (!_battleCam) {
        return;
    }
    // If the unit is not found, the camera keeps the target it had.
    if (const Ref<BattleUnit> unit = _unitsController->GetUnit(action.Msg->unit_id(), true)) {
        _battleCam->TrackTarget(unit);
    }
}

void BattleEnvironmentController::PlayVictory() {
    if (_battleCam) {
        _battleCam->PlayVictory();
    }
}

void BattleEnvironmentController::SetSpawnPointsIncludedInCameraBounds(bool includeSpawnPoints) {
    if (!_battleCam) {
        return;
    }
    // Removal clears the open positions as a whole, so it needs no list of points.
    if (!includeSpawnPoints) {
        _battleCam->RemoveOpenSpawnPositions();
        return;
    }
    // Reversed positions mirror x only, and the point's y becomes depth: (3, 4) turns into (-3, 0,
    // 4).
    const float side = _battle->PositionsReversed() ? -1.0f : 1.0f;
    for (const auto& point : _battle->GetSpawnPoints(_battle->CurrentEncounterIndex)) {
        _battleCam->AddOpenSpawnPosition({side * point->x(), 0, point->y()});
    }
}

void BattleEnvironmentController::CopyTransformAndLens(const Ref<VirtualCamera>& camera,
                                                       float fovZoomPercent) {
    if (_battleCam) {
        _battleCam->CopyTransformAndLens(camera, fovZoomPercent);
    }
}

// --- Sound

void BattleEnvironmentController::HandleDispatchAction(DTitleViewAction action) {
    // Shows an environment that SetUp left hidden, and starts its sounds only now that it can be
    // seen.
    if (action.ActionType == DTitleViewAction::Type::CaseOpeningCompleted && _firstSceneEnv) {
        _firstSceneEnv->GetSceneObject()->SetActive(true);
        StartEnvironmentAudio();
    }
}

// Needs `_firstSceneEnv`, which both callers check beforehand.
void BattleEnvironmentController::StartEnvironmentAudio() {
    if (_firstSceneEnv->MainAudio()) {
        _dispatch->Dispatch(DAudioMusicEventPlayAction{_firstSceneEnv->MainAudio()});
    }
    for (const BattleEnvironment::Sound& layer : _firstSceneEnv->AmbientLayerList()) {
        _dispatch->Dispatch(DAudioEventPlayAction{layer});
    }
}

// Can run before an environment was ever found, hence the test. The music stop names no sound, so
// it is sent only when this environment has music of its own.
void BattleEnvironmentController::StopEnvironmentAudio() {
    if (!_firstSceneEnv) {
        return;
    }
    if (_firstSceneEnv->MainAudio()) {
        _dispatch->Dispatch(DAudioMusicEventStopAction{});
    }
    for (const BattleEnvironment::Sound& layer : _firstSceneEnv->AmbientLayerList()) {
        _dispatch->Dispatch(DAudioEventStopAction{layer});
    }
}

}  // namespace Taviolo

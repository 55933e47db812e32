/*
 * Carries a feature from its start to its end: registers it for actions, loads its scene, restores
 * its popups and takes it all down again in a set order. A start ends in `FeatureInitializeFinish`
 * or `FeatureInitializeFailed`, and either way the claim on the scrim is let go. Two flags steer
 * what comes in between and late: `_featureInitialized` admits ticks and new contexts, while
 * `_isShutdown`, once set, stays set and turns a late end of the start into nothing.
 */
#include "framework/features/feature_controller.h"

#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/scene/scene.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dialogs/generic_error.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/features/feature_scene.h"
#include "framework/popups/popup_controller_registry.h"
#include "framework/states/game_state_actions.h"
#include "framework/states/game_state_machine.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "framework/states/game_state_roles.h"
#include "framework/views/view.h"

namespace Tessark {
namespace {

// The first match in the order of the roots wins. Null when there is none, which `TakeScene`
// reports as a failed load.
Ref<AFeatureScene> FindFeatureScene(const std::vector<Ref<SceneObject>>& roots, Type sceneType) {
    for (const Ref<SceneObject>& root : roots) {
        for (const Ref<AFeatureScene>& scene : root->GetComponents<AFeatureScene>()) {
            if (scene->As(sceneType) != nullptr) {
                return scene;
            }
        }
    }
    return nullptr;
}

}  // namespace

void AFeatureController::Initialize(const Ref<GameStateTransitionContext>&) {
    // First, so that the feature sees a closing popup before the registry shuts it down.
    _dispatchSystem->Register(this);
    _popupControllerRegistry->Initialize();
}

void AFeatureController::Initialize(const Ref<GameStateTransitionContext>& context, Action completed) {
    AFeatureController::Initialize(context);
    completed();
}

void AFeatureController::Shutdown() {
    _featureInitialized = false;
    // Set before anything is torn down, so that a callback arriving meanwhile, such as the end of
    // a popup restore, finds the feature over.
    _isShutdown = true;
    _startScrim.Release();
    _dispatchSystem->Dispatch(DHudHideAction{});
    _popupControllerRegistry->Shutdown();
    for (const Ref<UI::AView>& view : _views) {
        _viewController->Release(view);
    }
    // Has to precede `UnloadScene`, which clears `_engineScene`; without it the check returns at
    // once.
    ValidateNoDanglingSceneObjectsUnderSceneRoot();
    UnloadScene();
    // Comes last, so that the feature stays registered while its popups, views and scene close.
    _dispatchSystem->Unregister(this);
}

void AFeatureController::TickUpdate() {
    if (_featureInitialized) {
        _popupControllerRegistry->TickUpdate();
    }
}

Ref<GameStateTransitionContext> AFeatureController::GetCurrentContext() {
    const Ref<GameStateTransitionContext> context = CreateContext();
    // An override of `CreateContext` may return null, and then no popups are recorded.
    if (context) {
        context->PopupHistory = _popupControllerRegistry->CreateHistoryFromActivePopups();
    }
    return context;
}

bool AFeatureController::HandleNewContext(const Ref<GameStateTransitionContext>& context) {
    // The way to a screen that takes the context in place took no cover.
    return _featureInitialized && !_isShutdown && InternalHandleNewContext(context);
}

void AFeatureController::HandleBackButton(const Ref<UI::AView>&) {
    _stateHistoryTracker->NavigateBack();
}

Ref<GameStateTransitionContext> AFeatureController::CreateContext() {
    return New<GameStateTransitionContext>();
}

void AFeatureController::RestorePopupHistory(const Ref<GameStateTransitionContext>& context,
                                             Action completed) {
    // Needs a context that holds a history; `FeatureInitializeFinish` calls this only when there
    // is one.
    _popupControllerRegistry->Restore(context->PopupHistory.value(), std::move(completed), false);
}

void AFeatureController::FeatureInitializeFinish(const Ref<GameStateTransitionContext>& context) {
    if (_isShutdown) {
        return;
    }
    // With popups to restore, the scrim's claim stays until the restore reports back; otherwise
    // the start ends right here.
    if (context && context->PopupHistory) {
        RestorePopupHistory(context, {Weak{this}, &AFeatureController::EndTheStart});
    } else {
        EndTheStart();
    }
    // `EndTheStart` dispatches an action, and a handler may shut the feature down in response, so
    // a plain `true` could revive a feature that is over. The flag is set even if the restore is
    // still running, so popups tick from then on.
    _featureInitialized = !_isShutdown;
}

void AFeatureController::EndTheStart() {
    _startScrim.Release();
    if (!_isShutdown) {
        _dispatchSystem->Dispatch(DGameStateStartedAction{});
    }
}

void AFeatureController::FeatureInitializeFailed(std::string_view debugMessage) {
    if (_isShutdown) {
        return;
    }
    _featureInitialized = false;
    _startScrim.Release();
    if (!debugMessage.empty()) {
        LogError(debugMessage);
    }
    EnterState(Scope().Resolve<GameStateRoles>()->Home);
}

void AFeatureController::EnterState(Type state, const Ref<GameStateTransitionContext>& context) {
    _gameStateMachine->EnterState(state, context, DShowScrimAction::ForStateChange());
}

void AFeatureController::HideAllScrims() {
    _startScrim.Release();
}

void AFeatureController::HandleDispatchAction(UI::DViewAction action) {
    // The action reaches every registered handler, so a view that is not among this feature's own
    // is left to others.
    if (action.ActionType == UI::DViewAction::Type::Back && Lists::Contains(_views, action.View)) {
        HandleBackButton(action.View);
    }
}

Ref<UI::AView> AFeatureController::FindView(Type viewType) const {
    return Lists::FindOrDefault(_views,
                                [&](const Ref<UI::AView>& view) { return view && view->As(viewType); });
}

void AFeatureController::StartFailed() {
    if (_featureInitialized) {
        // A started feature holds no claim of its own; a scrim over a later load is its raiser's to let go.
        return;
    }
    if (_gameStateMachine->CanFallBackHome()) {
        FeatureInitializeFailed();
    } else {
        _dispatchSystem->Dispatch(DFatalAction{DFatalAction::ReasonType::AssetBundleFail});
    }
}

void AFeatureController::LoadScene(std::string_view sceneAsset, Type sceneType, Action loaded, Action failed,
                                   bool startActive) {
    // The former scene goes before the new one is requested, so `_scene` is null until the load
    // ends.
    UnloadScene();
    // The name is copied into a string, because the view passed in may no longer be valid when the
    // load reports back.
    const auto finish = [this, asset = std::string(sceneAsset), sceneType, loaded, failed,
                         startActive](const Ref<AssetHandle>& handle) {
        // Stays false when the scene is absent, has no component of the wanted type, or throws
        // while being set up. When only `loaded` throws, it is true while `isStarted` is false,
        // and the message about loading below is left out.
        bool isTaken = false;
        // A feature that throws as its scene comes has failed as one whose scene cannot load: else it would
        // wait under the scrim of its entry for good.
        const bool isStarted = Guarded(
            [&] {
                isTaken =
                    handle && handle->GetScene() && TakeScene(handle->GetScene(), sceneType, startActive);
                if (isTaken) {
                    loaded();
                }
            },
            asset);
        if (isTaken && isStarted) {
            return;
        }
        // A caller's own `failed` replaces both the log entry and the dialog.
        if (failed) {
            failed();
        } else if (!_isShutdown) {
            // Else the feature would wait for its scene for ever, under the scrim of its entry.
            if (!isTaken) {
                LogError("The scene [{0}] could not be loaded", asset);
            }
            ShowGenericError(Scope(), {this, [this] {
                                           // Checked again, because the player may answer after
                                           // the feature has been shut down, and going back then
                                           // would leave a different screen.
                                           if (!_isShutdown) {
                                               _stateHistoryTracker->NavigateBack();
                                           }
                                       }});
        }
    };
    _sceneAssetRegistry->GetAsset(sceneAsset, false, {Weak{this}, finish});
}

bool AFeatureController::TakeScene(const Ref<Scene>& scene, Type sceneType, bool startActive) {
    // What the feature makes from here on lies in its scene, and goes with it.
    Scene::SetActive(scene);
    // Kept before the search for the component, so that even a scene without a match is known to
    // the check for extra roots at shutdown.
    _engineScene = scene;
    _sceneRootObjects = scene->Roots();
    _scene = FindFeatureScene(_sceneRootObjects, sceneType);
    if (!_scene) {
        return false;
    }
    // Injection comes before `Initialize`, so that the scene's objects have their dependencies
    // when it runs.
    _scene->GetSceneObject()->InjectFrom(Scope());
    _scene->Initialize();
    if (startActive) {
        _scene->Show(true);
    }
    return true;
}

void AFeatureController::UnloadScene() {
    if (_scene) {
        // The scene shuts down while its objects are still loaded; the references are then dropped
        // before the registry unloads the asset.
        _scene->Shutdown();
    }
    _scene = nullptr;
    _engineScene = nullptr;
    _sceneAssetRegistry->Unload();
}

void AFeatureController::ValidateNoDanglingSceneObjectsUnderSceneRoot() {
    // Emptied even when no scene is loaded, so no old roots are left for a later comparison.
    const std::vector<Ref<SceneObject>> ownRoots = std::exchange(_sceneRootObjects, {});
    if (!_engineScene) {
        return;
    }
    // Compares today's roots with those present at loading: if A and B came with the scene and A,
    // B and C stand there now, C is reported. The extras are logged, not destroyed here.
    const auto extras = Lists::Filter(_engineScene->Roots(), [&](const Ref<SceneObject>& root) {
        return !Lists::Contains(ownRoots, root);
    });
    if (!extras.empty()) {
        LogError("Unloading Scene [{0}] with extra game objects [{1}]", _engineScene->Name(),
                 Strings::Join(Lists::Transform(extras, &SceneObject::Name), "|"));
    }
}

}  // namespace Tessark

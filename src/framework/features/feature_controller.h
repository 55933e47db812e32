#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/features/hud_actions.h"
#include "framework/jobs/job.h"
#include "framework/logging/log.h"
#include "framework/states/transition_context.h"
#include "framework/views/view_actions.h"
#include "framework/views/view_controller.h"

namespace Engine {
class Scene;
class SceneObject;
}  // namespace Engine

namespace Tessark {

class AFeatureScene;
class GameStateMachine;
class GameStateMachineNavigationTracker;
class PopupControllerRegistry;
class SingleAssetRegistry;

/// Does a game state's work, and owns its views, its scene and its popups until the state is left.
/// `Initialize` calls the base, loads what the feature needs, and ends in `FeatureInitializeFinish` or
/// `FeatureInitializeFailed`. A feature whose view cannot be loaded fails by itself.
class AFeatureController : public Object,
                           public Handles<UI::DViewAction>,
                           public Loggable<LogCategory::Feature> {
public:
    /// Registers for every action that the class handles. A state calls one of the two forms, and neither
    /// calls the other's override.
    virtual void Initialize(const Ref<GameStateTransitionContext>& context);
    virtual void Initialize(const Ref<GameStateTransitionContext>& context, Action completed);

    /// Hides the top bar, ends the popups, the views and the scene, and unregisters.
    virtual void Shutdown();
    virtual void TickUpdate();

    /// Describes the screen and its open popups, for the back history.
    Ref<GameStateTransitionContext> GetCurrentContext();

    /// True when the feature took the context in place.
    bool HandleNewContext(const Ref<GameStateTransitionContext>& context);

    bool IsShutdown() const { return _isShutdown; }

    /// Takes over a claim on the loading scrim, such as the one that a state whose tabs swap controllers
    /// takes before it makes this one: the feature lets go of it once its start has ended or failed, or when
    /// it is shut down.
    void HoldUntilStarted(ScrimHold scrim) { _startScrim = std::move(scrim); }

    /// Ends a start that cannot go on, as a view that could not load or an `Initialize` that threw: the
    /// feature goes home, or, where it is home, the app reports a fatal error. A started feature is left as
    /// it is.
    void StartFailed();

protected:
    /// Navigates back.
    virtual void HandleBackButton(const Ref<UI::AView>& view);
    virtual Ref<GameStateTransitionContext> CreateContext();
    virtual bool InternalHandleNewContext([[maybe_unused]] const Ref<GameStateTransitionContext>& context) {
        return false;
    }
    virtual void RestorePopupHistory(const Ref<GameStateTransitionContext>& context, Action completed);

    /// Reopens the context's popups, then lets go of the claim of its start and says that it has started.
    /// Both do nothing once the feature has been shut down.
    void FeatureInitializeFinish(const Ref<GameStateTransitionContext>& context);
    /// Logs the message and goes home.
    void FeatureInitializeFailed(std::string_view debugMessage = {});

    template <class T>
    void LoadAndRegisterView(Callback<void(Ref<T>)> viewLoaded, bool startActive = true) {
        const auto keepView = [this, viewLoaded](const Ref<T>& view) {
            _views.push_back(view);
            viewLoaded(view);
        };
        _viewController->Load<T>({this, keepView}, {this, &AFeatureController::IsShutdown}, startActive,
                                 &Scope(), {this, &AFeatureController::StartFailed});
    }

    /// Loads and registers a view of class `T` through its feature, and reports once the view has come, so
    /// that a feature can load several in a job executor. It holds its feature weakly, as the feature's own
    /// executor holds it: a job whose feature has gone does nothing and never reports.
    template <class T>
    class LoadViewJob final : public Object, public IJob {
    public:
        LoadViewJob(AFeatureController* controller, bool startActive)
            : _controller(controller), _startActive(startActive) {}

        void Execute(Action executed) override {
            if (const Ref<AFeatureController> controller = _controller.Lock()) {
                controller->LoadAndRegisterView<T>(std::move(executed), _startActive);
            }
        }

    private:
        Weak<AFeatureController> _controller;
        bool _startActive;
    };

    /// The same as a job; `GetView` gives the view afterwards.
    template <class T>
    Ref<IJob> CreateLoadViewJob(bool startActive = true) {
        return New<LoadViewJob<T>>(this, startActive);
    }

    /// The feature's first loaded view of that class, or null.
    template <class T>
    Ref<T> GetView() const {
        return Cast<T>(FindView(TypeOf<T>()));
    }

    /// Loads a scene with a `T` on one of its roots, in place of the feature's former scene.
    template <class T>
    void LoadAndRegisterScene(std::string_view sceneAsset, Callback<void(Ref<T>)> sceneLoaded,
                              Action sceneLoadFailed, bool startActive = true) {
        LoadScene(sceneAsset, TypeOf<T>(), {this, [this, sceneLoaded] { sceneLoaded(Cast<T>(_scene)); }},
                  sceneLoadFailed, startActive);
    }

    template <class T>
    void LoadAndRegisterScene(std::string_view sceneAsset, Callback<void(Ref<T>, Ref<Scene>)> sceneLoaded) {
        const auto passScene = [this, sceneLoaded](const Ref<T>& scene) { sceneLoaded(scene, _engineScene); };
        LoadAndRegisterScene<T>(sceneAsset, {this, passScene}, nullptr);
    }

    /// Shows the top bar as configured, or with the configuration's defaults.
    template <std::derived_from<IHudConfig> T>
    void ShowHud(const T& config) {
        _dispatchSystem->Dispatch(DHudShowAction{config});
    }

    template <std::derived_from<IHudConfig> T>
    void ShowHud() {
        T config;
        config.SetToDefaultValues();
        ShowHud(config);
    }

    /// Leaves for another state behind the scrim. `TState` may be forward-declared.
    template <class TState>
    void EnterState(const Ref<GameStateTransitionContext>& context = nullptr) {
        EnterState(TypeOf<TState>(), context);
    }
    void EnterState(Type state, const Ref<GameStateTransitionContext>& context = nullptr);

    /// Lets go of the claim of its start, as a start that stops to ask the player does. Every other claim on
    /// the scrim is its holder's to let go.
    void HideAllScrims();

    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<UI::ViewController> _viewController{this};
    Inject<GameStateMachineNavigationTracker> _stateHistoryTracker{this};
    Inject<PopupControllerRegistry> _popupControllerRegistry{this};

    /// In the order of loading.
    std::vector<Ref<UI::AView>> _views;
    Ref<AFeatureScene> _scene;
    Ref<Scene> _engineScene;
    bool _featureInitialized = false;

private:
    /// Whoever made the feature waits under it until its start has ended.
    ScrimHold _startScrim;

    void HandleDispatchAction(UI::DViewAction action) override;

    Ref<UI::AView> FindView(Type viewType) const;
    void EndTheStart();

    void LoadScene(std::string_view sceneAsset, Type sceneType, Action loaded, Action failed,
                   bool startActive);
    bool TakeScene(const Ref<Scene>& scene, Type sceneType, bool startActive);
    void UnloadScene();
    void ValidateNoDanglingSceneObjectsUnderSceneRoot();

    Inject<SingleAssetRegistry> _sceneAssetRegistry{this};
    /// The scene's roots as it loaded.
    std::vector<Ref<SceneObject>> _sceneRootObjects;
    bool _isShutdown = false;
};

}  // namespace Tessark

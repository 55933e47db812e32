#pragma once

#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "framework/popups/popup_actions.h"
#include "framework/views/view_actions.h"
#include "framework/views/view_controller.h"

namespace Tessark {

class GameStateMachine;

/// A modal screen over the current feature, opened by a `DPopupRequestAction`; its source needs a
/// `REGISTER_TYPE`. `Initialize` calls the base, loads the view, sets it up and then calls `completed`. A
/// popup that cannot work with its context calls `Close` and then `completed`; one whose view cannot be
/// loaded does so by itself.
class APopupController : public Object,
                         public Handles<UI::DViewAction, UI::DPopupViewAction>,
                         public Loggable<LogCategory::Popup> {
public:
    /// Registers for every action that the class handles. It does not call `completed`.
    virtual void Initialize(const Ref<ITransitionContext>& context, Action completed);
    /// Unregisters, and releases the view.
    virtual void Shutdown();
    virtual void TickUpdate() {}

    /// Whether, and with what, the popup opens again when the player comes back to its feature.
    virtual bool ShouldBeRestoredFromHistory() const { return true; }
    virtual Ref<ITransitionContext> GetCurrentContext() { return nullptr; }

    void Close();
    bool IsShutdown() const { return _isShutdown; }

protected:
    /// Closes as the view's close buttons do: through the view's `ClosePopupView`, so that what a view does
    /// on its close (clearing what it showed, telling its opener) happens for the back key too.
    virtual void HandleBackButton(const Ref<UI::AView>& view);

    /// Runs at the start of `Close`; not when the popup ends with its feature.
    virtual void ControllerClosing() {}

    template <class T>
    void LoadView(Callback<void(Ref<T>)> viewLoaded, bool startActive = true) {
        const auto keepView = [this, viewLoaded](const Ref<T>& view) {
            _view = view;
            viewLoaded(view);
        };
        _viewController->Load<T>({this, keepView}, {this, &APopupController::IsShutdown}, startActive,
                                 nullptr, {this, &APopupController::ViewLoadFailed});
    }

    /// The loaded view; null before that and after the shutdown.
    template <class T>
    Ref<T> GetView() const {
        return Cast<T>(_view);
    }

    /// Leaves for another state behind the scrim. `TState` may be forward-declared.
    template <class TState>
    void EnterState(const Ref<GameStateTransitionContext>& context = nullptr) {
        EnterState(TypeOf<TState>(), context);
    }
    void EnterState(Type state, const Ref<GameStateTransitionContext>& context = nullptr);

    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<UI::ViewController> _viewController{this};
    Ref<UI::APopupView> _view;

private:
    void HandleDispatchAction(UI::DViewAction action) final;
    void HandleDispatchAction(UI::DPopupViewAction action) final;
    void ViewLoadFailed();

    bool _isShutdown = false;
    Action _completed;
};

}  // namespace Tessark

#pragma once

#include "engine/ui/input.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/views/view_controller.h"

namespace Taviolo {

/// Keeps an `APressedPopupView` of class `T`, and hides it once nothing is held any more. A subclass handles
/// the action that fills and shows `_view`. Every owner gets its own, and initializes, ticks and shuts it
/// down.
template <class T>
class APressedPopupController : public Object {
public:
    /// Registers for every action that the subclass handles. It also completes when the view cannot be had.
    virtual void Initialize(Action completed) {
        _isShutdown = false;
        const auto keepView = [this, completed](const Ref<T>& view) {
            _view = view;
            completed();
        };
        _viewController->Load<T>({this, keepView}, {this, &APressedPopupController::IsShutdown}, false,
                                 nullptr, completed);
        _dispatchSystem->Register(this);
    }

    virtual void Shutdown() {
        _isShutdown = true;
        _dispatchSystem->Unregister(this);
        _viewController->Release(std::exchange(_view, nullptr));
    }

    void TickUpdate() {
        if (_view && _view->IsShowing() && Input::TouchCount() == 0 && !Input::IsAnyKeyHeld()) {
            _view->Show(false);
        }
    }

    bool IsShutdown() const { return _isShutdown; }

protected:
    Inject<DispatchSystem> _dispatchSystem{this};
    /// Null until it has loaded.
    Ref<T> _view;

private:
    Inject<ViewController> _viewController{this};
    bool _isShutdown = false;
};

}  // namespace Taviolo

#pragma once

#include "framework/dispatch/dispatch_system.h"
#include "framework/tabs/tab_view.h"
#include "framework/views/view_controller.h"

namespace Tessark::UI {

/// Loads a game state's tab view `T`, and turns the player's picks into `DTabViewIndexSelectedAction`. The
/// initial selection is not reported: the state loads that tab itself.
template <class T>
class TabViewController : public Object, public Handles<DUiTabGroupAction> {
public:
    void Initialize(int initialSelectedTab, Action finished = nullptr) {
        const auto setUp = [this, initialSelectedTab, finished](const Ref<T>& view) {
            _view = view;
            InitializeView(initialSelectedTab);
            _dispatchSystem->Register(this);
            finished();
        };
        _viewController->Load<T>({this, setUp}, {this, &TabViewController::IsShutdown});
    }

    void Shutdown() {
        _isShutdown = true;
        _viewController->Release(std::exchange(_view, nullptr));
        _dispatchSystem->Unregister(this);
    }

    void RevertToPreviousSelectedIndex() {
        if (_view) {
            _view->GetTabGroup()->RevertToPreviousSelectedIndex();
        }
    }

    bool IsShutdown() const { return _isShutdown; }

    /// Null until it has loaded.
    const Ref<T>& View() const { return _view; }

protected:
    virtual void InitializeView(int initialSelectedTab) { _view->InitializeTabs(initialSelectedTab); }

    Inject<DispatchSystem> _dispatchSystem{this};
    Ref<T> _view;

private:
    void HandleDispatchAction(DUiTabGroupAction action) final {
        if (_view && action.TabGroup == _view->GetTabGroup()) {
            _dispatchSystem->Dispatch(DTabViewIndexSelectedAction{action.Index});
        }
    }

    Inject<ViewController> _viewController{this};
    bool _isShutdown = false;
};

}  // namespace Tessark::UI

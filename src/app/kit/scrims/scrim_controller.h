#pragma once

#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"

namespace Tessark::UI {
class ViewController;
}

namespace Taviolo {

class BackdropScrimView;
class LoadingScrimView;

/// Covers the screen while the player waits. It does not count requests: the last show or hide wins.
class ScrimController final : public Object, public Handles<DShowScrimAction, DHideScrimsAction> {
public:
    /// Actions are heard only after `finished`, which also runs when a template cannot be had.
    void Initialize(Action finished);
    void Shutdown();
    bool IsShutdown() const { return _isShutdown; }

private:
    void HandleDispatchAction(DShowScrimAction action) override;
    void HandleDispatchAction(DHideScrimsAction action) override;

    template <class TView>
    void LoadScrim(Ref<TView>& scrim, Action finished);

    Inject<ViewController> _viewController{this};
    Inject<DispatchSystem> _dispatchSystem{this};

    Ref<LoadingScrimView> _loadingScrimView;
    Ref<BackdropScrimView> _backdropScrimView;
    bool _isShutdown = false;
};

}  // namespace Taviolo

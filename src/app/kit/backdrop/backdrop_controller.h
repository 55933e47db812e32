#pragma once

#include "framework/tessark.h"

namespace Tessark::UI {
class ViewController;
}

namespace Taviolo {

class BackdropView;

/// Keeps the animated picture behind every screen that brings no scene of its own.
class BackdropController final : public Object {
public:
    void Initialize(Action finished);
    void Shutdown();
    void TickUpdate();
    void Show(bool show);

private:
    bool IsShutdown() const { return _isShutdown; }

    Inject<ViewController> _viewController{this};

    Ref<BackdropView> _view;
    bool _isShutdown = false;
};

}  // namespace Taviolo

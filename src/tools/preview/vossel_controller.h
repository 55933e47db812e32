#pragma once

#include "framework/views/view_controller.h"

namespace Engine {
class SceneObject;
}

namespace Tessark::UI {
class AView;
}

namespace Tessark::Vossel {

/// A controller of the preview tool: one browser, or the main controller that holds them. It may hold one
/// view, which goes with its shutdown.
class AVosselController : public Object {
public:
    /// `previewContainer` is the object that previews stand under.
    virtual void Initialize(Action finished, const Ref<SceneObject>& previewContainer) = 0;
    virtual void Shutdown();
    virtual void TickUpdate() {}

    bool IsShutdown() const { return _isShutdown; }

protected:
    /// A view that arrives after the shutdown is released at once, and `finished` is never called.
    template <class T>
    void LoadView(Callback<void(Ref<T>)> finished, bool startActive) {
        _viewController->Load<T>({this,
                                  [this, finished](const Ref<T>& view) {
                                      _view = view;
                                      if (finished) {
                                          finished(view);
                                      }
                                  }},
                                 {this, &AVosselController::IsShutdown}, startActive);
    }

    Inject<UI::ViewController> _viewController{this};
    Ref<UI::AView> _view;

private:
    bool _isShutdown = false;
};

}  // namespace Tessark::Vossel

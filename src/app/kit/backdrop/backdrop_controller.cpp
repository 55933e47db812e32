/*
 * Holds the one backdrop view from its loading to its release, and passes ticks and visibility on
 * to it.
 */
#include "app/kit/backdrop/backdrop_controller.h"

#include "app/kit/backdrop/backdrop_view.h"
#include "framework/views/view_controller.h"

namespace Taviolo {

void BackdropController::Initialize(Action finished) {
    const auto keepView = [this, finished](const Ref<BackdropView>& view) {
        _view = view;
        finished();
    };
    _viewController->Load<BackdropView>({this, keepView}, {this, &BackdropController::IsShutdown}, false,
                                        nullptr, finished);
}

void BackdropController::Shutdown() {
    _isShutdown = true;
    _viewController->Release(std::exchange(_view, nullptr));
}

void BackdropController::TickUpdate() {
    if (_view) {
        _view->TickUpdate();
    }
}

// A call before the view has arrived is dropped rather than remembered, so it has no effect once
// the view is there.
void BackdropController::Show(bool show) {
    if (_view) {
        _view->Show(show);
    }
}

}  // namespace Taviolo

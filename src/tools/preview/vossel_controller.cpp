/*
 * Marks the controller shut down and releases its view once, since the field is emptied first.
 */
#include "tools/preview/vossel_controller.h"

#include "framework/views/view.h"

namespace Tessark::Vossel {

void AVosselController::Shutdown() {
    _isShutdown = true;
    if (const Ref<UI::AView> view = std::exchange(_view, nullptr)) {
        _viewController->Release(view);
    }
}

}  // namespace Tessark::Vossel

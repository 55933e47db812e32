/*
 * Ties the main controller's life to this state: created on entry, ticked while present, and shut
 * down on exit.
 */
#include "tools/preview/main_vossel_state.h"

#include "engine/di/container.h"
#include "tools/preview/main_controller.h"

namespace Tessark::Vossel {

void MainVosselState::Entering([[maybe_unused]] const Ref<ITransitionContext>& context) {
    _mainController = _container->Instantiate<MainController>();
    _mainController->Initialize(nullptr, nullptr);
}

void MainVosselState::Exiting() {
    // The member is emptied before Shutdown runs, so a repeated exit or a tick during it finds no
    // controller.
    if (const Ref<MainController> controller = std::exchange(_mainController, nullptr)) {
        controller->Shutdown();
    }
}

void MainVosselState::TickUpdate() {
    if (_mainController) {
        _mainController->TickUpdate();
    }
}

}  // namespace Tessark::Vossel

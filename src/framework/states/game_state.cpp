/*
 * Keeps the feature controller behind a screen and the scrim that covers the way to it. A new
 * controller passes through `KeepController`, which stores it and hands over the scrim, and then
 * `StartController`, which runs its `Initialize` and tells it when that has thrown. Ticks and
 * contexts are passed on to the controller, and leaving the state shuts it down.
 */
#include "framework/states/game_state.h"

#include "framework/dispatch/dispatch_system.h"
#include "framework/features/feature_controller.h"

namespace Tessark {

void AGameState::Exiting() {
    // Set first, so code reached from the controller's shutdown already sees the state as left.
    _hasExited = true;
    ShutdownController();
    _nextControllerScrim.Release();
}

void AGameState::CoverTheNextController(DShowScrimAction look) {
    _nextControllerScrim.Take(Scope().Resolve<DispatchSystem>().Get(), std::move(look));
}

void AGameState::TickUpdate() {
    if (_featureController) {
        _featureController->TickUpdate();
    }
}

Ref<GameStateTransitionContext> AGameState::GetCurrentContext() {
    return _featureController ? _featureController->GetCurrentContext() : nullptr;
}

bool AGameState::HandleNewContext(const Ref<ITransitionContext>& context) {
    // False without a controller, on which the state machine enters the state anew.
    return _featureController &&
           _featureController->HandleNewContext(Cast<GameStateTransitionContext>(context));
}

void AGameState::ShutdownController() {
    if (_featureController) {
        // The member is cleared only afterwards, so `GetCurrentContext` still reaches the
        // controller during its shutdown.
        _featureController->Shutdown();
        _featureController = nullptr;
    }
}

bool AGameState::CreateAndRegisterController(Type controllerType, const Ref<ITransitionContext>& context) {
    const Ref<AFeatureController> controller =
        controllerType.CanCreate() ? Cast<AFeatureController>(Scope().Instantiate(controllerType)) : nullptr;
    // When nothing can be made, the method returns before the scrim is handed over, so the state
    // still holds it.
    if (!controller) {
        return false;
    }
    RegisterController(controller, context);
    return true;
}

void AGameState::RegisterController(const Ref<AFeatureController>& controller,
                                    const Ref<ITransitionContext>& context) {
    KeepController(controller);
    // The lambda captures by reference, so `StartController` has to run it before returning.
    StartController(controller, [&] { controller->Initialize(Cast<GameStateTransitionContext>(context)); });
}

void AGameState::RegisterController(const Ref<AFeatureController>& controller,
                                    const Ref<ITransitionContext>& context, Action completed) {
    KeepController(controller);
    StartController(controller, [&] {
        controller->Initialize(Cast<GameStateTransitionContext>(context), std::move(completed));
    });
}

// A start that throws has failed, as one whose view cannot load: else the scrim that the feature holds until
// its start ends would stay up over the screen for good.
void AGameState::StartController(const Ref<AFeatureController>& controller,
                                 const std::function<void()>& initialize) {
    if (!Guarded(initialize, controller->GetType().FullName())) {
        controller->StartFailed();
    }
}

void AGameState::KeepController(const Ref<AFeatureController>& controller) {
    if (_featureController) {
        LogError("AFeatureController created before existing was shut down");
    }
    _featureController = controller;
    // Taken over before the controller starts: a start that ends at once lets go of it then.
    controller->HoldUntilStarted(std::move(_nextControllerScrim));
}

}  // namespace Tessark

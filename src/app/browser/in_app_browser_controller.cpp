/*
 * Runs the browser screen from entry to exit. Entering the state creates the controller, which
 * loads the view and sends it to the address in the context. The view answers with an action: a
 * finished page completes the feature's start, and an error brings an alert whose callback
 * navigates back. System dialogs hide the page while they are shown.
 */
#include "app/browser/in_app_browser_controller.h"

#include "app/kit/dialogs/dialog_view.h"
#include "app/kit/dialogs/system_dialog_manager.h"
#include "home/model/hud_config.h"

namespace Taviolo {

REGISTER_TYPE(InAppBrowserGameState);
REGISTER_TYPE(InAppBrowserController);

void InAppBrowserGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<InAppBrowserController>(context);
}

void InAppBrowserController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _browserContext = Cast<InAppBrowserGameState::TransitionContext>(context);
    LoadAndRegisterView<InAppBrowserPlaceholderView>(
        {this, [this](const Ref<InAppBrowserPlaceholderView>& view) {
             _browserView = view;
             // A context of another type makes the cast null, and the view then gets an empty
             // address.
             view->Navigate(_browserContext ? _browserContext->Url : std::string());
             ShowHud(DHudConfig::NoCurrencyAndEnergy());
         }});
}

void InAppBrowserController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_browserView) {
        _browserView->TickUpdate();
    }
}

void InAppBrowserController::HandleDispatchAction(DInAppBrowserAction action) {
    if (action.ActionType == DInAppBrowserAction::Type::FinishedLoading) {
        FeatureInitializeFinish(_browserContext);
        return;
    }
    _systemDialogManager->Alert(
        _lm->Localize("IN_APP_BROWSER_ERROR"),
        {this, [this] { _dispatchSystem->Dispatch(DViewAction{DViewAction::Type::Back, _browserView}); }});
}

void InAppBrowserController::HandleDispatchAction(DViewShownAction action) {
    // A dialog can come up before the view has loaded, hence the null test.
    if (_browserView && Is<SystemDialogView>(action.View)) {
        _browserView->ShowWebView(false);
    }
}

void InAppBrowserController::HandleDispatchAction(DViewHiddenAction action) {
    if (_browserView && Is<SystemDialogView>(action.View)) {
        _browserView->ShowWebView(true);
    }
}

}  // namespace Taviolo

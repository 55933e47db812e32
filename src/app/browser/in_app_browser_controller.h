/*
 * Declares the controller between the browser's view and the dispatcher: the view's results and
 * the showing and hiding of other views arrive through the three handlers.
 */
#pragma once

#include "app/browser/in_app_browser_game_state.h"
#include "app/browser/in_app_browser_placeholder_view.h"
#include "framework/features/feature_controller.h"
#include "framework/views/view_actions.h"

namespace Taviolo {

class SystemDialogManager;

/// Loads a page into the placeholder, and reveals the screen once the page is there.
class InAppBrowserController final
    : public AFeatureController,
      public Handles<DInAppBrowserAction, DViewShownAction, DViewHiddenAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void TickUpdate() override;

private:
    void HandleDispatchAction(DInAppBrowserAction action) override;
    void HandleDispatchAction(DViewShownAction action) override;
    void HandleDispatchAction(DViewHiddenAction action) override;

    Inject<SystemDialogManager> _systemDialogManager{this};
    Inject<LocalizationManager> _lm{this};
    // Stays null until the load callback runs; ticks and dialog actions before that leave the page
    // alone.
    Ref<InAppBrowserPlaceholderView> _browserView;
    // Null when the state is entered without a browser context.
    Ref<InAppBrowserGameState::TransitionContext> _browserContext;
};

}  // namespace Taviolo

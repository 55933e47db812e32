/*
 * Runs the promotion popup from its context to its closing. The context brings the unit's stats
 * before and after; once the view has loaded, it gets both, its optional sequence starts and
 * completion is reported. A context of another type closes the popup before any view is asked for.
 */
#include "units/promotion/unit_promotion_celebration_controller.h"

#include "app/kit/sequences/view_sequencer_controller.h"
#include "home/services/hud_controller.h"
#include "units/promotion/unit_promotion_celebration_view.h"

namespace Taviolo {

REGISTER_TYPE(UnitPromotionCelebrationController);

void UnitPromotionCelebrationController::Initialize(const Ref<ITransitionContext>& context,
                                                    Action completed) {
    APopupController::Initialize(context, completed);
    const auto celebration = Cast<Context>(context);
    if (!celebration) {
        LogError("Null context for UnitPromotionCelebrationController");
        Close();
        return;
    }
    const auto loaded = [this, celebration, completed](const Ref<UnitPromotionCelebrationView>& view) {
        _hudController->Show(false);
        _celebrationView = view;
        // The data goes in before the sequence plays and before completion is reported, so neither
        // meets a view without its numbers.
        view->SetData(celebration->OldStats, celebration->NewStats);
        if (const Ref<ViewSequencer> sequencer = view->Sequencer()) {
            _viewSequencerController->Play(sequencer, view);
        }
        completed();
    };
    LoadView<UnitPromotionCelebrationView>({this, loaded});
}

void UnitPromotionCelebrationController::TickUpdate() {
    APopupController::TickUpdate();
    // The sequence player gets its ticks and its shutdown from this popup, so both calls have to
    // be passed on by hand.
    _viewSequencerController->TickUpdate();
}

/// The top bar comes back however the popup ends, also before its view has loaded.
void UnitPromotionCelebrationController::Shutdown() {
    _hudController->Show(true);
    _viewSequencerController->Shutdown();
    APopupController::Shutdown();
}

}  // namespace Taviolo

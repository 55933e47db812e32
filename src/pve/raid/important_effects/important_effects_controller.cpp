/*
 * Loads the popup's view, fills it from the context and answers taps on its icons by showing the
 * tapped entry and marking its icon as chosen.
 */
#include "pve/raid/important_effects/important_effects_controller.h"

#include "pve/raid/important_effects/important_effects_view.h"

namespace Taviolo {

REGISTER_TYPE(ImportantEffectsController);

void ImportantEffectsController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // Stored before the view loads, because both the load callback and later taps read the entries
    // from it.
    _context = Cast<Context>(context);
    const auto show = [this, completed](const Ref<ImportantEffectsView>& view) {
        view->SetData(_context->EffectData);
        completed();
    };
    LoadView<ImportantEffectsView>({this, show});
}

void ImportantEffectsController::HandleDispatchAction(DImportantEffectsViewAction action) {
    const Ref<ImportantEffectsView> view = GetView<ImportantEffectsView>();
    view->ShowDetails(At(_context->EffectData, action.Index));
    view->Choose(action.Index);
}

}  // namespace Taviolo

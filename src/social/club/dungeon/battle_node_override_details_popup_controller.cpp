/*
 * Loads the popup's view and, once it is there, fills it from the context's localization keys and
 * image id.
 */
#include "social/club/dungeon/battle_node_override_details_popup_controller.h"

#include "social/club/dungeon/battle_node_override_details_popup_view.h"

namespace Taviolo {

REGISTER_TYPE(BattleNodeOverrideDetailsPopupController);

void BattleNodeOverrideDetailsPopupController::Initialize(const Ref<ITransitionContext>& context,
                                                          Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    LoadView<BattleNodeOverrideDetailsPopupView>(
        {this, [this, completed](const Ref<BattleNodeOverrideDetailsPopupView>& view) {
             // Nothing can be shown without a context, so the popup closes itself. `completed`
             // runs on both paths, so whoever started the transition is not kept waiting.
             if (_context) {
                 view->SetData(_context->TitleKey, _context->DescriptionKey, _context->Image);
             } else {
                 LogError("missing context for popup, closing");
                 Close();
             }
             completed();
         }});
}

}  // namespace Taviolo

/*
 * Shows one reward chest: Initialize takes the chest from its context, loads the view and fills it
 * before reporting completion, while a context that is null, of another type or without a chest is
 * logged, closes the popup and still completes.
 */
#include "social/club_war/rewards/club_war_reward_chest_popup_controller.h"

#include "social/club_war/rewards/club_war_reward_chest_popup_view.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarRewardChestPopupController);

void ClubWarRewardChestPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    if (!_context || !_context->Chest) {
        LogError("context was null");
        Close();
        completed();
        return;
    }
    LoadView<ClubWarRewardChestPopupView>(
        {this, [this, completed](const Ref<ClubWarRewardChestPopupView>& view) {
             view->SetData(_context->Chest);
             completed();
         }});
}

}  // namespace Taviolo

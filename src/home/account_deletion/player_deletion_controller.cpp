/*
 * Loads the confirmation popup's view and reports the transition complete once that view has
 * arrived, so the caller waits for the load.
 */
#include "home/account_deletion/player_deletion_controller.h"

#include "home/account_deletion/player_deletion_view.h"

namespace Taviolo {

REGISTER_TYPE(PlayerDeletionController);

void PlayerDeletionController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    LoadView<PlayerDeletionView>({this, [completed](const Ref<PlayerDeletionView>&) { completed(); }});
}

}  // namespace Taviolo

/*
 * Opens the level-up popup from the pending level-up cached in the player domain controller, not
 * from its context. Once the view has loaded it stops the HUD fly-ups, fills the view and clears
 * the list of recently unlocked features.
 */
#include "player/level_up/player_level_up_controller.h"

#include "app/services/feature_lock_controller.h"
#include "home/model/hud_actions.h"
#include "player/level_up/player_level_up_view.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

using Listener = FeatureLockController::RecentlyUnlockedListener;

REGISTER_TYPE(PlayerLevelUpController);

void PlayerLevelUpController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    const auto levelUp = _playerDomainController->PendingPlayerLevelUp();
    // With nothing pending there is nothing to show, so completion is reported and the popup
    // closes without loading a view.
    if (!levelUp) {
        LogError("PlayerLevelUp was triggered but there was no cached PlayerLevelUpData");
        if (completed) {
            completed();
        }
        Close();
        return;
    }
    LoadView<PlayerLevelUpView>(
        {this, [this, levelUp, completed](Ref<PlayerLevelUpView> view) {
             _dispatchSystem->Dispatch(DHudFlyupStopAction{});
             view->SetData(*levelUp,
                           _featureLockController->GetRecentlyUnlockedFeatures(Listener::PlayerLevelUp));
             // Cleared only after SetData has turned the features into lines; earlier, the popup
             // would have none to list.
             _featureLockController->ClearRecentlyUnlockedFeatures(Listener::PlayerLevelUp);
             completed();
         }});
}

}  // namespace Taviolo

/*
 * Picks the controller for the profile being entered: the remote one for somebody else's id, the
 * local one otherwise.
 */
#include "home/profile/player_profile_game_state.h"

#include "home/model/player_row_actions.h"
#include "home/profile/local_player_profile_controller.h"
#include "home/profile/remote_player_profile_controller.h"
#include "home/widgets/player_list_item.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(PlayerProfileGameState);

// A click without an item, or on a row without data, gives an empty id.
PlayerProfileGameState::RemotePlayerTransitionContext::RemotePlayerTransitionContext(
    const DPlayerListItemClickedAction& clicked)
    : PlayerId(clicked.Item && clicked.Item->Data() ? clicked.Item->Data()->Id() : std::string{}),
      IsClubMate(false) {}

void PlayerProfileGameState::Entering(const Ref<ITransitionContext>& context) {
    const auto remote = Cast<RemotePlayerTransitionContext>(context);
    const auto& player = _playerDc->Player();
    // Without a local record there is no id to compare with, so a remote context opens the remote
    // profile.
    if (remote && (!player || remote->PlayerId != player->id())) {
        CreateAndRegisterController<RemotePlayerProfileController>(context);
        return;
    }
    CreateAndRegisterController<LocalPlayerProfileController>(nullptr);
}

}  // namespace Taviolo

#include "player/model/player_extensions.h"
#include "sandbox/core/handlers.h"
#include "sandbox/social/chat.h"

namespace Taviolo::Sandbox {
namespace {

/// A name, an avatar or a frame that is left out stays as it is.
void UpdatePlayerProfile(World& world, const UpdatePlayerProfileRequest& request,
                         UpdatePlayerProfileResponse&) {
    Player& player = world.Player();
    if (!request.new_username().empty()) {
        CallOutUnless(PlayerExtensions::IsUsernameValid(request.new_username()), BadRequest,
                      "the name breaks the rules for names");
        player.set_username(request.new_username());
        WelcomeByChosenName(world);
    }
    if (request.new_avatar_id() != 0) {
        player.set_avatar_id(request.new_avatar_id());
    }
    if (request.new_frame_id() != 0) {
        player.set_profile_frame_id(request.new_frame_id());
    }
    player.set_show_vip_profile_bg(request.show_vip_bg());
}
SANDBOX_CHANGE("update_player_profile", UpdatePlayerProfile);

}  // namespace
}  // namespace Taviolo::Sandbox

#include <algorithm>

#include "engine/core/strings.h"
#include "player/model/player_extensions.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/social/chat.h"

namespace Taviolo::Sandbox {
namespace {

/// The frame that every new player starts with, to wear or not.
constexpr uint64_t COPPER_FRAME = 21301;

void GiveFirstFrame(World& world) {
    Grant(world, nullptr, COPPER_FRAME);
}
SANDBOX_ON(NewPlayer, GiveFirstFrame);

/// The player may keep what they wear, or put on what they hold.
bool MayWear(World& world, uint64_t itemId, uint64_t worn) {
    return itemId == worn || CountOf(world, itemId) > 0;
}

/// The request names the whole profile to hold. A name that is left out stays as it is; an avatar of 0 is
/// none chosen yet, and a frame of 0 is no frame, which takes the one worn off.
void UpdatePlayerProfile(World& world, const UpdatePlayerProfileRequest& request,
                         UpdatePlayerProfileResponse&) {
    Player& player = world.Player();
    if (request.new_avatar_id() != 0) {
        CallOutUnless(MayWear(world, request.new_avatar_id(), player.avatar_id()), BadRequest,
                      "an avatar the player does not hold");
    }
    if (request.new_frame_id() != 0) {
        CallOutUnless(MayWear(world, request.new_frame_id(), player.profile_frame_id()), BadRequest,
                      "a frame the player does not hold");
    }
    if (!request.new_username().empty()) {
        const std::u32string letters = Strings::ToCodePoints(request.new_username());
        CallOutUnless(PlayerExtensions::IsUsernameValid(request.new_username()) &&
                          std::ranges::all_of(letters, &PlayerExtensions::IsAllowedInUsername),
                      BadRequest, "the name breaks the rules for names");
        player.set_username(request.new_username());
        WelcomeByChosenName(world);
    }
    if (request.new_avatar_id() != 0) {
        player.set_avatar_id(request.new_avatar_id());
    }
    player.set_profile_frame_id(request.new_frame_id());
    player.set_show_vip_profile_bg(request.show_vip_bg());
}
SANDBOX_CHANGE("update_player_profile", UpdatePlayerProfile);

}  // namespace
}  // namespace Taviolo::Sandbox

// The player's own requests for their club's support.

#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

/// The sample player has asked their club for nothing.
void GetPlayerClubSupportStatus(World&, const GetPlayerClubSupportStatusRequest&,
                                GetPlayerClubSupportStatusResponse&) {}
SANDBOX_RPC("get_player_club_support_status", GetPlayerClubSupportStatus);

}  // namespace
}  // namespace Taviolo::Sandbox

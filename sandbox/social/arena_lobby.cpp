// The arena lobby's server side: no event runs in the sandbox, so there are no banners, and the squad screen
// keeps its own scene.

#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

void Lobby(World&, const PvpLobbyRequest&, PvpLobbyResponse&) {}
SANDBOX_READ("pvp_lobby", Lobby);

}  // namespace
}  // namespace Taviolo::Sandbox

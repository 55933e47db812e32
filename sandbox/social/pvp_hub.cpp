// The arena hub's server side: the limited-time arenas that are on, which is the one sample arena.

#include "sandbox/core/handlers.h"
#include "sandbox/events/event_content.h"

namespace Taviolo::Sandbox {
namespace {

void CurrentArenas(World& world, const GetCurrentLimitedTimeArenasRequest&,
                   GetCurrentLimitedTimeArenasResponse& response) {
    *response.add_limited_time_arenas() = CinderArena(world);
}

}  // namespace

SANDBOX_READ("get_current_limited_time_arenas", CurrentArenas);

}  // namespace Taviolo::Sandbox

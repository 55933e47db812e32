#include "engine/core/clock.h"
#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

constexpr int CACHE_LIFETIME_S = 300;
/// The campaign that offers bonus loot.
constexpr uint64_t BONUS_LOOT_CAMPAIGN_ID = 10001;

void AllowCaching(CacheSettings* settings) {
    settings->set_expire_timestamp(Engine::Clock::UtcNow().ToUnixSeconds() + CACHE_LIFETIME_S);
    settings->set_num_to_keep(1);
}

/// A section that is left out of the reply is one with nothing to tell.
void Home(World&, const HomeRequest& request, HomeResponse& response) {
    if (request.has_home_battle_select()) {
        response.mutable_home_battle_select()->add_bonus_loot_game_mode_ids(BONUS_LOOT_CAMPAIGN_ID);
        AllowCaching(response.mutable_home_battle_select_cache_settings());
    }
    if (request.has_home_pvp()) {
        response.mutable_home_pvp()->set_home_pvp_asset("ui_battle_modes/arena");
        AllowCaching(response.mutable_home_pvp_cache_settings());
    }
    if (request.has_home_inbox()) {
        response.mutable_home_inbox()->set_unread_count(0);
    }
}
SANDBOX_RPC("home", Home);

/// Nothing has been bought, so no stamp has been earned.
void StampStatus(World&, const StampStatuRequest&, StampStatusResponse&) {}
SANDBOX_RPC("stamp_status", StampStatus);

}  // namespace
}  // namespace Taviolo::Sandbox

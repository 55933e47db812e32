#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

constexpr int64_t HOUR_S = 3600;
constexpr int64_t WEEK_S = 7 * 24 * HOUR_S;

/// The home carousel's own entries: a week-long festival and an arena week that ends within the hour.
void GetCarouselItems(World& world, const CarouselItemsRequest&, CarouselItemsResponse& response) {
    const auto now = static_cast<int64_t>(world.Now());
    CarouselCustomItem& festival = *response.add_custom_items();
    festival.set_name_key("CAROUSEL_GEM_FESTIVAL");
    festival.set_image_path("ui_battle_modes/campaigns");
    festival.set_deep_link_location(static_cast<int32_t>(Gamedata::DeepLinkLocation::Store));
    festival.set_priority(2);
    festival.set_expiry(static_cast<uint64_t>(now + WEEK_S));

    CarouselCustomItem& arenaWeek = *response.add_custom_items();
    arenaWeek.set_name_key("CAROUSEL_ARENA_WEEK");
    arenaWeek.set_image_path("ui_battle_modes/arena");
    arenaWeek.set_deep_link_location(static_cast<int32_t>(Gamedata::DeepLinkLocation::Pvp));
    arenaWeek.set_priority(1);
    arenaWeek.set_expiry(static_cast<uint64_t>(now + HOUR_S / 2));
}
SANDBOX_RPC("get_carousel_items", GetCarouselItems);

}  // namespace
}  // namespace Taviolo::Sandbox

#include "sandbox/home/carousel.h"

#include "sandbox/core/handlers.h"
#include "sandbox/social/pvp_seasons.h"
#include "sandbox/store/store_catalogue.h"

namespace Taviolo::Sandbox {
namespace {

constexpr int64_t HOUR_S = 3600;
constexpr int64_t WEEK_S = 7 * 24 * HOUR_S;
constexpr const char* OFFERS_PACKS = "home.carousel_offers_packs";
/// When the carousel's own entries began, so that each asks the same end every time.
constexpr const char* CAROUSEL_SINCE = "home.carousel_since";

/// The end of the run of an entry that runs again and again, each run `period` long, from `since` on.
int64_t EndOfRun(int64_t since, int64_t now, int64_t period) {
    return since + period * ((now - since) / period + 1);
}

/// The home carousel's own entries: a festival that runs for a week, beginning again as it ends, counted from
/// the player's first look; the arena week, which opens the ranked arena and counts down to its week's end,
/// when its league pays the weekly reward (shown while a season runs, so not in the break between two); and,
/// once the carousel offers packs, two packs of the store after them, one of them locked.
void GetCarouselItems(World& world, const CarouselItemsRequest&, CarouselItemsResponse& response) {
    const auto now = static_cast<int64_t>(world.Now());
    int64_t& since = world.Number(CAROUSEL_SINCE);
    if (since == 0) {
        const World::Beforehand beforehand(world);
        since = now;
    }
    CarouselCustomItem& festival = *response.add_custom_items();
    festival.set_name_key("CAROUSEL_GEM_FESTIVAL");
    festival.set_image_path("ui_battle_modes/campaigns");
    festival.set_deep_link_location(static_cast<int32_t>(Gamedata::DeepLinkLocation::Store));
    festival.set_priority(2);
    festival.set_expiry(static_cast<uint64_t>(EndOfRun(since, now, WEEK_S)));

    if (IsArenaSeasonRunning(world)) {
        CarouselCustomItem& arenaWeek = *response.add_custom_items();
        arenaWeek.set_name_key("CAROUSEL_ARENA_WEEK");
        arenaWeek.set_image_path("ui_battle_modes/arena");
        arenaWeek.set_deep_link_location(static_cast<int32_t>(Gamedata::DeepLinkLocation::Pvp));
        arenaWeek.set_priority(1);
        arenaWeek.set_expiry(ArenaWeekEnd(world));
    }

    if (world.Number(OFFERS_PACKS) == 0) {
        return;
    }
    const StoreResponse store = StoreOf(world);
    int32_t priority = 0;
    for (const uint64_t pack : {HERO_CHEST_ID, VETERAN_CHEST_ID}) {
        if (FindStoreItem(store, pack) != nullptr) {
            CarouselStoreItem& entry = *response.add_store_items();
            entry.set_store_item_id(pack);
            entry.set_priority(--priority);
        }
    }
}
SANDBOX_READ("get_carousel_items", GetCarouselItems);

}  // namespace

void OfferPacksOnTheCarousel(World& world) {
    world.Number(OFFERS_PACKS) = 1;
}

}  // namespace Taviolo::Sandbox

/*
 * Sorts activity types into the few screens that list them and gives each screen's row its title
 * key. The two steps chain: `DAILY_WATCH_AD_PLAYER_ACTIVITY` gives `DailyActivities`, which gives
 * `ITEM_FIND_DAILY_ACTIVITIES`.
 */
#include "store/model/item_find_activity_places.h"

namespace Taviolo {

ItemFindActivityPlace ItemFindActivityPlaceOf(Serverproto::PlayerActivityType type) {
    switch (type) {
        case Serverproto::DAILY_PLAYER_ACTIVITY:
        case Serverproto::DAILY_COMPLETE_ALL:
        case Serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY:
            return ItemFindActivityPlace::DailyActivities;
        case Serverproto::SEASONAL_PLAYER_ACTIVITY:
        case Serverproto::SEASONAL_FREE_PLAYER_ACTIVITY:
            return ItemFindActivityPlace::PassportSeasonActivities;
        case Serverproto::LIFETIME_PLAYER_ACTIVITY:
            return ItemFindActivityPlace::Achievements;
        // A type not named above, including one added to the protocol later, gets no place until
        // it is given a case.
        default:
            return ItemFindActivityPlace::None;
    }
}

std::string_view ItemFindActivityTitleKey(ItemFindActivityPlace place) {
    switch (place) {
        case ItemFindActivityPlace::DailyActivities:
            return "ITEM_FIND_DAILY_ACTIVITIES";
        case ItemFindActivityPlace::PassportSeasonActivities:
            return "ITEM_FIND_PASSPORT_ACTIVITIES";
        case ItemFindActivityPlace::Achievements:
            return "ITEM_FIND_ACHIEVEMENTS";
        // `None` is listed and there is no default, so a compiler that checks enum switches can
        // point out a new place without a title.
        case ItemFindActivityPlace::None:
            break;
    }
    return {};
}

}  // namespace Taviolo

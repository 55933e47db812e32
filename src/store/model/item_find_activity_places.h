#pragma once

#include <string_view>

#include "proto/serverproto.h"

namespace Taviolo {

/// The screen of activities that the item find leads to for a kind of activity whose rewards hold the item
/// searched for, and the title of its row. A kind that no screen lists, such as the arena's stars of the day
/// or a campaign map's choice of reward, has none: its row would name nothing and lead nowhere.
enum class ItemFindActivityPlace { None, DailyActivities, Achievements, PassportSeasonActivities };

ItemFindActivityPlace ItemFindActivityPlaceOf(Serverproto::PlayerActivityType type);

/// The title key of a row that leads to the place; empty for none.
std::string_view ItemFindActivityTitleKey(ItemFindActivityPlace place);

}  // namespace Taviolo

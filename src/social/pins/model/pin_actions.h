#pragma once

#include <cstdint>

#include "framework/tessark.h"

namespace Taviolo {

class PinPageItemData;

/// The player has looked at a pin, which is then no longer new.
struct DPinViewedAction {
    uint64_t PinId = 0;
    /// False leaves the badges to be counted again later.
    bool ImmediatelyUpdateAllBadges = true;
};

/// A pin of the book was tapped.
struct DPinPageItemAction {
    Ref<PinPageItemData> Data{};
};

/// The book's filter button was tapped.
struct DPinInventoryFilterSortRequestAction {};

/// The filter popup has closed; the book shows what it lets through.
struct DPinInventoryFilterSortCompleteAction {};

/// A button of a pin's details.
struct DPinPageItemDetailsViewAction {
    enum class Type { AchievementLink, SetProfileIcon };

    Type ActionType{};
};

}  // namespace Taviolo

#pragma once

#include <cstdint>

#include "engine/core/vector.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"

namespace Engine {
class RectTransform;
}

namespace Taviolo {

/// A button of the top bar was tapped.
struct DHudViewAction {
    enum class Type { Home, Back, Settings };

    Type ActionType{};
};

/// An item slot was tapped.
struct DHudItemComponentAction {
    uint64_t ItemContentId = 0;
    Gamedata::InventoryItemType ItemType{};
};

/// Switches the top bar's buttons and slots off and on.
struct DHudInputEnabledAction {
    bool InputEnabled = false;
};

/// How many items the top bar shows, after each configuration.
struct DHudItemsCount {
    int ItemsCount = 0;
};

/// Lets a reward fly from a widget to the top bar.
struct DHudFlyupAction {
    uint64_t ItemId = 0;
    int64_t ItemCount = 0;
    Ref<RectTransform> SourceRect{};
};

/// The same from a point, in pixels.
struct DHudFlyupPosAction {
    uint64_t ItemId = 0;
    int64_t ItemCount = 0;
    Vector3 SourceScreenPos{};
};

struct DHudFlyupStopAction {};

}  // namespace Taviolo

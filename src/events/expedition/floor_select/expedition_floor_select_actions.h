#pragma once

#include <cstdint>

namespace Taviolo {

/// A button of the floor select, or the difficulty widget of its scene.
struct DExpeditionFloorSelectViewAction {
    enum class Type : int32_t { SelectDifficulty = 0, ShowInfo = 1, ShowCollection = 2 };

    Type ActionType{};
};

/// A floor, counted from 0, is to be entered.
struct DExpeditionFloorSelectedAction {
    int32_t Floor = 0;
};

/// The enter button was tapped while the floor in view is still closed: the scene turns to an open one.
struct DExpeditionScrollToFloorAction {
    int32_t Floor = 0;
};

/// The floor nearest to the camera; -1 while there is none.
struct DFloorIndexChangedAction {
    int32_t Index = -1;
};

/// The floor is about to be unlocked before the player's eyes: it shows closed until the animation arrives.
struct DExpeditionFloorSelectPrepareForUnlockAction {
    int32_t Floor = 0;
};

/// The unlock animation has reached the floor.
struct DExpeditionFloorSelectSetUnlockedAction {
    int32_t Floor = 0;
    bool Unlocked = false;
};

}  // namespace Taviolo

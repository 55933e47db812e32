#pragma once

namespace Taviolo {

/// Upgrade, or Unlock, was pressed on the ability or spell upgrade screen with nothing in the way.
struct DAbilityUpgradeViewAction {};

/// A level's row was tapped on the upgrade screen.
struct DAbilityUpgradeLevelItemAction {
    int AbilityLevelIndex = 0;
};

/// An arrow of the upgrade screen was tapped.
struct DAbilityUpgradeViewCycleAction {
    enum class Direction { Left = 0, Right = 1 };

    Direction CycleDirection = Direction::Left;
};

/// The player asked where the missing ingredients of a level can be had.
struct DAbilityUpgradeViewFindAction {
    int SelectedAbilityLevelIndex = 0;
};

}  // namespace Taviolo

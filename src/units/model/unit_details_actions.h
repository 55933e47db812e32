#pragma once

#include <cstdint>

#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A button of the unit details screen.
struct DUnitDetailsViewAction {
    enum class Type {
        Unlock,
        Promote,
        Train,
        GearTierUp,
        Stats,
        Find,
        CycleLeft,
        CycleRight,
        ThaumarStone,
        EquipAll,
    };

    Type ActionType{};
};

/// A button of the skins panel, for the skin at `SkinDefIndex` of the unit's definition.
struct DUnitSkinAction {
    enum class Type { Equip, Unequip, Find };

    Type ActionType{};
    int32_t SkinDefIndex = 0;
};

/// The player has looked at the skins of a unit, so they are no longer new.
struct DUnitSkinsViewedAction {
    uint64_t UnitId = 0;
};

/// A gear slot of a unit was tapped.
struct DUnitDetailsGearSlotAction {
    int32_t Index = 0;
};

/// An ability row of a unit was tapped.
struct DUnitDetailsAbilityListItemAction {
    const Gamedata::UnitAbility* Ability = nullptr;
};

/// A unit has gone up a gear tier: its records from before and after.
struct DUnitGearTierUpAction {
    Message<Serverproto::Unit> OldUnit{};
    Message<Serverproto::Unit> NewUnit{};
};

/// The training popup has trained the unit it shows.
struct DUnitTrainSuccessAction {};

/// The training popup asks to train its unit up to `Level`.
struct DUnitTrainingViewAction {
    uint64_t Level = 0;
};

/// A finger came down on a unit's affinity.
struct DShowUnitAffinityPressedPopupAction {};

}  // namespace Taviolo

#pragma once

#include <cstdint>

#include "framework/tessark.h"
#include "gamedata/tables.h"

namespace Taviolo {

/// A hint at what the player could do next with the collection. Its class tells the kind.
struct ACardProgressTracker : Object {};

struct AUnitCardProgressTracker : ACardProgressTracker {
    const Gamedata::Unit* UnitDef = nullptr;
};

struct ASpellCardProgressTracker : ACardProgressTracker {
    const Gamedata::Spell* SpellDef = nullptr;
};

/// How far the promotion material of a card reaches towards its next step.
struct CardTokenProgress {
    int64_t TokensOwned = 0;

    /// How many are still missing.
    int64_t TokensRequired = 0;
    int64_t TokenCost = 0;
};

struct UnitCardPromoteProgressTracker final : AUnitCardProgressTracker, CardTokenProgress {
    bool UnlocksUnit = false;
};

struct UnitCardUpgradeAbilityProgressTracker final : AUnitCardProgressTracker {
    int64_t UpgradesAvailable = 0;

    /// The first that can be upgraded.
    int AbilityId = 0;
};

struct UnitCardEquipGearProgressTracker final : AUnitCardProgressTracker {
    int64_t EquipsAvailable = 0;

    /// The first that can be equipped.
    int GearSlotIndex = 0;
};

struct SpellCardPromoteProgressTracker final : ASpellCardProgressTracker, CardTokenProgress {
    bool UnlocksSpell = false;
};

}  // namespace Taviolo

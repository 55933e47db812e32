#pragma once

#include "engine/core/app_static.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "units/model/card_progress_trackers.h"

namespace Taviolo {

class GamedataDomainController;
class InventoryUtility;
class PlayerDomainController;

/// Chooses the collection hint of the home screen, by weight among the kinds that have a candidate.
class CardProgressTrackerUtility final : public Object {
public:
    /// Called when a battle begins. Until the next call the same candidates give the same kind of hint.
    static void SelectRandomSeed();

    /// Null when there is nothing to suggest.
    Ref<ACardProgressTracker> GetTracker() const;

private:
    using Tracker = const Gamedata::CardProgressTracker*;

    Ref<ACardProgressTracker> BuildTracker(Tracker tracker) const;
    Ref<ACardProgressTracker> GetUnitToUnlockOrPromote(Tracker tracker, bool unlock) const;
    Ref<ACardProgressTracker> GetSpellToUnlockOrPromote(Tracker tracker, bool unlock) const;
    Ref<ACardProgressTracker> GetUnitToEquipGear(Tracker tracker) const;
    Ref<ACardProgressTracker> GetUnitToUpgradeAbility(Tracker tracker) const;

    static inline AppStatic<int> s_randomSeed{0};

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<InventoryUtility> _inventoryUtility{this};
};

}  // namespace Taviolo

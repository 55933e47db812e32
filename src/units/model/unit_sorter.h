#pragma once

#include <vector>

#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Taviolo {

class EventDomainController;
class GamedataDomainController;
class InventoryUtility;
class PersistedPlayerBattleUnits;
class PlayerDomainController;

/// Every order in which units are listed. A comparison is negative when its first unit goes first. Some of
/// them are cyclic across owned and unowned units, so sort with `Lists::Sort` only.
class UnitSorter final : public Object {
public:
    using UnitDef = const Gamedata::Unit*;
    using OwnedUnit = Message<Serverproto::Unit>;

    /// The collection: owned units by power, then the others by how close they are to being unlocked.
    void Sort(std::vector<UnitDef>& unitDefs) const;

    /// The same for an arena, with the owned units that can fight in it first.
    void Sort(std::vector<UnitDef>& unitDefs, const Serverproto::LimitedTimeArena& arena) const;

    /// By power, after the selected units in their order and with the fallen ones last.
    void Sort(std::vector<OwnedUnit>& units, const std::vector<OwnedUnit>& selectedUnits = {},
              const Ref<PersistedPlayerBattleUnits>& battleInfo = nullptr) const;

    /// For two units that are not owned.
    int Compare(UnitDef left, UnitDef right) const;
    int Compare(const OwnedUnit& left, const OwnedUnit& right) const;

    // Highest first, owned units before the others, then by name.
    int ComparePower(UnitDef left, UnitDef right) const;
    int CompareRarity(UnitDef left, UnitDef right) const;
    int CompareLevel(UnitDef left, UnitDef right) const;
    int CompareGearTier(UnitDef left, UnitDef right) const;

    // Highest first, then by name. A unit that is not owned counts with its base stat.
    int CompareOffense(UnitDef left, UnitDef right) const;
    int CompareDefense(UnitDef left, UnitDef right) const;
    int CompareHealth(UnitDef left, UnitDef right) const;
    int CompareRecovery(UnitDef left, UnitDef right) const;
    int CompareCritChance(UnitDef left, UnitDef right) const;
    int CompareCritPower(UnitDef left, UnitDef right) const;
    int CompareSpeed(UnitDef left, UnitDef right) const;
    int ComparePotency(UnitDef left, UnitDef right) const;
    int CompareTenacity(UnitDef left, UnitDef right) const;
    int CompareAccuracy(UnitDef left, UnitDef right) const;
    int CompareEvasion(UnitDef left, UnitDef right) const;

private:
    using Progress = uint64_t (Serverproto::Unit::*)() const;

    int CompareProgress(UnitDef left, UnitDef right, Progress progress, int orderIfNeitherOwned) const;

    template <class Value, class BaseValue>
    int CompareStat(UnitDef left, UnitDef right, Value (Serverproto::Unit::*stat)() const,
                    BaseValue (Gamedata::UnitStats::*baseStat)() const) const;

    int CompareInCollection(UnitDef left, UnitDef right) const;
    int CompareStamina(uint64_t arenaId, UnitDef left, UnitDef right) const;
    float UnlockProgress(UnitDef unitDef) const;

    Inject<PlayerDomainController> _playerDC{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<EventDomainController> _eventDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
};

}  // namespace Taviolo

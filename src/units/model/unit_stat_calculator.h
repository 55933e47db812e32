#pragma once

#include <cstdint>
#include <span>

#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;

/// Works out a unit's stat for a state that the unit is not in: at another level, or with another stone.
/// Game data that is missing is logged and gives 0.
class UnitStatCalculator final : public Object {
public:
    enum class StatType {
        Offense,
        Defense,
        Health,
        Recovery,
        CritChance,
        CritPower,
        AttackSpeed_Deprecated,
        Speed,
        Potency,
        Tenacity,
        Accuracy,
        Evasion,
    };

    static constexpr int NUMBER_OF_GEAR_SLOTS = 6;

    /// At `level`, with the unit's own stone.
    float CalculateUnitStat(const Serverproto::Unit& unit, int level, StatType stat) const;

    /// At the unit's own level, with the given stone or none.
    float CalculateUnitStat(const Serverproto::Unit& unit, const Gamedata::InventoryItem* thaumarStone,
                            StatType stat) const;

    static float CalculateUnitStat(const Gamedata::Unit* unitDef,
                                   const Gamedata::StatProgressionTable* statProgressionTable,
                                   const Gamedata::GearSlotTable* gearSlotTable, uint32_t level,
                                   uint64_t rarity, std::span<const bool> gearSlotEquipped, uint64_t gearTier,
                                   const Gamedata::InventoryItem* thaumarStone, StatType stat);

private:
    const Gamedata::Unit* FindDefinition(const Serverproto::Unit& unit) const;
    float CalculateWithTables(const Serverproto::Unit& unit, const Gamedata::Unit& unitDef, uint32_t level,
                              const Gamedata::InventoryItem* thaumarStone, StatType stat) const;

    Inject<GamedataDomainController> _gamedataDC{this};
};

}  // namespace Taviolo

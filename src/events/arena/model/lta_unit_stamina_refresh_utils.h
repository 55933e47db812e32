#pragma once

#include <cstdint>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {
class EventDomainController;
class GamedataDomainController;
class PlayerDomainController;
}  // namespace Taviolo

namespace Taviolo::LtaUnitStaminaRefreshUtils {

/// One unit is written `{unitId}`.
using UnitIds = std::vector<uint64_t>;

/// What refreshing some units takes of the arena's stamina item, against what the player has.
struct RefreshBill {
    uint64_t StaminaRefreshCost = 0;
    int64_t PlayerStaminaCount = 0;
    uint64_t RemainingStaminaNeeded = 0;
};

uint64_t GetStaminaRefreshCostForUnits(const UnitIds& unitIds, const Serverproto::LimitedTimeArena& arena,
                                       const EventDomainController& eventDc);
RefreshBill GetRefreshBill(const UnitIds& unitIds, const Serverproto::LimitedTimeArena& arena,
                           const EventDomainController& eventDc, const PlayerDomainController& playerDc);
bool GetCanPlayerAffordUnitRefresh(const UnitIds& unitIds, const Serverproto::LimitedTimeArena& arena,
                                   const EventDomainController& eventDc,
                                   const PlayerDomainController& playerDc);
/// The gems that buy the missing stamina; 0 when none is missing, or when gems cannot buy it.
uint64_t GetGemPurchaseCostForUnitRefresh(const UnitIds& unitIds, const Serverproto::LimitedTimeArena& arena,
                                          const EventDomainController& eventDc,
                                          const PlayerDomainController& playerDc,
                                          const GamedataDomainController& gamedataDc);

}  // namespace Taviolo::LtaUnitStaminaRefreshUtils

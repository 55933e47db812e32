/*
 * Prices a stamina refresh for a set of units, tells whether the player can pay it, and prices the
 * shortfall in gems. GetRefreshBill sums the unit costs and sets them against the player's stock;
 * the affordability check and the gem price both read that bill. No state is kept between calls.
 */
#include "events/arena/model/lta_unit_stamina_refresh_utils.h"

#include <algorithm>

#include "engine/core/saturating.h"
#include "events/model/event_domain_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/gem_to_currency_conversion_utility.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo::LtaUnitStaminaRefreshUtils {

uint64_t GetStaminaRefreshCostForUnits(const UnitIds& unitIds, const Serverproto::LimitedTimeArena& arena,
                                       const EventDomainController& eventDc) {
    // The sum saturates, so a huge total stays at the maximum instead of wrapping round to a small
    // one. A unit listed twice is charged twice.
    uint64_t cost = 0;
    for (const uint64_t unitId : unitIds) {
        cost = Saturating::Add<uint64_t>(
            cost, eventDc.GetUnitRefreshCostForLtaBattle(arena.definition_id(), unitId));
    }
    return cost;
}

RefreshBill GetRefreshBill(const UnitIds& unitIds, const Serverproto::LimitedTimeArena& arena,
                           const EventDomainController& eventDc, const PlayerDomainController& playerDc) {
    const uint64_t cost = GetStaminaRefreshCostForUnits(unitIds, arena, eventDc);
    const int64_t owned = playerDc.GetItemCount(arena.stamina_data().stamina_item_id());
    // A negative count becomes 0, as the cast alone would turn it into a huge balance. With a cost
    // of 50, owning 30 leaves 20 missing; owning 80 leaves 0, because min stops the subtraction
    // from wrapping.
    const auto spendable = static_cast<uint64_t>(std::max<int64_t>(owned, 0));
    return {cost, owned, cost - std::min(cost, spendable)};
}

bool GetCanPlayerAffordUnitRefresh(const UnitIds& unitIds, const Serverproto::LimitedTimeArena& arena,
                                   const EventDomainController& eventDc,
                                   const PlayerDomainController& playerDc) {
    return GetRefreshBill(unitIds, arena, eventDc, playerDc).RemainingStaminaNeeded == 0;
}

uint64_t GetGemPurchaseCostForUnitRefresh(const UnitIds& unitIds, const Serverproto::LimitedTimeArena& arena,
                                          const EventDomainController& eventDc,
                                          const PlayerDomainController& playerDc,
                                          const GamedataDomainController& gamedataDc) {
    const RefreshBill bill = GetRefreshBill(unitIds, arena, eventDc, playerDc);
    const uint64_t staminaItemId = arena.stamina_data().stamina_item_id();
    if (bill.RemainingStaminaNeeded == 0 ||
        !GemToCurrencyConversionUtility::GetCanConvert(gamedataDc.GetConstants(),
                                                       gamedataDc.GetInventoryItem(staminaItemId))) {
        return 0;
    }
    // The conversion takes the full cost and the owned count, not the shortfall. The cost is
    // capped to the uint32_t range rather than truncated.
    return GemToCurrencyConversionUtility::CalculateGemPurchaseCost(
        gamedataDc, staminaItemId, Saturating::Cast<uint32_t>(bill.StaminaRefreshCost),
        bill.PlayerStaminaCount);
}

}  // namespace Taviolo::LtaUnitStaminaRefreshUtils

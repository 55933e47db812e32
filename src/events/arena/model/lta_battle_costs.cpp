/*
 * Works out, from the unit ids in a squad's slots, which units rest and what stamina and gems
 * their refreshes take. The functions keep no state: each call reads cooldowns and refresh costs
 * afresh from the event controller, the stamina balance from the player controller and the gem
 * conversion from the game data. IsOnCooldown is the base test that the listing, pricing and
 * summing functions share. GetAllTotalCostsForBattle builds on GetTotalStaminaCostForBattle and
 * turns to gems only when the balance falls short.
 */
#include "events/arena/model/lta_battle_costs.h"

#include <utility>

#include "engine/core/saturating.h"
#include "events/model/event_domain_controller.h"
#include "framework/logging/log.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/gem_to_currency_conversion_utility.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo::LtaBattleCosts {

namespace {

int64_t OwnedStamina(const PlayerDomainController& playerDc, const Serverproto::LimitedTimeArena& arena) {
    return playerDc.GetItemCount(arena.stamina_data().stamina_item_id());
}

// Compares signed with unsigned by value. A plain >= would convert the signed side, so a balance
// of -1 would become a huge number and cover every cost; here -1 does not even cover 0.
bool Covers(int64_t owned, uint64_t cost) {
    return std::cmp_greater_equal(owned, cost);
}

}  // namespace

bool IsOnCooldown(const EventDomainController& eventDc, uint64_t arenaId, uint64_t unitId) {
    const uint64_t cooldownEnd = eventDc.GetUnitCooldownForLtaBattle(arenaId, unitId);
    // An end of 0 means that no cooldown is recorded, and it is ruled out before it could be read
    // as a timestamp. The comparison is strict, so at the exact moment of the end the unit no
    // longer rests.
    return cooldownEnd != 0 && Chronos::SyncedRealTimeUtc() < Chronos::FromServerTimestampS(cooldownEnd);
}

std::optional<DateTime> NextRestEnd(const EventDomainController& eventDc,
                                    const Serverproto::LimitedTimeArena& arena, const UnitIds& slotUnitIds) {
    std::optional<DateTime> next;
    const uint64_t arenaId = arena.definition_id();
    for (const uint64_t unitId : slotUnitIds) {
        if (unitId == 0 || !IsOnCooldown(eventDc, arenaId, unitId)) {
            continue;
        }
        const DateTime end =
            Chronos::FromServerTimestampS(eventDc.GetUnitCooldownForLtaBattle(arenaId, unitId));
        // Keeps the earliest end: for rests that end at 300, 120 and 200 it takes 300, then 120,
        // and stays there.
        if (!next || end < *next) {
            next = end;
        }
    }
    return next;
}

Readiness GetReadyAndCooldownAndNoRefreshUnitsIds(const EventDomainController& eventDc,
                                                  const Serverproto::LimitedTimeArena& arena,
                                                  const UnitIds& slotUnitIds) {
    Readiness readiness;
    const uint64_t arenaId = arena.definition_id();
    for (const uint64_t unitId : slotUnitIds) {
        // An unused refresh makes a unit ready even while its cooldown runs, so this comes before
        // the question whether it can be refreshed again. Each slot lands in exactly one list, in
        // slot order.
        if (!IsOnCooldown(eventDc, arenaId, unitId) ||
            eventDc.GetUnitIsRefreshedForLtaBattle(arenaId, unitId)) {
            readiness.ReadyUnitIds.push_back(unitId);
        } else if (eventDc.GetCanUnitBeRefreshedForLtaBattle(arenaId, unitId)) {
            readiness.CooldownUnitIds.push_back(unitId);
        } else {
            readiness.NoRefreshUnitIds.push_back(unitId);
        }
    }
    return readiness;
}

// A skipped unit has no entry in either map, which differs from a gem price of 0: that means the
// balance covers the stamina. A unit with an unused refresh can still be priced here, unlike in
// GetTotalStaminaCostForBattle.
UnitPrices GetCostForEachUnit(const EventDomainController& eventDc, const PlayerDomainController& playerDc,
                              const GamedataDomainController& gamedataDc,
                              const Serverproto::LimitedTimeArena& arena, const UnitIds& slotUnitIds) {
    UnitPrices prices;
    const uint64_t arenaId = arena.definition_id();
    const uint64_t staminaItemId = arena.stamina_data().stamina_item_id();
    const int64_t owned = OwnedStamina(playerDc, arena);
    for (const uint64_t unitId : slotUnitIds) {
        if (unitId == 0 || !IsOnCooldown(eventDc, arenaId, unitId) ||
            eventDc.GetIsUnitFreeForLtaBattle(arenaId, unitId) ||
            !eventDc.GetCanUnitBeRefreshedForLtaBattle(arenaId, unitId)) {
            continue;
        }
        const uint64_t stamina = eventDc.GetUnitRefreshCostForLtaBattle(arenaId, unitId);
        prices.StaminaCosts[unitId] = stamina;
        // The balance is not used up from unit to unit. With 50 stamina and two units at 40 each,
        // both gem prices are 0, yet the battle's total of 80 is 30 short, so these prices must
        // not be summed into a battle price.
        prices.GemCosts[unitId] =
            Covers(owned, stamina)
                ? 0
                : GemToCurrencyConversionUtility::CalculateGemPurchaseCost(
                      gamedataDc, staminaItemId, Saturating::Cast<uint32_t>(stamina), owned);
    }
    return prices;
}

uint64_t GetTotalStaminaCostForBattle(const EventDomainController& eventDc,
                                      const Serverproto::LimitedTimeArena& arena,
                                      const UnitIds& slotUnitIds) {
    uint64_t total = 0;
    const uint64_t arenaId = arena.definition_id();
    for (const uint64_t unitId : slotUnitIds) {
        if (unitId == 0 || !IsOnCooldown(eventDc, arenaId, unitId) ||
            !eventDc.GetCanUnitBeRefreshedForLtaBattle(arenaId, unitId) ||
            eventDc.GetIsUnitFreeForLtaBattle(arenaId, unitId) ||
            eventDc.GetUnitIsRefreshedForLtaBattle(arenaId, unitId)) {
            continue;
        }
        // The sum stops at the largest uint64_t instead of wrapping round to a small cost.
        total = Saturating::Add<uint64_t>(total, eventDc.GetUnitRefreshCostForLtaBattle(arenaId, unitId));
    }
    return total;
}

BattleTotals GetAllTotalCostsForBattle(const EventDomainController& eventDc,
                                       const PlayerDomainController& playerDc,
                                       const GamedataDomainController& gamedataDc,
                                       const Serverproto::LimitedTimeArena& arena,
                                       const UnitIds& slotUnitIds) {
    BattleTotals totals;
    totals.TotalStaminaCost = GetTotalStaminaCostForBattle(eventDc, arena, slotUnitIds);
    const int64_t owned = OwnedStamina(playerDc, arena);
    // A squad with nothing to pay leaves here too, since a balance of 0 covers a total of 0. The
    // gem cost keeps its default of 0.
    if (Covers(owned, totals.TotalStaminaCost)) {
        return totals;
    }
    const uint64_t staminaItemId = arena.stamina_data().stamina_item_id();
    if (GemToCurrencyConversionUtility::GetCanConvert(gamedataDc.GetConstants(),
                                                      gamedataDc.GetInventoryItem(staminaItemId, false))) {
        // The whole total goes in along with the balance, not the difference: 80 and 50, say,
        // rather than 30.
        totals.TotalGemCost = GemToCurrencyConversionUtility::CalculateGemPurchaseCost(
            gamedataDc, staminaItemId, Saturating::Cast<uint32_t>(totals.TotalStaminaCost), owned);
    } else {
        // The gem cost stays 0 on this path although stamina is lacking, so 0 gems alone does not
        // tell a caller that the balance suffices.
        Log::Warning(
            LogCategory::Ui,
            "Player didn't have enough stamina. We tried to find gem conversion, but the data mapping "
            "doesn't exist!");
    }
    return totals;
}

uint64_t GemItemId(const GamedataDomainController& gamedataDc) {
    const Gamedata::Constants* constants = gamedataDc.GetConstants();
    if (constants == nullptr || constants->GemToCurrencyConversions() == nullptr) {
        return 0;
    }
    return constants->GemToCurrencyConversions()->GemInventoryItem();
}

}  // namespace Taviolo::LtaBattleCosts

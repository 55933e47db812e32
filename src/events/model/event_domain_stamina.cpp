/*
 * Answers whether a unit can battle in a limited time arena, whether it can be refreshed and at
 * what price, and applies stamina changes to the arena's status. The queries combine two sources:
 * the status, which holds one player's counts per unit, and the arena definition, which holds the
 * limits and prices. A unit with no stamina entry counts as unused, so it is free to battle but
 * has nothing to refresh. Updates come in through the dispatched action, which swaps entries in
 * the status and then announces the change.
 */
#include "events/model/event_domain_controller.h"

#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/core/log.h"
#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {

namespace {

using UnitStamina = Serverproto::LimitedTimeArenaUnitStamina;

// The number of refreshes allowed is the length of the price list, so a list of three prices
// allows three refreshes and the valid price indices are 0 to 2.
uint64_t RefreshAllowance(const Serverproto::LimitedTimeArena& lta) {
    return static_cast<uint64_t>(lta.stamina_data().stamina_cost_size());
}

}  // namespace

// Null means either that the arena has no status or that the unit has no entry in it; callers here
// treat both alike.
Message<UnitStamina> EventDomainController::GetLtaUnitStaminaStatus(uint64_t ltaDefinitionId,
                                                                    uint64_t unitDefinitionId) const {
    const auto status = GetLtaStatus(ltaDefinitionId);
    if (!status) {
        return nullptr;
    }
    return Lists::FindOrNull(*status->mutable_unit_stamina_data(), [&](const UnitStamina& stamina) {
        return stamina.unit_id() == unitDefinitionId;
    });
}

std::vector<Message<UnitStamina>> EventDomainController::GetAllLtaUnitsStaminaStatus(
    uint64_t ltaDefinitionId) const {
    const auto status = GetLtaStatus(ltaDefinitionId);
    return status ? ShareAll(status->unit_stamina_data()) : std::vector<Message<UnitStamina>>{};
}

// A missing entry is answered with true before the definition matters. With an entry, the
// definition must exist and the battle count must be below the free count: with 2 free uses, a
// unit that has battled once is free and one that has battled twice is not.
bool EventDomainController::GetIsUnitFreeForLtaBattle(uint64_t ltaDefinitionId,
                                                      uint64_t unitDefinitionId) const {
    const auto stamina = GetLtaUnitStaminaStatus(ltaDefinitionId, unitDefinitionId);
    const auto lta = GetLtaDefinition(ltaDefinitionId);
    return !stamina || (lta && stamina->times_battled() < lta->stamina_data().free_stamina_usage_count());
}

// Unlike the battle check, this needs both the entry and the definition. The comparison is strict
// because the count of refreshes made is also the index of the next price.
bool EventDomainController::GetCanUnitBeRefreshedForLtaBattle(uint64_t ltaDefinitionId,
                                                              uint64_t unitDefinitionId) const {
    const auto stamina = GetLtaUnitStaminaStatus(ltaDefinitionId, unitDefinitionId);
    const auto lta = GetLtaDefinition(ltaDefinitionId);
    return stamina && lta && stamina->times_refreshed() < RefreshAllowance(*lta);
}

// Prices are looked up by how many refreshes came before. With prices 10, 20 and 30 and one
// refresh made, the answer is 20; passing 0 as the count gives 10, whatever the unit has used.
// Failures are logged and answered with 0, so a caller can't tell them from a price of 0 by the
// result alone.
uint64_t EventDomainController::GetUnitRefreshCostForLtaBattle(uint64_t ltaDefinitionId,
                                                               uint64_t unitDefinitionId,
                                                               std::optional<uint64_t> timesRefreshed) const {
    const auto stamina = GetLtaUnitStaminaStatus(ltaDefinitionId, unitDefinitionId);
    if (!stamina) {
        LogError(Format("GetUnitRefreshCostForLtaBattle() failed. No stamina entry or lta: {0} unit id: {1}",
                        ltaDefinitionId, unitDefinitionId));
        return 0;
    }
    const auto lta = GetLtaDefinition(ltaDefinitionId);
    if (!lta) {
        LogError(
            Format("GetUnitRefreshCostForLtaBattle() failed. No lta definition found: {0}", ltaDefinitionId));
        return 0;
    }
    // A count that is given names a refresh already paid for, whose price is still answered once the unit's
    // allowance is used up; only a count beyond the price list is refused.
    const uint64_t refreshIndex = timesRefreshed.value_or(stamina->times_refreshed());
    // This bound must be tested before the price is read, because the index goes straight into the
    // repeated field.
    if (refreshIndex >= RefreshAllowance(*lta)) {
        LogError("GetUnitRefreshCostForLtaBattle() failed. Unit has exceeded total refresh allowance");
        return 0;
    }
    return lta->stamina_data().stamina_cost(static_cast<int>(refreshIndex));
}

uint64_t EventDomainController::GetCurrentUnitRefreshCount(uint64_t ltaDefinitionId,
                                                           uint64_t unitDefinitionId) const {
    const auto stamina = GetLtaUnitStaminaStatus(ltaDefinitionId, unitDefinitionId);
    return stamina ? stamina->times_refreshed() : 0;
}

uint64_t EventDomainController::GetUnitCooldownForLtaBattle(uint64_t ltaDefinitionId,
                                                            uint64_t unitDefinitionId) const {
    const auto stamina = GetLtaUnitStaminaStatus(ltaDefinitionId, unitDefinitionId);
    return stamina ? stamina->cooldown_time() : 0;
}

bool EventDomainController::GetUnitIsRefreshedForLtaBattle(uint64_t ltaDefinitionId,
                                                           uint64_t unitDefinitionId) const {
    const auto stamina = GetLtaUnitStaminaStatus(ltaDefinitionId, unitDefinitionId);
    return stamina && stamina->is_refreshed();
}

// Clears the refreshed flag alone; the battle and refresh counts stay as they are. An unknown
// arena gives an empty list, so nothing happens.
void EventDomainController::UpdateLtaUnitStaminaStatus(uint64_t ltaDefinitionId, uint64_t unitDefinitionId) {
    for (const auto& stamina : GetAllLtaUnitsStaminaStatus(ltaDefinitionId)) {
        if (stamina->unit_id() == unitDefinitionId) {
            stamina->set_is_refreshed(false);
        }
    }
}

// Entries are replaced in place, matched by unit id. An update for a unit that the status doesn't
// hold is dropped, not added.
void EventDomainController::HandleDispatchAction(DLtaUnitStaminaUpdatedAction action) {
    if (const auto status = GetLtaStatus(action.ArenaDefinitionId)) {
        auto* held = status->mutable_unit_stamina_data();
        for (const auto& stamina : action.UnitStaminas) {
            for (int index = 0; index < held->size(); ++index) {
                if (held->Get(index).unit_id() == stamina->unit_id()) {
                    AdoptAt(held, index, stamina);
                }
            }
        }
    }
    // Sent even if no status was found or no entry matched, so listeners can't take it as proof
    // that something changed.
    _dispatch->Dispatch(DScheduledEventDomainUpdatedAction{});
}

}  // namespace Taviolo

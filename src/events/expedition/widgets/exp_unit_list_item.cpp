/*
 * Adds an expedition cooldown to a unit row. Initialize makes the timer label hidden,
 * SetExepditionCooldown gives it an expiry or hides it again, and TickUpdate keeps it running.
 */
#include "events/expedition/widgets/exp_unit_list_item.h"

#include "framework/widgets/timer_label.h"

namespace Taviolo {

REGISTER_TYPE(ExpUnitListItem);

void ExpUnitListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                 Ref<Object> ownerIdentifier) {
    UnitListItem::Initialize(dependencies, ownerIdentifier);
    _expCooldownTimerLabel = New<TimerLabel>(_expCooldownLabel, dependencies, "");
    _expCooldownTimerLabel->Show(false);
}

void ExpUnitListItem::TickUpdate() {
    // The row's own cooldown belongs to other modes; an expedition counts its rests alone.
    if (_expCooldownTimerLabel) {
        _expCooldownTimerLabel->TickUpdate();
    }
}

void ExpUnitListItem::SetExepditionCooldown(std::optional<DateTime> refreshTime) {
    _expCooldownRoot->SetActive(refreshTime.has_value());
    // The root is switched even before Initialize has made the timer; only the timer's own steps
    // are left out then.
    if (!_expCooldownTimerLabel) {
        return;
    }
    if (refreshTime) {
        _expCooldownTimerLabel->SetExpireTimeUtc(*refreshTime);
        _expCooldownTimerLabel->Show(true);
        // Ticked at once, so that the new expiry does not wait for the row's next TickUpdate.
        _expCooldownTimerLabel->TickUpdate();
    } else {
        _expCooldownTimerLabel->Show(false);
    }
}

}  // namespace Taviolo

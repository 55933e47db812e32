#pragma once

#include <optional>

#include "engine/core/date_time.h"
#include "units/widgets/unit_list_item.h"

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

/// A unit row of the expedition's pickers, with the countdown of a unit that rests after it fought or was
/// deployed.
class ExpUnitListItem final : public UnitListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier) override;
    void TickUpdate() override;
    /// None hides the countdown.
    void SetExepditionCooldown(std::optional<DateTime> refreshTime);

    bool ShowsCooldown() const { return _expCooldownRoot->IsActiveSelf(); }

private:
    SERIALIZED(Ref<Label>, _expCooldownLabel);
    SERIALIZED(Ref<SceneObject>, _expCooldownRoot);
    Ref<TimerLabel> _expCooldownTimerLabel;
};

}  // namespace Taviolo

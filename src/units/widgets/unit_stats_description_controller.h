#pragma once

#include "app/kit/pressed/pressed_popup_controller.h"
#include "app/kit/pressed/pressed_popup_view.h"
#include "framework/controls/label.h"
#include "units/model/unit_stats_actions.h"

namespace Taviolo {

/// A stat's name and what it does, while a finger holds its row.
class UnitStatsDescriptionView final : public APressedPopupView {
public:
    VIEW_FIELDS(APressedPopupView) {
        SERIALIZED(Ref<Label>, StatTitle);
        SERIALIZED(Ref<Label>, StatDescription);
    };

    void SetStat(const DUnitStatListItemAction& stat);
};

/// Shows the description of the stat row that is held down. Each owner has its own.
class UnitStatsDescriptionController final : public APressedPopupController<UnitStatsDescriptionView>,
                                             public Handles<DUnitStatListItemAction> {
private:
    void HandleDispatchAction(DUnitStatListItemAction action) override;
};

}  // namespace Taviolo

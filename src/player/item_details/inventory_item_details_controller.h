#pragma once

#include <cstdint>

#include "framework/popups/popup_controller.h"

namespace Taviolo {

/// The popup that tells what an item is, and where it is found and used.
class InventoryItemDetailsController final : public APopupController {
public:
    struct Context : ITransitionContext {
        /// What choosing a unit in the list of those that use the gear does.
        enum class UnitGearUsedByAction { UnitDetails, Close };

        Context(uint64_t itemId, bool allowNavigateAway)
            : ItemId(itemId), AllowNavigateAway(allowNavigateAway) {}

        uint64_t ItemId;
        bool AllowNavigateAway;
        uint64_t IgnoreUnitUsedById = 0;
        UnitGearUsedByAction UnitGearUsedByActionType = UnitGearUsedByAction::UnitDetails;
        bool IsVipExclusive = false;
    };

    /// The action that opens it for a tapped item.
    static DPopupRequestAction Request(uint64_t itemId, bool allowNavigateAway, bool isVipExclusive = false) {
        const auto context = New<Context>(itemId, allowNavigateAway);
        context->IsVipExclusive = isVipExclusive;
        return {TypeOf<InventoryItemDetailsController>(), context};
    }
};

}  // namespace Taviolo

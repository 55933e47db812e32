#pragma once

#include "framework/popups/popup_controller.h"

namespace Taviolo {

/// The popup that shows what VIP status gives.
class VipUpgradePreviewController final : public APopupController {
public:
    /// Where it was opened from, for analytics.
    enum class Source {
        Invalid,
        PveEnergy,
        GrandEnergy,
        HardAttempts,
        ClubDungeon,
        DailyEvents,
        Tower,
        Shipments,
        DailyLogin,
        Store,
        Home,
        PvpLobby,
        InventoryItemDetails,
        DailyActivity,
        SavedSquads,
        PlayerProfile
    };

    struct Context : ITransitionContext {
        explicit Context(Source triggerSource) : TriggerSource(triggerSource) {}

        Source TriggerSource;
    };
};

}  // namespace Taviolo

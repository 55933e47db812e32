#pragma once

#include <string_view>

#include "framework/popups/popup_controller.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
struct DVipUpgradePreviewViewAction;

/// The popup that shows what VIP status gives, and leads to the offer that sells it.
class VipUpgradePreviewController final : public APopupController,
                                          public Handles<DVipUpgradePreviewViewAction> {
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

    /// The name under which analytics hear of a source; empty for `Invalid` and unknown ones.
    static std::string_view AnalyticsText(Source source);

    bool ShouldBeRestoredFromHistory() const override { return false; }
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void ControllerClosing() override;
    void HandleDispatchAction(DVipUpgradePreviewViewAction action) override;
    void LogUpsell(std::string_view step) const;

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Ref<Context> _context;
};

}  // namespace Taviolo

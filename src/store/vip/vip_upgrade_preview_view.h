/*
 * Declares the VIP popup's view and the action by which it tells of a tap, so that the view needs
 * no knowledge of its controller.
 */
#pragma once

#include "framework/controls/label.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;

struct DVipUpgradePreviewViewAction {
    enum class Type { Buy };

    // Value-initialized, which gives Buy, so an action made without a type also means a purchase.
    Type ActionType{};
};

/// What VIP status gives, with the way to buy it.
class VipUpgradePreviewView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Button>, BuyButton);
        SERIALIZED(Ref<Label>, EliteNodeCountVip);
        SERIALIZED(Ref<Label>, EnergyRefreshGrandCountVip);
        SERIALIZED(Ref<Label>, EnergyRefreshPvECountVip);
        // Optional: a template without this label still works, as FillVipValues tests it for null.
        SERIALIZED_OPTIONAL(Ref<Label>, EnergyRefreshExpeditionCountVip);
        SERIALIZED(Ref<Label>, DungeonRetriesCountVip);
        SERIALIZED(Ref<Label>, DailyLoginBonusCountVip);
    };

private:
    void ViewAssetLoaded() override;

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDC{this};
};

}  // namespace Taviolo

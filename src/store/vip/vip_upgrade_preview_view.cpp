/*
 * Fills the labels of the VIP popup when its asset has loaded, and passes a tap on buy to the
 * controller as a dispatched action.
 */
#include "store/vip/vip_upgrade_preview_view.h"

#include "framework/dispatch/dispatch_system.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "store/vip/vip_values.h"

namespace Taviolo {

REGISTER_VIEW(VipUpgradePreviewView);

void VipUpgradePreviewView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    fields.BuyButton->Clicked.Add(
        {this, [this] {
             _dispatchSystem->Dispatch(DVipUpgradePreviewViewAction{DVipUpgradePreviewViewAction::Type::Buy});
         }});
    // Passed by position, so the order must follow VipValueLabels. The expedition label is the one
    // that may be null here.
    FillVipValues({fields.EliteNodeCountVip, fields.EnergyRefreshGrandCountVip,
                   fields.EnergyRefreshPvECountVip, fields.EnergyRefreshExpeditionCountVip,
                   fields.DungeonRetriesCountVip, fields.DailyLoginBonusCountVip},
                  *_gamedataDc, *_playerDC, *_lm);
}

}  // namespace Taviolo

#pragma once

#include "engine/ui/graphic.h"
#include "framework/controls/cost_button.h"
#include "framework/popups/popup_view.h"
#include "framework/widgets/timer_label.h"
#include "pve/campaign/model/campaign_utility.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class CostController;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;

/// What a new set of attempts costs, how many it gives, and when they would come back by themselves.
class CampaignLimitedAttemptRefreshPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<CostButton>, RefreshButton);
        SERIALIZED(Ref<Label>, TimerLabel);
        SERIALIZED(Ref<Graphic>, VipHeart);
        SERIALIZED(Ref<Button>, VipButton);
        SERIALIZED(Ref<SceneObject>, VipBonusLockIcon);
        SERIALIZED(Ref<Label>, LimitedAttemptsCountLabel);
        SERIALIZED(Ref<Label>, VipAttemptsCountLabel);
    };

    /// The attempts of the battle at `address`, which the popup sells.
    void SetInfo(const CampaignUtility::DLimitedAttemptInfo& info, const DCampaignAddress& address);
    void TickUpdate();
    /// The attempts have come back by themselves.
    bool HasExpired() const { return _resetTimer && _resetTimer->HasExpiredRecently(); }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    bool IsVipUnlocked() const;
    /// The VIP button leads to the VIP's offer: it shows, and acts, only for a player who may take it.
    bool OffersVip() const;
    /// The VIP's count, or the lock over it, as the player's VIP time stands now.
    void ShowVipStatus();
    void VipClicked();

    Inject<CostController> _costController{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<SingleAssetRegistry> _refreshCostIconRegistry{this};
    Inject<FeatureLockController> _featureLockController{this};
    Ref<TimerLabel> _resetTimer;
    /// Whether the VIP's count was last shown to a VIP: it goes, and the lock comes, once the VIP's time
    /// ends.
    bool _shownToVip = false;
};

}  // namespace Taviolo

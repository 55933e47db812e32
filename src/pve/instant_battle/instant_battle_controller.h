#pragma once

#include "framework/popups/popup_controller.h"
#include "pve/model/campaign_address.h"

namespace Taviolo {

/// Wins a battle that has been won with all stars at once, as often as the player pays for.
class InstantBattleController : public APopupController {
public:
    struct CampaignContext : ITransitionContext {
        explicit CampaignContext(DCampaignAddress campaignAddress) : CampaignAddress(campaignAddress) {}

        DCampaignAddress CampaignAddress;
    };
};

}  // namespace Taviolo

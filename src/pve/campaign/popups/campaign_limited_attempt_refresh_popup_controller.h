#pragma once

#include "framework/popups/popup_controller.h"
#include "pve/model/campaign_address.h"

namespace Taviolo {

/// The popup that sells a new set of attempts at a limited battle.
class CampaignLimitedAttemptRefreshPopupController : public APopupController {
public:
    struct Context : ITransitionContext {
        explicit Context(DCampaignAddress campaignAddress) : CampaignAddress(campaignAddress) {}

        DCampaignAddress CampaignAddress;
    };
};

}  // namespace Taviolo

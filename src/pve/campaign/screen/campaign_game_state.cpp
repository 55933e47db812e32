/*
 * Registers the campaign state and, on entry, hands the transition context unchanged to a newly
 * created CampaignController.
 */
#include "pve/campaign/screen/campaign_game_state.h"

#include "pve/campaign/screen/campaign_controller.h"

namespace Taviolo {

REGISTER_TYPE(CampaignGameState);

void CampaignGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<CampaignController>(context);
}

}  // namespace Taviolo

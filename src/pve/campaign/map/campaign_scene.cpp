/*
 * Registers the campaign's backdrop scene and its camera rig.
 */
#include "pve/campaign/map/campaign_scene.h"

namespace Taviolo {

REGISTER_TYPE(CampaignScene);
REGISTER_TYPE(CampaignBackdropCameraDolly);

}  // namespace Taviolo

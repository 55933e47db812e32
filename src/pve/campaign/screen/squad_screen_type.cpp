// The squad screen is entered by name: its state is declared by its own feature, which builds it.

#include "pve/campaign/screen/campaign_controller.h"

namespace Taviolo {

class SquadSelectGameState;

Type CampaignController::SquadScreenType() {
    return TypeOf<SquadSelectGameState>();
}

}  // namespace Taviolo

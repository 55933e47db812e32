/*
 * Names screen classes as Type values from bare declarations, so no screen header is needed here.
 */
#include "app/services/deep_link_targets.h"

namespace Taviolo {

class CampaignEntryRequirementsController;
class CampaignGameState;
class CampaignSelectorGameState;
class InventoryGameState;
class SquadSelectGameState;

namespace DeepLinkTargets {

Type CampaignEntryRequirementsController() {
    // The qualifier is needed: unqualified, the name would find this function, which hides the
    // class of the same name.
    return TypeOf<Taviolo::CampaignEntryRequirementsController>();
}

Type CampaignGameState() {
    return TypeOf<Taviolo::CampaignGameState>();
}

Type CampaignSelectorGameState() {
    return TypeOf<Taviolo::CampaignSelectorGameState>();
}

Type InventoryGameState() {
    return TypeOf<Taviolo::InventoryGameState>();
}

Type SquadSelectGameState() {
    return TypeOf<Taviolo::SquadSelectGameState>();
}

}  // namespace DeepLinkTargets
}  // namespace Taviolo

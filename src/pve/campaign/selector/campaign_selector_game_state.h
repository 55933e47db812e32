#pragma once

#include "framework/states/game_state.h"
#include "gamedata/tables.h"

namespace Taviolo {

/// The list of campaigns, a tab for each group, from which one is entered.
class CampaignSelectorGameState final : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        explicit Context(const Gamedata::CampaignGroup* campaignGroup = nullptr)
            : CampaignGroup(campaignGroup) {}

        /// The group whose tab opens; null for the first.
        const Gamedata::CampaignGroup* CampaignGroup;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo

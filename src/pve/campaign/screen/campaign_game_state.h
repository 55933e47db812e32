#pragma once

#include "framework/states/game_state.h"
#include "pve/model/campaign_address.h"

namespace Taviolo {

/// The node map of one campaign and its hard twin, with the details of the chosen battle.
class CampaignGameState final : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        enum class ViewMode { Map, BattleDetails };

        /// The address must name a battle of the game data.
        Context(DCampaignAddress campaignAddress, ViewMode mode)
            : CampaignAddress(campaignAddress), Mode(mode) {}

        DCampaignAddress CampaignAddress;
        ViewMode Mode;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    bool ShowGlobalBackdrop() const override { return false; }
};

}  // namespace Taviolo

#pragma once

#include "events/raid/details/raid_details_game_state.h"
#include "framework/features/feature_controller.h"

namespace Taviolo {

class RaidDetailsRewardsView;
struct DInventoryItemListItemAction;

/// The rewards tab of a raid: what each tier gives, and the details of any reward tapped.
class RaidDetailsRewardsController final : public AFeatureController,
                                           public Handles<DInventoryItemListItemAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void SetViewData(const Message<Serverproto::RaidDefinition>& raidDefinition);

    Ref<RaidDetailsRewardsView> _view;
    Ref<RaidDetailsGameState::RaidDetailsTransitionContext> _context;
};

}  // namespace Taviolo

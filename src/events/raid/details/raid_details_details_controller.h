#pragma once

#include "events/raid/details/raid_details_filter_list_item.h"
#include "events/raid/details/raid_details_game_state.h"
#include "framework/features/feature_controller.h"

namespace Taviolo {

class RaidDetailsDetailsView;
class RaidDomainController;

/// Nothing dispatches it: the view opens and closes its filter itself.
struct DRaidDetailsDetailsViewAction {
    enum class Type { FilterClicked };

    Type ActionType = Type::FilterClicked;
};

/// The details tab of a raid: one tier's description and requirements, on the tier the raid screens share.
class RaidDetailsDetailsController final : public AFeatureController,
                                           public Handles<DRaidDetailsDetailsFilterListItemAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DRaidDetailsDetailsFilterListItemAction action) override;
    void ShowSelectedTier();

    Inject<RaidDomainController> _raidDC{this};
    Ref<RaidDetailsDetailsView> _view;
    Ref<RaidDetailsGameState::RaidDetailsTransitionContext> _context;
};

}  // namespace Taviolo

/*
 * Turns the tiers of a raid definition into reward rows and answers taps on a reward. Initialize
 * takes the raid from the transition context and loads the view, whose callback finishes the
 * feature and hands the raid to SetViewData. The context object is kept, so CreateContext can give
 * it back with this tab written into it.
 */
#include "events/raid/details/raid_details_rewards_controller.h"

#include <algorithm>

#include "events/raid/details/raid_details_rewards_view.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/item_actions.h"

namespace Taviolo {

REGISTER_TYPE(RaidDetailsRewardsController);

void RaidDetailsRewardsController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<RaidDetailsGameState::RaidDetailsTransitionContext>(context);
    // A context of another type casts to null, so both a wrong context and one without a raid end
    // here, before a view is loaded.
    if (!_context || !_context->RaidDefinition) {
        FeatureInitializeFailed("The raid's rewards need a raid");
        return;
    }
    LoadAndRegisterView<RaidDetailsRewardsView>({this, [this](const Ref<RaidDetailsRewardsView>& view) {
                                                     FeatureInitializeFinish(_context);
                                                     _view = view;
                                                     SetViewData(_context->RaidDefinition);
                                                 }});
}

Ref<GameStateTransitionContext> RaidDetailsRewardsController::CreateContext() {
    if (_context) {
        _context->Tab = RaidDetailsGameState::Tabs::Rewards;
    }
    return _context;
}

void RaidDetailsRewardsController::SetViewData(const Message<Serverproto::RaidDefinition>& raidDefinition) {
    std::vector<RaidDetailsRewardsView::RewardInfo> rewards;
    // The loop index goes into the row data, so a row still knows its tier after the reversal
    // below.
    for (int i = 0; i < raidDefinition->tiers_size(); ++i) {
        const Serverproto::RaidTier& tier = raidDefinition->tiers(i);
        rewards.emplace_back(i, tier.title_override(),
                             std::vector<Serverproto::ItemCount>(tier.guaranteed_rewards().begin(),
                                                                 tier.guaranteed_rewards().end()),
                             std::vector<Serverproto::ItemCountRange>(tier.chest_rewards().begin(),
                                                                      tier.chest_rewards().end()),
                             tier.reward_chest_asset(), tier.reward_chest_popup_window_asset(),
                             tier.reward_chest_name());
    }
    // Tiers 0, 1, 2 become rows 2, 1, 0, which puts the highest tier at the top.
    std::reverse(rewards.begin(), rewards.end());
    // The showcase pointer aims into the raid definition, not at a copy; null tells the view to
    // hide the showcase.
    _view->SetData(std::move(rewards),
                   raidDefinition->has_showcase_item() ? &raidDefinition->showcase_item() : nullptr,
                   raidDefinition->raid_type(), raidDefinition->chest_reward_title_key());
}

void RaidDetailsRewardsController::HandleDispatchAction(DInventoryItemListItemAction action) {
    _dispatchSystem->Dispatch(
        InventoryItemDetailsController::Request(action.ItemId, true, action.IsVipExclusive));
}

}  // namespace Taviolo

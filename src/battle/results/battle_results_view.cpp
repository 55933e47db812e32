/*
 * Fills the part of the results screen that victory and defeat have in common, and turns its taps
 * into dispatched actions. Loading wires the buttons and hides everything that depends on a
 * campaign battle; SetData then brings the rewards and the end reason, and SetCurrentNode the
 * battle to replay. The replay button is checked against the player's purse again after every
 * processed inventory change. Nothing is decided here: a tap only sends the choice on.
 */
#include "battle/results/battle_results_view.h"

#include "engine/core/lists.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/proto_util.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "player/widgets/rewards_box.h"
#include "store/model/item_find_tracker.h"

namespace Taviolo {

namespace {

/// Empty for an ordinary end.
std::string_view EndReasonKey(BattleResultsGameState::EndReason reason) {
    switch (reason) {
        case BattleUpdate::BattleEnded::TurnLimitReached:
            return "BATTLE_END_REASON_TURN_LIMIT_REACHED";
        case BattleUpdate::BattleEnded::AllyDied:
            return "BATTLE_END_REASON_ALLY_DIED";
        case BattleUpdate::BattleEnded::Forfeit:
            return "BATTLE_END_REASON_FORFEIT";
        default:
            return {};
    }
}

}  // namespace

void ABattleResultsView::ViewAssetLoaded() {
    using enum DBattleResultsViewAction::Type;
    Fields().ContinueButton->Clicked.Add(Choose(Continue));
    _costController->Register(Fields().ReplayBattleButton, Choose(ReplayBattle));
    // Hides the replay button until a campaign battle is set, so a mode without one needs no call.
    SetCurrentNode(nullptr);
    Fields().ReplayLimitedAttemptsContainer->SetActive(false);
    _dispatchSystem->Register(this);
}

// Undoes what loading registered; the subscription goes first, so no action reaches the view while
// its list is being shut down.
void ABattleResultsView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    Fields().RewardsScrollRect->Shutdown();
    _costController->Unregister(Fields().ReplayBattleButton);
}

// Only builds the action; the dispatch happens when it is run, with the choice captured by value.
Action ABattleResultsView::Choose(DBattleResultsViewAction::Type choice) {
    return {this, [this, choice] { _dispatchSystem->Dispatch(DBattleResultsViewAction{choice}); }};
}

void ABattleResultsView::SetData(const BattleResultsGameState::TransitionContext& context) {
    // Cleared first, so that a context without rewards leaves none from an earlier call behind.
    _rewards.clear();
    if (context.Rewards) {
        // The end reply's delta also carries what the battle used up (experience spent on a new level): only
        // gains are rewards.
        _rewards = ProtoUtil::Gains(context.Rewards->items());
        Fields().RewardsScrollRect->Initialize<InventoryItemListItem>(
            {this, &ABattleResultsView::BindRow}, {this, &ABattleResultsView::InitializeRow},
            static_cast<int>(_rewards.size()));
    }
    RewardsBox::ShowAround(Fields().RewardsScrollRect, !_rewards.empty());
    const std::string_view reasonKey = EndReasonKey(context.Reason);
    Fields().EndReasonLabel->SetText(reasonKey.empty() ? "" : _lm->Localize(reasonKey));
}

void ABattleResultsView::InitializeRow(const Ref<InventoryItemListItem>& row) {
    row->Initialize(WidgetDependencies(), Fields().RewardsScrollRect);
}

void ABattleResultsView::BindRow(const Ref<InventoryItemListItem>& row, int index) {
    const Serverproto::InventoryItem& reward = *At(_rewards, index);
    const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(reward.id());
    // An item missing from the game data takes the plain path too, so the code below can rely on a
    // valid pointer.
    if (item == nullptr || item->Id() != _itemFindTracker->ItemId()) {
        row->SetItem(item, reward, false);
        return;
    }
    row->SetItem(item, int64_t{reward.count()});
    row->ShowAlert(InventoryItemListItem::AlertType::ItemFind);
    // Progress is what the player owns in all against the goal, not what this battle gave: with 7
    // owned and a goal of 10 the row gets 7 and 10, even if the reward was 2.
    row->SetAlertFraction(_playerDC->GetItemCount(item->Id()), _itemFindTracker->GoalCount());
}

void ABattleResultsView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Item taps are dispatched to every handler, so those from other lists are left out by their
    // owner.
    if (action.OwnerIdentifier == Fields().RewardsScrollRect) {
        _dispatchSystem->Dispatch(InventoryItemDetailsController::Request(action.ItemId, false));
    }
}

void ABattleResultsView::SetCurrentNode(const Gamedata::BattleNode* node) {
    // Has to precede UpdateCostButtons, which reads it.
    _currentCampaignNode = node;
    EngineUtil::SetActive(Fields().ReplayBattleButton, node != nullptr);
    ShowEntryCost(Fields().ReplayBattleButton, node);
    UpdateCostButtons();
}

void ABattleResultsView::UpdateCostButtons() {
    EnableIfAffordable(Fields().ReplayBattleButton, _currentCampaignNode);
}

void ABattleResultsView::ShowEntryCost(const Ref<CostButton>& button, const Gamedata::BattleNode* node) {
    if (node == nullptr) {
        return;
    }
    button->SetCost(node->EntryCostCount(), node->EntryCostId());
    // Without the item the price still shows, but the picture stays as it was.
    if (const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(node->EntryCostId(), false)) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _assetRegistry, button->CostImage());
    }
}

void ABattleResultsView::EnableIfAffordable(const Ref<CostButton>& button, const Gamedata::BattleNode* node) {
    if (node != nullptr) {
        // An exact match is enough: 5 held against a cost of 5 enables the button, 4 does not. The
        // std comparison goes by value even where the two counts differ in signedness; a plain >=
        // could turn a negative count into a huge one.
        button->SetInteractable(
            std::cmp_greater_equal(_playerDC->GetItemCount(node->EntryCostId()), node->EntryCostCount()));
    }
}

}  // namespace Taviolo

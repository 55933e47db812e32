/*
 * Shows a reward in one of two containers, a scrolling list of items or a label, and hides the
 * other. The list's rows are bound by index into _rewards. Between loading and shutdown the view
 * also listens for row actions and answers them with a request for item details.
 */
#include "player/ad_reward/ad_reward_view.h"

#include "gamedata/gamedata_domain_controller.h"
#include "net/proto_util.h"
#include "player/item_details/inventory_item_details_controller.h"

namespace Taviolo {

REGISTER_VIEW(AdRewardView);

void AdRewardView::SetRewardsItems(const Message<Serverproto::InventoryDelta>& rewards) {
    // Must be set before the list is initialized, which takes its row count from here. Null
    // rewards give an empty list.
    _rewards =
        rewards ? ProtoUtil::Gains(rewards->items()) : std::vector<Message<Serverproto::InventoryItem>>{};
    Fields().RewardsContainer->SetActive(true);
    Fields().LabelContainer->SetActive(false);
    Fields().RewardsScrollRect->Initialize<InventoryItemListItem>({this, &AdRewardView::BindRow},
                                                                  {this, &AdRewardView::InitializeRow},
                                                                  static_cast<int>(_rewards.size()));
}

void AdRewardView::SetRewardsText(std::string_view text) {
    Fields().RewardLabel->SetText(text);
    Fields().RewardsContainer->SetActive(false);
    Fields().LabelContainer->SetActive(true);
}

void AdRewardView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    _dispatchSystem->Register(this);
}

void AdRewardView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    // The list shuts down before _rewards is cleared, so no row is bound to an index that is gone.
    Fields().RewardsScrollRect->Shutdown();
    _rewards.clear();
    APopupView::ViewShuttingDown();
}

void AdRewardView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Rows of other lists may send this action too. InitializeRow gives each row this scroll rect,
    // which marks it as ours.
    if (action.OwnerIdentifier == Fields().RewardsScrollRect) {
        _dispatchSystem->Dispatch(
            InventoryItemDetailsController::Request(action.ItemId, true, action.IsVipExclusive));
    }
}

void AdRewardView::InitializeRow(const Ref<InventoryItemListItem>& row) {
    row->Initialize(WidgetDependencies(), Fields().RewardsScrollRect);
}

void AdRewardView::BindRow(const Ref<InventoryItemListItem>& row, int index) {
    const Serverproto::InventoryItem& item = *At(_rewards, index);
    row->SetItem(_gamedataDc->GetInventoryItem(item.id()), item, false);
}

}  // namespace Taviolo

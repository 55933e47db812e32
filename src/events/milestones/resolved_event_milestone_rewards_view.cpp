/*
 * Lists granted items in a popup, with rows bound on demand from a vector that the view holds. The
 * scroll rect is set up when the asset loads, so SetItems must come after that. A tapped row
 * reports back through the dispatch system, and the view answers by requesting the details popup;
 * closing announces itself the same way.
 */
#include "events/milestones/resolved_event_milestone_rewards_view.h"

#include "events/milestones/resolved_event_milestone_rewards_controller.h"
#include "framework/popups/popup_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {

REGISTER_VIEW(ResolvedEventMilestoneRewardsView);

void ResolvedEventMilestoneRewardsView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().ItemsScrollRect->Initialize<InventoryItemListItem>(
        {this, &ResolvedEventMilestoneRewardsView::BindItem},
        {this, [this](const Ref<InventoryItemListItem>& row) {
             // The view passes itself as the row's owner, and HandleDispatchAction later compares
             // against this identity.
             row->Initialize(WidgetDependencies(), Ref<Object>(this));
         }});
    _dispatchSystem->Register(this);
}

void ResolvedEventMilestoneRewardsView::ViewShuttingDown() {
    // Unregistering comes first, so no tap is handled while the list is being taken down. The
    // fields are checked because shutdown can come without a loaded asset.
    _dispatchSystem->Unregister(this);
    if (HasFields()) {
        Fields().ItemsScrollRect->Shutdown();
    }
    APopupView::ViewShuttingDown();
}

void ResolvedEventMilestoneRewardsView::SetItems(std::vector<Serverproto::InventoryItem> items) {
    // The items must be in place before the count is set, since BindItem reads them by index.
    _items = std::move(items);
    Fields().ItemsScrollRect->SetDataCount(static_cast<int>(_items.size()));
}

void ResolvedEventMilestoneRewardsView::BindItem(const Ref<InventoryItemListItem>& row, int index) {
    if (index < 0 || index >= static_cast<int>(_items.size())) {
        return;
    }
    const Serverproto::InventoryItem& item = _items[index];
    // An item that the game data lacks leaves its row as it was.
    if (const auto* definition = _gamedataDC->GetInventoryItem(item.id())) {
        row->SetItem(definition, static_cast<int64_t>(item.count()));
    }
}

void ResolvedEventMilestoneRewardsView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // The action is dispatched globally, so taps on rows that belong to another owner arrive here
    // too and are ignored.
    if (action.OwnerIdentifier == Ref<Object>(this)) {
        _dispatchSystem->Dispatch(
            DPopupRequestAction{TypeOf<InventoryItemDetailsController>(),
                                New<InventoryItemDetailsController::Context>(action.ItemId, false)});
    }
}

void ResolvedEventMilestoneRewardsView::ClosePopupView() {
    APopupView::ClosePopupView();
    _dispatchSystem->Dispatch(DResolvedEventMilestonesClaimedAction{});
}

}  // namespace Taviolo

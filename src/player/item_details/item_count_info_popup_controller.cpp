/*
 * Shows a titled popup of item amounts. The controller's Initialize casts the context, loads the
 * view and hands it the list and title through SetData before it reports completion.
 * ViewAssetLoaded sets up the row list, which SetData then relies on when it sets the number of
 * rows. Taps on an item come back as a dispatched action, which the controller turns into a
 * request for the item details.
 */
#include "player/item_details/item_count_info_popup_controller.h"

#include "app/kit/tween_util.h"
#include "net/proto_util.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/item_details/item_count_info_popup_view.h"
#include "player/widgets/loot_table_info_list_item.h"

namespace Taviolo {

REGISTER_TYPE(ItemCountInfoPopupController);
REGISTER_VIEW(ItemCountInfoPopupView);

ItemCountInfoPopupController::TransitionContext::TransitionContext(
    const std::vector<Message<Serverproto::InventoryItem>>& items, std::string title)
    : Title(std::move(title)) {
    for (const Message<Serverproto::InventoryItem>& item : items) {
        // Null entries and those that are not gains are dropped before the count is cast to
        // unsigned, where a count of -1 would become 18446744073709551615. ItemList can therefore
        // be shorter than the input, or empty.
        if (!item || !ProtoUtil::IsGain(*item)) {
            continue;
        }
        const auto count = NewMessage<Serverproto::ItemCount>();
        count->set_item_id(item->id());
        count->set_count(static_cast<uint64_t>(item->count()));
        count->set_guaranteed(true);
        count->set_loot_tag(Serverproto::NONE);
        count->set_vip_exclusive(false);
        ItemList.push_back(count);
    }
}

void ItemCountInfoPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // Kept as a member because GetCurrentContext returns it and the view callback below reads it.
    _context = Cast<TransitionContext>(context);
    if (!_context) {
        LogError("ItemCountInfoPopupController needs its context");
        Close();
        completed();
        return;
    }
    LoadView<ItemCountInfoPopupView>({this, [this, completed](const Ref<ItemCountInfoPopupView>& view) {
                                          view->SetData(_context->ItemList, _context->Title);
                                          completed();
                                      }});
}

void ItemCountInfoPopupController::HandleDispatchAction(
    DClubRewardChestInfoItemDetailsDropListItemAction action) {
    // Without a Detail there is no item id to request, so the action is ignored.
    if (action.Detail) {
        _dispatchSystem->Dispatch(
            InventoryItemDetailsController::Request(action.Detail->item_id(), true, false));
    }
}

void ItemCountInfoPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    LootTableInfoListItem::InitializeList(Fields().ScrollRect, this, _items);
}

void ItemCountInfoPopupView::SetData(std::vector<Message<Serverproto::ItemCount>> items,
                                     std::string_view title) {
    Fields().Title->SetText(title);
    // The items are stored before the row count is set, so that rows bound for the new count find
    // their data.
    _items = std::move(items);
    Fields().ScrollRect->SetDataCount(static_cast<int>(_items.size()));
}

void ItemCountInfoPopupView::ViewShown() {
    APopupView::ViewShown();
    if (const Ref<CanvasGroup>& root = Fields().AnimationRoot) {
        // The view may be shown more than once; killing the earlier sequence keeps two of them
        // from animating the same root.
        if (_popIn) {
            _popIn->Kill();
        }
        _popIn = TweenUtil::CreatePopInSequence(root);
        _popIn->Restart();
    }
}

void ItemCountInfoPopupView::ViewShuttingDown() {
    APopupView::ViewShuttingDown();
    if (_popIn) {
        _popIn->Kill();
    }
    Fields().ScrollRect->Shutdown();
}

}  // namespace Taviolo

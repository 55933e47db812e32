/*
 * Shows which items were converted and what they became, as two lists side by side in the data.
 * The controller turns the server's conversions into item and count pairs, loads the view and
 * hands them over. The view keeps the lists and fills each row from them on demand. A tapped row
 * comes back to the controller as an action, which opens that item's details.
 */
#include "player/item_details/item_conversion_popup_controller.h"

#include <cstdlib>
#include <limits>

#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/item_details/item_conversion_popup_view.h"
#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {

REGISTER_TYPE(ItemConversionPopupController);
REGISTER_VIEW(ItemConversionPopupView);

void ItemConversionPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    if (!_context) {
        LogError("ItemConversionPopupController needs its context");
        completed();
        Close();
        return;
    }
    // The taken amount comes as a negative count from the server; the one amount without a positive twin
    // is shown as the largest, rather than overflowing.
    const auto amount = [](int64_t count) {
        // A taken count of -250 is shown as 250. The smallest value has to be caught before llabs,
        // whose result would not fit.
        return count == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max()
                                                            : std::llabs(count);
    };
    ItemConversionPopupView::Lists lists;
    // Each conversion adds one entry to both lists, even if an item is unknown, so the same index
    // in the two belongs to the same conversion.
    for (const Message<Serverproto::InventoryItemConversion>& conversion : _context->Conversions) {
        lists.first.push_back(
            {_gamedataDc->GetInventoryItem(conversion->from().id()), amount(conversion->from().count())});
        lists.second.push_back(
            {_gamedataDc->GetInventoryItem(conversion->to().id()), conversion->to().count()});
    }
    // The lists are captured by value, since the view may load after this method has returned.
    LoadView<ItemConversionPopupView>({this, [lists, completed](const Ref<ItemConversionPopupView>& view) {
                                           view->SetData(lists);
                                           completed();
                                       }});
}

void ItemConversionPopupController::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Only its own rows: a row of the screen below, or of a reveal that a purchase brings up over it, is
    // not this popup's to answer.
    const auto view = GetView<ItemConversionPopupView>();
    if (view && action.OwnerIdentifier == Ref<Object>(view)) {
        // The details open without leave to navigate away, so the player stays with this popup.
        _dispatchSystem->Dispatch(InventoryItemDetailsController::Request(action.ItemId, false, false));
    }
}

void ItemConversionPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    // The view passes itself as the rows' owner, which is the identity that the controller
    // compares when a row is tapped.
    const auto initialize = [this](const Ref<InventoryItemListItem>& row) {
        if (row) {
            row->Initialize(WidgetDependencies(), Ref<Object>(this));
        }
    };
    const auto bind = [](const std::vector<ItemConversionPopupController::ConversionData>& list,
                         const Ref<InventoryItemListItem>& row, int index) {
        // An index outside the current data leaves the row as it was instead of reading past the
        // list.
        if (row && IsValidIndex(list, index)) {
            row->SetItem(list[index].Item, list[index].Count);
        }
    };
    Fields().FromItems->Initialize<InventoryItemListItem>(
        {this,
         [this, bind](const Ref<InventoryItemListItem>& row, int index) { bind(_lists.first, row, index); }},
        {this, initialize});
    Fields().ToItems->Initialize<InventoryItemListItem>(
        {this,
         [this, bind](const Ref<InventoryItemListItem>& row, int index) { bind(_lists.second, row, index); }},
        {this, initialize});
}

// The lists are stored before the counts are set, because the rows bind from the stored lists and
// setting a count may ask for rows at once.
void ItemConversionPopupView::SetData(Lists lists) {
    _lists = std::move(lists);
    Fields().FromItems->SetDataCount(static_cast<int>(_lists.first.size()));
    Fields().ToItems->SetDataCount(static_cast<int>(_lists.second.size()));
}

// The lists' callbacks point at this view, so they are shut down before the base class takes it
// apart.
void ItemConversionPopupView::ViewShuttingDown() {
    Fields().FromItems->Shutdown();
    Fields().ToItems->Shutdown();
    APopupView::ViewShuttingDown();
}

}  // namespace Taviolo

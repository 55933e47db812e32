/*
 * Declares a popup view that keeps its own copy of the item list and feeds it to a scroll rect by
 * index. It also handles item taps, which reach it as dispatched actions rather than direct
 * callbacks.
 */
#pragma once

#include <vector>

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "player/model/item_actions.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;

/// The items that the server granted for milestone tables that ran out.
class ResolvedEventMilestoneRewardsView final : public APopupView,
                                                public Handles<DInventoryItemListItemAction> {
public:
    VIEW_FIELDS(APopupView) { SERIALIZED(Ref<WrappedScrollRect>, ItemsScrollRect); };

    // Replaces the whole list. Needs the view's asset to be loaded, because it writes to the
    // scroll rect at once.
    void SetItems(std::vector<Serverproto::InventoryItem> items);
    void ClosePopupView() override;

    const std::vector<Serverproto::InventoryItem>& Items() const { return _items; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void BindItem(const Ref<InventoryItemListItem>& row, int index);

    Inject<GamedataDomainController> _gamedataDC{this};
    // Backs the visible rows: its size and the scroll rect's data count are set together in
    // SetItems.
    std::vector<Serverproto::InventoryItem> _items;
};

}  // namespace Taviolo

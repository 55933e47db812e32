/*
 * Declares a view with two callers: the controller sets the item id, shows the view and ticks it,
 * while the item-find module works through `IItemFindListView` to bind rows and report results.
 * The id has to be set before the list makes its first rows.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "store/widgets/i_item_find_list_view.h"

namespace Taviolo {

class GamedataDomainController;
class InventoryItemUtil;

/// The where-to-find screen: the searched item above the list of its sources, or a text when it has none.
class ItemFindView final : public AStandardView, public IItemFindListView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<RawImage>, ItemImage);
        SERIALIZED(Ref<Label>, ItemNameLabel);
        SERIALIZED(Ref<Label>, NoLocationsLabel);
        // The view forwards its own tick and shutdown to this list.
        SERIALIZED(Ref<WrappedScrollRect>, ItemFindScrollRect);
    };

    // Only stores the id. It neither starts a search nor refreshes rows already made.
    void SetCurrentFindItemDefId(uint64_t itemId) { _findItemDefId = itemId; }
    void TickUpdate();

    void SetListItemBindDataDelegate(WrappedScrollRect::BindDataDelegate bindDataDelegate) override;
    void SetTutorialPointAtLookup(ItemFindListIndexTutorialPointAtLookup lookup) override;
    void SetItemFindResults(uint64_t itemId, int itemFindEntryCount) override;
    // This screen supplies no goal count of its own, which differs from a goal of 0.
    std::optional<int64_t> GetItemGoalCount() override { return std::nullopt; }
    void RebindItemFindList() override;

    Ref<RectTransform> GetDynamicPointAtObject(std::string_view pointAtId) override;

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void InitializeItemFindListItem(const Ref<WrappedScrollRectListItem>& listItem);

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<InventoryItemUtil> _inventoryItemUtil{this};
    // May be unset. `GetDynamicPointAtObject` tests it and otherwise leaves the id to the base
    // view.
    ItemFindListIndexTutorialPointAtLookup _itemFindPointAtLookup;
    /// What the template says where an item has no sources.
    std::string _noLocationsText;
    // 0 until the controller sets it; the controller refuses to open the screen for item 0.
    uint64_t _findItemDefId = 0;
    bool _listInitialized = false;
};

}  // namespace Taviolo

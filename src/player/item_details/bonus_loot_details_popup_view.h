/*
 * Declares the popup view that shows the running bonus loot as rows in one scroll rect. SetData
 * takes the server's messages, while the rows themselves are kept in the view as list item data.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "player/item_details/bonus_loot_details_list_item.h"
#include "player/item_details/item_conversion_popup_controller.h"
#include "player/model/item_actions.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;
class LootTableInfoListItem;

/// The bonus loot that runs, a title and a description each.
class BonusLootDetailsPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) { SERIALIZED(Ref<WrappedScrollRect>, BonusLootRect); };

    void SetData(const std::vector<Message<Serverproto::BonusLootData>>& bonusLootData);
    // It dereferences BonusLootRect without a check, so the view's fields must be bound before
    // anyone asks for the bounds.
    Ref<RectTransform> ListBounds() const {
        return Cast<RectTransform>(Fields().BonusLootRect->GetTransform());
    }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    std::vector<BonusLootDetailsItemData> _rows;
};

}  // namespace Taviolo

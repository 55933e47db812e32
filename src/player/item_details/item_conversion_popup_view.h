/*
 * Declares a popup view with two scroll lists, FromItems and ToItems, backed by a single pair of
 * ConversionData vectors. SetData takes the pair by value, so a caller can move its vectors in.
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
#include "player/item_details/item_conversion_popup_controller.h"
#include "player/model/item_actions.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;
class LootTableInfoListItem;

/// The items that became others, and what they became.
class ItemConversionPopupView final : public APopupView {
public:
    using Lists = std::pair<std::vector<ItemConversionPopupController::ConversionData>,
                            std::vector<ItemConversionPopupController::ConversionData>>;

    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, FromItems);
        SERIALIZED(Ref<WrappedScrollRect>, ToItems);
    };

    // Both halves of the pair have the same type, so the compiler does not catch a swap: callers
    // and the two lists must agree on which half comes first.
    void SetData(Lists lists);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    Lists _lists;
};

}  // namespace Taviolo

/*
 * Declares the view of a titled list of item amounts, which keeps its own copy of the items and a
 * pop-in animation. SetData fills the list and the title, and ViewShown starts the animation.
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

/// A titled list of fixed amounts.
class ItemCountInfoPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, ScrollRect);
        SERIALIZED(Ref<Label>, Title);
        // Without this root, ViewShown plays no animation and _popIn stays null.
        SERIALIZED_OPTIONAL(Ref<CanvasGroup>, AnimationRoot);
    };

    void SetData(std::vector<Message<Serverproto::ItemCount>> items, std::string_view title);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;

private:
    std::vector<Message<Serverproto::ItemCount>> _items;
    // Created anew on each showing and killed on shutdown.
    Ref<TweenSequence> _popIn;
};

}  // namespace Taviolo

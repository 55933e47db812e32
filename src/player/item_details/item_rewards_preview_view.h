/*
 * Declares the view that lists reward ranges under a title and a description. SetData supplies all
 * three; the row callbacks then draw from _rewards and from the injected game data. The view also
 * handles item actions itself, which its controller does not.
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

/// What can still be won.
class ItemRewardsPreviewView final : public APopupView, public Handles<DInventoryItemListItemAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, TitleLabel);
        SERIALIZED(Ref<Label>, DescriptionLabel);
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        // Optional: without it no show animation is built, and ViewShown and shutdown skip it.
        SERIALIZED_OPTIONAL(Ref<CanvasGroup>, WindowRoot);
    };

    void SetData(std::vector<Message<Serverproto::ItemCountRange>> rewards, std::string_view titleKey,
                 std::string_view descriptionKey);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;

private:
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

    Inject<GamedataDomainController> _gamedataDc{this};
    Ref<TweenSequence> _showAnimation;
    // Read by index whenever a row is bound, so its size and the scroll rect's data count must
    // change together.
    std::vector<Message<Serverproto::ItemCountRange>> _rewards;
};

}  // namespace Taviolo

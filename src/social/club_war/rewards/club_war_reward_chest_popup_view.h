/*
 * Declares the view that displays a single chest, both as a popup and as a handler of item taps.
 * SetData is its only entry for data, and the rows are bound from the rewards stored there.
 */
#pragma once

#include <vector>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "player/model/item_actions.h"
#include "proto/serverproto.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;

/// What one opened chest of the war held, under its model and the name of the member who opened it. A tapped
/// item shows its details.
class ClubWarRewardChestPopupView final : public APopupView, public Handles<DInventoryItemListItemAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<SceneObject>, ChestRoot);
        SERIALIZED(Ref<Label>, PlayerName);
        SERIALIZED(Ref<Label>, ChestName);
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        SERIALIZED(Ref<CanvasGroup>, WindowRoot);
    };

    // Call after the view has loaded; the controller does so from its load callback.
    void SetData(const Message<Serverproto::ClubWarReward>& chest);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void InitializeReward(const Ref<InventoryItemListItem>& item);
    void BindReward(const Ref<InventoryItemListItem>& item, int index);

    Inject<GamedataDomainController> _gamedataDc{this};
    // Created on load and unloaded at shutdown, so the chest's model is requested through it only
    // in between.
    Ref<SingleAssetRegistry> _chestRegistry;
    // The index of a reward is the index of its row. Emptied at shutdown, after the list itself.
    std::vector<Message<Serverproto::InventoryItem>> _rewards;
    Ref<TweenSequence> _showSequence;
};

}  // namespace Taviolo

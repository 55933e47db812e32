/*
 * Declares a popup view with two ways to fill it: an inventory delta, whose items go into recycled
 * scroll rows, or a finished text for a label. The view keeps the item messages itself, so rows
 * can be bound by index after the setter has returned.
 */
#pragma once

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {

/// Lists the items of a video's reward, or describes it in words.
class AdRewardView final : public APopupView, public Handles<DInventoryItemListItemAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        // The list and the words have a container each, so one form can be shown without the
        // other.
        SERIALIZED(Ref<SceneObject>, RewardsContainer);
        SERIALIZED(Ref<SceneObject>, LabelContainer);
        SERIALIZED(Ref<Label>, RewardLabel);
    };

    void SetRewardsItems(const Message<Serverproto::InventoryDelta>& rewards);
    void SetRewardsText(std::string_view text);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

    void InitializeRow(const Ref<InventoryItemListItem>& row);
    void BindRow(const Ref<InventoryItemListItem>& row, int index);

    Inject<GamedataDomainController> _gamedataDc{this};

    /// What the ad gave: its gains alone.
    std::vector<Message<Serverproto::InventoryItem>> _rewards;
};

}  // namespace Taviolo

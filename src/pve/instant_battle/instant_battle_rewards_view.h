/*
 * Declares the popup view that lists won items, keeps its own copies of them for the scroll list
 * to bind, and answers taps on its rows.
 */
#pragma once

#include <string_view>
#include <vector>

#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "player/model/item_actions.h"
#include "proto/serverproto.h"

namespace Taviolo {

class ClubDomainController;
class GamedataDomainController;
class InventoryItemListItem;
class ItemFindTracker;
class PlayerDomainController;

/// The list of what battles won without fighting have brought, and a button to be done with it.
class InstantBattleRewardsView final : public APopupView, public Handles<DInventoryItemListItemAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        SERIALIZED(Ref<Button>, DoneButton);
        SERIALIZED(Ref<Label>, TitleLabel);
    };

    // Replaces the whole list and needs the serialized fields to be loaded. The title is left
    // alone, so an overridden title survives later calls.
    void SetData(const Serverproto::InventoryDelta& delta);
    void OverrideTitleText(std::string_view text);

    // The reference points into the view itself, and its contents change with the next SetData.
    const std::vector<Serverproto::InventoryItem>& Rewards() const { return _rewards; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    static constexpr size_t INITIAL_REWARD_CAPACITY = 30;

    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void BindReward(const Ref<InventoryItemListItem>& row, int index);

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<ItemFindTracker> _itemFindTracker{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<ClubDomainController> _clubDc{this};
    // Items are held by value, so rows can still be bound after the delta given to SetData is
    // gone.
    std::vector<Serverproto::InventoryItem> _rewards;
};

}  // namespace Taviolo

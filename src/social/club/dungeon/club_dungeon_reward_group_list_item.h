#pragma once

#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "player/model/item_actions.h"
#include "social/club/dungeon/club_dungeon_rewards_widget.h"

namespace Taviolo {

class InventoryItemListItem;

/// One reward group of the dungeon's rewards panel: its name, its items in a row, and a highlight for the
/// group that the club has reached. A tapped item opens its details.
class ClubDungeonRewardGroupListItem final : public WrappedScrollRectListItem,
                                             public Handles<DInventoryItemListItemAction> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const DClubDungeonRewardGroup& rewardGroup);
    void Shutdown() override;

private:
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void BindReward(const Ref<InventoryItemListItem>& row, int index);
    void InitializeReward(const Ref<InventoryItemListItem>& row);

    Ref<WidgetDependencyContainer> _dependencies;
    DClubDungeonRewardGroup _rewardGroup;

    SERIALIZED(Ref<WrappedScrollRect>, _rewardsScrollRect);
    SERIALIZED(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<SceneObject>, _highlightedBackground);
};

}  // namespace Taviolo

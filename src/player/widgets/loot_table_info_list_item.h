#pragma once

#include <vector>

#include "engine/core/errors.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/view.h"
#include "framework/views/widget_dependency_container.h"
#include "player/widgets/inventory_item_icon_widget.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;
class InventoryUtility;
class PlayerDomainController;

/// One drop of a loot table or one fixed amount of a list: the item's icon, name, amount, chance and VIP
/// marks, and how many the player has.
class LootTableInfoListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const Serverproto::ItemCountRange& range);
    void SetData(const Serverproto::ItemCount& itemCount);
    void Shutdown() override;

    /// Makes `list` a list of these rows for `owner`, row k showing `entries[k]`; the entries are read at
    /// each bind, so the owner refills them and sets the list's count.
    template <class Entry>
    static void InitializeList(const Ref<WrappedScrollRect>& list, AView* owner,
                               const std::vector<Message<Entry>>& entries) {
        list->Initialize<LootTableInfoListItem>(
            {owner,
             [&entries](const Ref<LootTableInfoListItem>& row, int index) {
                 if (row && IsValidIndex(entries, index)) {
                     row->SetData(*entries[index]);
                 }
             }},
            {owner, [owner](const Ref<LootTableInfoListItem>& row) {
                 if (row) {
                     row->Initialize(owner->WidgetDependencies());
                 }
             }});
    }

private:
    /// Shows `range` with the amounts given, which may be wider than the range's own 32-bit counts.
    void Show(const Serverproto::ItemCountRange& range, uint64_t countMin, uint64_t countMax);
    void Clicked();

    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _lm;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<PlayerDomainController> _playerDc;
    Ref<InventoryUtility> _inventoryUtility;
    Message<Serverproto::ItemCountRange> _range;

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<InventoryItemIconWidget>, _icon);
    SERIALIZED_OPTIONAL(Ref<Graphic>, _background);
    SERIALIZED(Ref<Label>, _itemNameLabel);
    SERIALIZED(Ref<Label>, _quantityLabel);
    SERIALIZED(Ref<Label>, _ownedLabel);
    SERIALIZED(Ref<SceneObject>, _chanceIcon);
    SERIALIZED(Ref<SceneObject>, _vipIcon);
    SERIALIZED(Ref<SceneObject>, _ownedContent);
    SERIALIZED(Ref<SceneObject>, _quantityContent);
};

}  // namespace Taviolo

/*
 * Declares a row of the bonus loot list and the pair of text keys it shows. The keys are
 * translated only when a row is filled, so the data can be built without a localization manager.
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

/// The texts of one bonus loot row, as keys.
struct BonusLootDetailsItemData {
    // A copy of its own, so the row data does not depend on the message it came from.
    std::string Title;
    std::string Description;
};

/// A row of the bonus loot popup.
class BonusLootDetailsListItem final : public WrappedScrollRectListItem {
public:
    // Must run before SetData, which translates through the manager stored here.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies) { _lm = dependencies->LocManager(); }
    void SetData(const BonusLootDetailsItemData& data);

private:
    Ref<LocalizationManager> _lm;

    SERIALIZED(Ref<Label>, _titleLabel);
    SERIALIZED(Ref<Label>, _descriptionLabel);
};

}  // namespace Taviolo

/*
 * Words an item's owned count for a label: against the next goal, alone, or as maxed. SetData
 * reads the count, goal and maximum once per call, so a later change shows only when the owner
 * calls it again. The same call switches the indicator by whether any unit can use the item.
 */
#include "player/widgets/item_owned_widget.h"

#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {
namespace {

// A maximum of this value counts as none, so no owned count is maxed against it.
constexpr uint32_t NO_MAXIMUM = std::numeric_limits<uint32_t>::max();

}  // namespace

ItemOwnedWidget::ItemOwnedWidget(Ref<Label> label, Ref<SceneObject> canBeUsedIndicator,
                                 const Ref<WidgetDependencyContainer>& dependencies)
    : _playerDc(dependencies->Resolve<PlayerDomainController>()),
      _inventoryUtility(dependencies->Resolve<InventoryUtility>()),
      _lm(dependencies->LocManager()),
      _label(std::move(label)),
      _canBeUsedIndicator(std::move(canBeUsedIndicator)) {}

void ItemOwnedWidget::SetData(uint64_t itemId, std::string_view itemOwnedMaxLocKey) {
    const int64_t owned = _playerDc->GetItemCount(itemId);
    const uint32_t goal = _inventoryUtility->GetNextGoalCount(itemId);
    const uint32_t max = _inventoryUtility->GetMaxCount(itemId);
    // Reaching the maximum is enough: 10 of 10 is maxed. A maximum of 0 is maxed even with none
    // owned.
    _maxed = max != NO_MAXIMUM && owned >= max;

    // The goal matters only below the maximum. With 3 owned, a goal of 5 shows 3 against 5, and a
    // goal of 0 shows 3 alone.
    if (!_maxed && goal != 0) {
        TextUtil::SetAbbreviatedFraction(_label, owned, goal);
    } else if (!_maxed) {
        TextUtil::SetAbbreviatedNumber(_label, owned);
    } else if (!itemOwnedMaxLocKey.empty()) {
        _label->SetText(_lm->Localize(itemOwnedMaxLocKey));
    } else if (max != 0) {
        // Without a text from the caller, a maxed item shows its count against the maximum; a
        // maximum of 0 takes the short text below instead.
        TextUtil::SetAbbreviatedFraction(_label, owned, max);
    } else {
        _label->SetText(_lm->Localize("ITEM_OWNED_MAX_SHORT"));
    }
    EngineUtil::SetActive(_canBeUsedIndicator, _inventoryUtility->AnyUnitCanUseGear(itemId));
}

}  // namespace Taviolo

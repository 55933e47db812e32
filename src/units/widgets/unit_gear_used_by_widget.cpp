/*
 * Shows which units InventoryUtility returns for a gear id and turns a tap on one into a
 * DUnitGearUsedByAction. SetGear fills and sorts `_units` and gives the scroll rect their count;
 * BindUnit then fills each row from that vector by index. Taps come back through the dispatch
 * system, so Initialize has to run before SetGear.
 */
#include "units/widgets/unit_gear_used_by_widget.h"

#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "player/model/inventory_utility.h"
#include "units/model/unit_gear_actions.h"
#include "units/model/unit_sorter.h"
#include "units/widgets/unit_list_item.h"

namespace Taviolo {

REGISTER_TYPE(UnitGearUsedByWidget);

void UnitGearUsedByWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dependencies = dependencies;
    _lm = dependencies->LocManager();
    _dispatchSystem = dependencies->DispatchSystem();
    _inventoryUtility = dependencies->Resolve<InventoryUtility>();
    _unitSorter = dependencies->Resolve<UnitSorter>();
    _dispatchSystem->Register(this);
    // Rows get the scroll rect as their owner identifier, which HandleDispatchAction compares to
    // tell this list's taps from those of other lists.
    _unitScrollRect->Initialize<UnitListItem>(
        {this, &UnitGearUsedByWidget::BindUnit},
        {this, [this](const Ref<UnitListItem>& row) { row->Initialize(_dependencies, _unitScrollRect); }});
}

void UnitGearUsedByWidget::Shutdown() {
    if (_dispatchSystem) {
        _dispatchSystem->Unregister(this);
    }
    _unitScrollRect->Shutdown();
    _inventoryUtility = nullptr;
    _unitSorter = nullptr;
    _lm = nullptr;
    _dispatchSystem = nullptr;
    _dependencies = nullptr;
}

void UnitGearUsedByWidget::SetGear(uint64_t gearId, uint64_t ignoredUnitId) {
    _units = _inventoryUtility->GetUnitsThatCanUseGear(gearId, ignoredUnitId);
    // Sorted before the count is handed over, as rows find their unit by its position in `_units`.
    _unitSorter->Sort(_units);
    const int count = static_cast<int>(_units.size());
    _unitScrollRect->SetDataCount(count);
    if (_unitCountLabel) {
        // 9 units read as the plain number 9; 10 or more get the overflow text, built with 9.
        if (count <= MAX_UNIT_COUNT_LABEL_TRUNCATE) {
            TextUtil::SetNumber(_unitCountLabel, count);
        } else {
            _unitCountLabel->SetText(
                _lm->Localize("GENERIC_NUMBER_OVERFLOW_TRUNCATE", MAX_UNIT_COUNT_LABEL_TRUNCATE));
        }
    }
    if (_noOtherUnitsLabel) {
        _noOtherUnitsLabel->GetSceneObject()->SetActive(_units.empty());
    }
}

void UnitGearUsedByWidget::BindUnit(const Ref<UnitListItem>& row, int index) {
    if (index >= 0 && index < static_cast<int>(_units.size())) {
        row->SetUnit(_units[index]);
        row->TakeTaps(_rowsTakeTaps);
    }
}

void UnitGearUsedByWidget::TakeRowTaps(bool takes) {
    // Stored before the rows are bound again, as BindUnit is what passes the flag on to a row.
    _rowsTakeTaps = takes;
    _unitScrollRect->BindAllListItemData();
}

void UnitGearUsedByWidget::HandleDispatchAction(DUnitListItemAction action) {
    if (action.OwnerIdentifier == _unitScrollRect &&
        action.Type == DUnitListItemAction::ActionType::Clicked && _dispatchSystem) {
        _dispatchSystem->Dispatch(DUnitGearUsedByAction{action.UnitDefinitionId, Ref<Object>(this)});
    }
}

}  // namespace Taviolo

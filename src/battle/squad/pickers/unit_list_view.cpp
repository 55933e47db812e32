/*
 * Shows one scrolling list built from two runs, the eligible units first and the ineligible ones
 * after them, so a row's index alone tells which run it belongs to. SetUnitList stores what the
 * rows are drawn from and then sets the row count; SetFilteredData replaces only the first run and
 * the count. Binding reads the stored members for each row. Taps on a row come in as one action
 * and go out as another that carries just the definition id.
 */
#include "battle/squad/pickers/unit_list_view.h"

#include "battle/model/battle_restriction_evaluator.h"
#include "engine/core/lists.h"

namespace Taviolo {

REGISTER_VIEW(UnitListView);

namespace {

// Compares definition ids, not message objects, so a separate copy of the same unit still matches.
// A null list or a null entry counts as no match.
bool HoldsDefinition(const std::shared_ptr<const UnitListView::Units>& units, uint64_t definitionId) {
    return units && Lists::Any(*units, [definitionId](const Message<Serverproto::Unit>& unit) {
               return unit && unit->definition_id() == definitionId;
           });
}

}  // namespace

void UnitListView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    _dispatchSystem->Register(this);
    Fields().ScrollRect->Initialize<UnitListItem>({this, &UnitListView::BindListItem},
                                                  {this, &UnitListView::InitializeListItem});
    Fields().FilterButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DUnitListFilterSortRequestAction{}); }});
}

void UnitListView::ViewShuttingDown() {
    // Stops incoming actions before the list is shut down, since the handler compares against the
    // scroll rect.
    _dispatchSystem->Unregister(this);
    Fields().ScrollRect->Shutdown();
    Fields().FilterButton->Clicked.Clear();
    APopupView::ViewShuttingDown();
}

void UnitListView::SetUnitList(const Units& units, std::shared_ptr<const Units> selectedUnits,
                               std::shared_ptr<const Units> ineligibleUnits,
                               std::shared_ptr<const Units> activeBonusUnits,
                               const Ref<PersistedPlayerBattleUnits>& unitsBattleInfo,
                               const Message<Serverproto::Unit>& unitBeingReplaced,
                               const Gamedata::BattleRestriction* battleRestriction,
                               const Gamedata::UnitRecommendation* unitRecommendation) {
    _units = units;
    _selectedUnits = std::move(selectedUnits);
    _ineligibleUnits = std::move(ineligibleUnits);
    _activeBonusUnits = std::move(activeBonusUnits);
    _unitsBattleInfo = unitsBattleInfo;
    _unitBeingReplaced = unitBeingReplaced;
    _battleRestriction = battleRestriction;
    _unitRecommendation = unitRecommendation;
    // Only the eligible units count here. SetFilteredData leaves the button alone, so a filter
    // that keeps nothing can still be changed.
    Fields().FilterButton->GetSceneObject()->SetActive(!_units.empty());
    // Comes last because binding reads the members set above. With 12 units and 3 ineligible ones
    // there are 15 rows: 0 to 11 eligible, 12 to 14 not.
    Fields().ScrollRect->SetDataCount(static_cast<int>(_units.size()) + IneligibleCount());
}

// Without the ineligible units the count ends at the first run, so their rows are not asked for,
// though the list itself stays stored for a later call.
void UnitListView::SetFilteredData(const Units& units, bool includeIneligibleUnits) {
    _units = units;
    Fields().ScrollRect->SetDataCount(static_cast<int>(_units.size()) +
                                      (includeIneligibleUnits ? IneligibleCount() : 0));
}

void UnitListView::InitializeListItem(const Ref<UnitListItem>& listItem) {
    listItem->Initialize(WidgetDependencies(), Fields().ScrollRect);
}

void UnitListView::BindListItem(const Ref<UnitListItem>& listItem, int index) {
    const bool eligible = index < std::ssize(_units);
    // With 12 eligible units, index 13 gives 1, the second ineligible unit. For an eligible row
    // the value is negative and goes unused.
    const int ineligibleIndex = index - static_cast<int>(_units.size());
    // An index beyond both runs, or one past the first when there is no second, leaves the row as
    // it was.
    if (!eligible && (!_ineligibleUnits || !IsValidIndex(*_ineligibleUnits, ineligibleIndex))) {
        return;
    }
    const Message<Serverproto::Unit>& unit = eligible
                                                 ? _units[static_cast<size_t>(index)]
                                                 : (*_ineligibleUnits)[static_cast<size_t>(ineligibleIndex)];
    listItem->SetUnit(unit);
    listItem->SetEligible(eligible);
    if (eligible) {
        // Stands in for a missing selection, because the evaluator is given a list and not a
        // pointer.
        static const BattleRestrictionEvaluator::Units NO_SQUAD;
        listItem->SetUnitIsNoLongerEligible(BattleRestrictionEvaluator::IsUnitNoLongerEligibleForSquad(
            unit, _unitBeingReplaced, _selectedUnits ? *_selectedUnits : NO_SQUAD, _battleRestriction));
    } else {
        // Set even when false, so that a row bound before to another unit does not keep its mark.
        listItem->SetUnitIsNoLongerEligible(false);
    }
    listItem->SetSelected(HoldsDefinition(_selectedUnits, unit->definition_id()));
    const bool hasBonus = HoldsDefinition(_activeBonusUnits, unit->definition_id());
    listItem->SetActiveBonusEnabled(hasBonus,
                                    _unitRecommendation != nullptr ? Str(_unitRecommendation->Icon()) : "");
    if (_unitsBattleInfo) {
        listItem->ShowHealth(_unitsBattleInfo->IsAlive(unit->definition_id()),
                             _unitsBattleInfo->GetHealthPercent(unit->definition_id()),
                             static_cast<uint32_t>(unit->health()), false);
    } else {
        listItem->HideHealth();
    }
}

void UnitListView::HandleDispatchAction(DUnitListItemAction action) {
    // Rows of other lists can send the same action. InitializeListItem gave these rows the scroll
    // rect as owner, which is how they are told apart.
    if (action.Type == DUnitListItemAction::ActionType::Clicked &&
        action.OwnerIdentifier == Fields().ScrollRect) {
        _dispatchSystem->Dispatch(DUnitListViewAction{action.UnitDefinitionId});
    }
}

Ref<RectTransform> UnitListView::GetDynamicPointAtObject(std::string_view pointAtId) {
    if (pointAtId != "*first_unselected" || _units.empty()) {
        return nullptr;
    }
    int index = 0;
    // With no selection list every unit is unselected, so row 0 is the answer. Otherwise the first
    // unit outside the selection wins: if the first two of three are selected, index is 2, and if
    // all three are, it stays -1 and there is nothing to point at.
    if (_selectedUnits) {
        index = -1;
        for (int candidate = 0; candidate < std::ssize(_units); ++candidate) {
            if (!HoldsDefinition(_selectedUnits, _units[static_cast<size_t>(candidate)]->definition_id())) {
                index = candidate;
                break;
            }
        }
        if (index < 0) {
            return nullptr;
        }
    }
    // Scrolls there first, so that the row is in view before its item is asked for.
    Fields().ScrollRect->GoToIndex(index);
    const Ref<WrappedScrollRectListItem> row = Fields().ScrollRect->GetItem(index);
    return row ? row->GetSceneObject()->GetComponent<RectTransform>() : nullptr;
}

}  // namespace Taviolo

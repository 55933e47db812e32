/*
 * Shows one selectable row and dispatches an action when it is tapped. The row never changes its
 * own tick on a tap: the owner receives the action and answers with SetData or SetSelected.
 */
#include "units/widgets/filter_sort_list_item.h"

#include "framework/dispatch/dispatch_system.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(FilterSortListItem);

void FilterSortListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies, Type type,
                                    Ref<Object> ownerIdentifier) {
    _dispatchSystem = dependencies->DispatchSystem();
    _type = type;
    _ownerIdentifier = std::move(ownerIdentifier);
    _button->Clicked.Add({this, &FilterSortListItem::Clicked});
    // The label's colour is read before any highlight is applied, since SetHighlighted needs it to
    // restore the row when the highlight is taken off.
    _defaultLabelColor = _label->GetColor();
}

void FilterSortListItem::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    _button->Clicked.Clear();
    _dispatchSystem = nullptr;
    _ownerIdentifier = nullptr;
}

void FilterSortListItem::SetData(std::string_view labelText, bool selected) {
    _label->SetText(labelText);
    SetSelected(selected);
}

void FilterSortListItem::SetSelected(bool selected) {
    // The chosen row shows what it leads to already: a tap on it would change nothing.
    _button->SetInteractable(!selected);
    _checkboxBG->SetColor(selected ? _selectedColor : _unselectedColor);
    EngineUtil::SetActive(_checkmark, selected);
}

void FilterSortListItem::SetHighlighted(bool highlighted) {
    _label->SetColor(highlighted ? _highlightedLabelColor : _defaultLabelColor);
}

void FilterSortListItem::Clicked() {
    if (_dispatchSystem) {
        // The owner travels with the action so that a receiver can tell its own rows from those of
        // another popup, as FilterSortView does.
        _dispatchSystem->Dispatch(DFilterSortListItemAction{_type, ListItemDataIndex(), _ownerIdentifier});
    }
}

}  // namespace Taviolo

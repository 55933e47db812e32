/*
 * Runs a sliding panel with a list of filters and a list of sorts, keeps the current choice of
 * each, and reports both when a close button is pressed. Each tapped row dispatches an action that
 * comes back to HandleDispatchAction, which stores the new index and rebinds the rows so that
 * their ticks follow. SetData needs the scroll lists and the panel width that ViewAssetLoaded
 * prepares, so it has to come after it.
 */
#include "units/widgets/filter_sort_view.h"

#include "engine/core/lists.h"
#include "engine/tween/tweens.h"
#include "engine/ui/linear_layout.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_VIEW(FilterSortView);

namespace {

constexpr float SLIDE_IN_S = 0.3f;

}  // namespace

void FilterSortView::ViewAssetLoaded() {
    AView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    for (const Ref<Button>& closeButton : fields.CloseButtons) {
        closeButton->Clicked.Add({this, &FilterSortView::CloseClicked});
    }
    fields.FilterAllListItem->Initialize(WidgetDependencies(), FilterSortListItem::Type::Filter, this);
    fields.FilterAllListItem->SetData(_lm->Localize("FILTER_SORT_ALL"), true);
    fields.FilterScrollRect->Initialize<FilterSortListItem>(
        {this, &FilterSortView::BindFilterListItem}, {this, &FilterSortView::InitializeFilterListItem});
    fields.SortDefaultListItem->Initialize(WidgetDependencies(), FilterSortListItem::Type::Sort, this);
    fields.SortDefaultListItem->SetData(_lm->Localize("FILTER_SORT_DEFAULT"), true);
    fields.SortScrollRect->Initialize<FilterSortListItem>({this, &FilterSortView::BindSortListItem},
                                                          {this, &FilterSortView::InitializeSortListItem});

    const Ref<RectTransform>& panel = fields.FilterSortParent;
    // The full width is taken once, while both sections still stand in the panel. SetData narrows
    // the panel and must start from this value each time, or the width would shrink with every
    // call.
    _maxFilterSortParentSizeX = panel->Width();
    const Vector3 restingPosition = panel->LocalPosition();
    _showTween = Tweens::Sequence(this)->Reusable();
    // The zero-length move puts the panel two full widths to the left before the slide begins; a
    // panel 600 wide starts at x = -1200. The resting position is read before this, so the slide
    // ends where the layout placed the panel.
    _showTween->Append(Tweens::LocalMove(panel, {-2.0f * _maxFilterSortParentSizeX, 0.0f, 0.0f}, 0.0f))
        ->Append(Tweens::LocalMove(panel, restingPosition, SLIDE_IN_S)->SetEase(Ease::OutQuart));
    _dispatchSystem->Register(this);
}

void FilterSortView::ViewShuttingDown() {
    // Unregistering comes first, so that no row action reaches the view while its rows are being
    // shut down.
    _dispatchSystem->Unregister(this);
    KillTween(_showTween);
    SerializedFields& fields = Fields();
    for (const Ref<Button>& closeButton : fields.CloseButtons) {
        closeButton->Clicked.Clear();
    }
    fields.FilterAllListItem->Shutdown();
    fields.FilterScrollRect->Shutdown();
    fields.SortDefaultListItem->Shutdown();
    fields.SortScrollRect->Shutdown();
    AView::ViewShuttingDown();
}

void FilterSortView::ViewShown() {
    AView::ViewShown();
    if (_showTween) {
        // The sequence is reusable, so each showing replays the slide from its start.
        _showTween->Restart();
    }
}

// A filter index of -1 selects the fixed row for all filters, and DEFAULT_SORT_INDEX selects the
// fixed default sort row. The selections are stored before the lists are counted, because the bind
// callbacks read them to tick the right row.
void FilterSortView::SetData(std::vector<std::string> filters, std::optional<std::vector<std::string>> sorts,
                             int selectedFilter, int selectedSort,
                             std::optional<std::vector<int>> highlightedFilterIndices, bool useDefaultSort) {
    _filters = std::move(filters);
    _sorts = std::move(sorts);
    _selectedFilter = selectedFilter;
    _selectedSort = selectedSort;
    _highlightedFilterIndices = std::move(highlightedFilterIndices);

    SerializedFields& fields = Fields();
    const bool showFilters = !_filters.empty();
    EngineUtil::SetActive(fields.FilterParent, showFilters);
    if (showFilters) {
        fields.FilterAllListItem->SetSelected(_selectedFilter == -1);
        fields.FilterScrollRect->SetDataCount(static_cast<int>(_filters.size()));
        if (_selectedFilter >= 0) {
            fields.FilterScrollRect->GoToIndex(_selectedFilter);
        }
    }
    // No list of sorts and an empty one are treated alike: the section is hidden.
    const bool showSorts = _sorts && !_sorts->empty();
    EngineUtil::SetActive(fields.SortParent, showSorts);
    if (showSorts) {
        fields.SortDefaultListItem->SetVisible(useDefaultSort);
        fields.SortDefaultListItem->SetSelected(_selectedSort == DEFAULT_SORT_INDEX);
        fields.SortScrollRect->SetDataCount(static_cast<int>(_sorts->size()));
        if (_selectedSort >= 0) {
            fields.SortScrollRect->GoToIndex(_selectedSort);
        }
    }
    // A panel that shows one section is as wide as that section stands beside the other, and does not leave
    // the other's half of it empty.
    float width = _maxFilterSortParentSizeX;
    // The flags are equal when both sections show or neither does, and the panel then keeps its
    // full width. Otherwise the hidden section and the gap beside it come off: a panel of 800 with
    // a hidden section of 380 and spacing of 20 becomes 400 wide.
    if (showFilters != showSorts) {
        const Ref<RectTransform>& hidden = showFilters ? fields.SortParent : fields.FilterParent;
        const Ref<LinearLayout> row = hidden->Parent()->GetSceneObject()->GetComponent<LinearLayout>();
        width -= hidden->Width() + (row ? row->Spacing() : 0.0f);
    }
    fields.FilterSortParent->SetWidth(width);
}

void FilterSortView::SelectFilter(int filterIndex, bool goToIndex) {
    _selectedFilter = filterIndex;
    Fields().FilterAllListItem->SetSelected(_selectedFilter == -1);
    // Rebinding all rows clears the old tick and sets the new one without tracking which row held
    // it.
    Fields().FilterScrollRect->BindAllListItemData();
    if (goToIndex && _selectedFilter >= 0) {
        Fields().FilterScrollRect->GoToIndex(_selectedFilter);
    }
}

void FilterSortView::HandleDispatchAction(DFilterSortListItemAction action) {
    if (action.OwnerIdentifier != this) {
        return;
    }
    if (action.ItemType == FilterSortListItem::Type::Filter) {
        // A tapped row is already in sight, so the list is not scrolled to it.
        SelectFilter(action.Index, false);
        return;
    }
    _selectedSort = action.Index;
    Fields().SortDefaultListItem->SetSelected(_selectedSort == DEFAULT_SORT_INDEX);
    Fields().SortScrollRect->BindAllListItemData();
}

void FilterSortView::CloseClicked() {
    // Choices leave the view only here, both together; until then a tap changes nothing but the
    // view's own state.
    _dispatchSystem->Dispatch(DFilterSortViewClosedAction{_selectedFilter, _selectedSort, this});
}

void FilterSortView::InitializeFilterListItem(const Ref<FilterSortListItem>& item) {
    item->Initialize(WidgetDependencies(), FilterSortListItem::Type::Filter, this);
}

void FilterSortView::InitializeSortListItem(const Ref<FilterSortListItem>& item) {
    item->Initialize(WidgetDependencies(), FilterSortListItem::Type::Sort, this);
}

void FilterSortView::BindFilterListItem(const Ref<FilterSortListItem>& item, int index) {
    if (!IsValidIndex(_filters, index)) {
        return;
    }
    item->SetData(_filters[index], index == _selectedFilter);
    // The highlight is set on every bind, also to false, so a row reused for another filter does
    // not keep the colour of the last one.
    item->SetHighlighted(_highlightedFilterIndices && Lists::Contains(*_highlightedFilterIndices, index));
}

void FilterSortView::BindSortListItem(const Ref<FilterSortListItem>& item, int index) {
    if (!_sorts || !IsValidIndex(*_sorts, index)) {
        return;
    }
    item->SetData((*_sorts)[index], index == _selectedSort);
    item->SetHighlighted(false);
}

}  // namespace Taviolo

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/tween/tween_sequence.h"
#include "engine/ui/button.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/views/view.h"
#include "units/model/filter_sort_actions.h"
#include "units/widgets/filter_sort_list_item.h"

namespace Taviolo {

/// The popup in which a list is narrowed by one filter and put in one order. It shows the names it is given
/// with an "all" row and a "default" row on top, and reports the choices only when it is closed; what they
/// mean is for the controller that owns it.
class FilterSortView final : public AView, public Handles<DFilterSortListItemAction> {
public:
    static constexpr int DEFAULT_SORT_INDEX = -1;

    VIEW_FIELDS(AView) {
        SERIALIZED(std::vector<Ref<Button>>, CloseButtons);
        SERIALIZED(Ref<RectTransform>, FilterSortParent);
        SERIALIZED(Ref<RectTransform>, FilterParent);
        SERIALIZED(Ref<FilterSortListItem>, FilterAllListItem);
        SERIALIZED(Ref<WrappedScrollRect>, FilterScrollRect);
        SERIALIZED(Ref<RectTransform>, SortParent);
        SERIALIZED(Ref<FilterSortListItem>, SortDefaultListItem);
        SERIALIZED(Ref<WrappedScrollRect>, SortScrollRect);
    };

    ViewDepth Depth() const override { return ViewDepth::Popup; }

    /// A section without names is hidden. An index of -1 selects its "all" or "default" row.
    void SetData(std::vector<std::string> filters, std::optional<std::vector<std::string>> sorts,
                 int selectedFilter, int selectedSort,
                 std::optional<std::vector<int>> highlightedFilterIndices, bool useDefaultSort);
    void SelectFilter(int filterIndex, bool goToIndex);

    int SelectedFilter() const { return _selectedFilter; }
    int SelectedSort() const { return _selectedSort; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;

    void HandleDispatchAction(DFilterSortListItemAction action) override;

    void CloseClicked();
    void InitializeFilterListItem(const Ref<FilterSortListItem>& item);
    void InitializeSortListItem(const Ref<FilterSortListItem>& item);
    void BindFilterListItem(const Ref<FilterSortListItem>& item, int index);
    void BindSortListItem(const Ref<FilterSortListItem>& item, int index);

    std::vector<std::string> _filters;
    std::optional<std::vector<int>> _highlightedFilterIndices;
    std::optional<std::vector<std::string>> _sorts;
    int _selectedFilter = -1;
    int _selectedSort = -1;
    float _maxFilterSortParentSizeX = 0.0f;
    Ref<TweenSequence> _showTween;
};

}  // namespace Taviolo

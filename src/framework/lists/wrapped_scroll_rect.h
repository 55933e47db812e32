#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/ui/scroll_view.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/tessark.h"

namespace Tessark::UI {

class AWrappedLayoutGroup;

/// A list of any length, shown with only as many items as fit in its viewport and one line more. The items
/// that leave at one end come back at the other, bound to other rows. Templates make one with `<List>`,
/// `<ListRow>` or `<ListGrid>`.
///
///     Fields().Gifts->Initialize<GiftRow>({this, &GiftsView::BindRow}, {this, &GiftsView::InitializeRow});
///     Fields().Gifts->SetDataCount(count);
///
///     void GiftsView::BindRow(const Ref<GiftRow>& row, int index);     // overwrites all that the row shows
///
/// Its owner ticks it if it has timed scrolls or items that tick, and shuts it down.
class WrappedScrollRect : public ScrollView {
public:
    /// The rectangle whose size counts as that of the viewport.
    enum class ContentScale { Viewport, ScrollRect };

    template <class Item>
    using BindItem = Callback<void(const Ref<Item>& listItem, int dataIndex)>;
    template <class Item>
    using VisitItem = Callback<void(const Ref<Item>& listItem)>;
    using BindDataDelegate = BindItem<WrappedScrollRectListItem>;
    using InitializeListItemDelegate = VisitItem<WrappedScrollRectListItem>;

    /// Fixes the size of the pool by that of the viewport. `itemInitializeCallback` sees each new item once.
    /// The sticky item is bound like the others, unless it has a callback of its own.
    void Initialize(BindDataDelegate dataBindingCallback,
                    InitializeListItemDelegate itemInitializeCallback = nullptr, int initialDataCount = -1,
                    BindDataDelegate bindStickyDataCallback = nullptr);
    /// The same, with callbacks that take the items' own class.
    template <class Item>
    void Initialize(BindItem<Item> dataBindingCallback, VisitItem<Item> itemInitializeCallback = nullptr,
                    int initialDataCount = -1, BindItem<Item> bindStickyDataCallback = nullptr) {
        Initialize(ForAnyItem(dataBindingCallback), ForAnyItem(itemInitializeCallback), initialDataCount,
                   ForAnyItem(bindStickyDataCallback));
    }
    void TickUpdate();
    /// Shuts the items down and destroys them. The list can be initialized again.
    void Shutdown();

    int DataCount() const { return _dataCount; }
    /// Also binds every row in view anew.
    void SetDataCount(int dataCount, bool resetScrollPosition = true);
    void BindAllListItemData() { UpdatePooledItems(true); }

    /// Both bring the row to the start of the viewport, as far as the content reaches.
    void GoToIndex(int dataIndex);
    void ScrollToIndex(int dataIndex, float durationS, Action doneCallback = nullptr);
    bool IsAutoScrolling() const { return _autoScroller.has_value(); }
    /// The row that the list brings to the start of its viewport again each time it takes another shape, as a
    /// bar's chosen tab: a narrower window would leave it out of sight, and a wider one, where the bar had
    /// room for every tab, starts it again at its first. None by default: the list stays where it was.
    void KeepInView(std::optional<int> dataIndex) { _keptInView = dataIndex; }
    /// Along the scroll axis: 0 is the left or the bottom end.
    float GetNormalizedPosition() const;
    void SetNormalizedPosition(float normalizedPos);
    using ScrollView::SetNormalizedPosition;

    /// Null for a row that no pooled item stands for.
    Ref<WrappedScrollRectListItem> GetItem(int dataIndex) const;
    /// The item that the pool is cloned from, which keeps the template's own values.
    template <class Item = WrappedScrollRectListItem>
    Ref<Item> ItemTemplate() const {
        return Cast<Item>(_listItem);
    }
    /// Visits the whole pool, hidden items too, but not the sticky item.
    template <class Item = WrappedScrollRectListItem, class Visit>
    void ForEachItem(Visit visit) const {
        for (size_t index = 0; index < _pooledListItems.size(); ++index) {
            visit(Cast<Item>(_pooledListItems[index]));
        }
    }
    /// What the items are cloned from.
    const Ref<WrappedScrollRectListItem>& ListItem() const { return _listItem; }
    int ItemCountAlongScrollAxis() const;
    int ItemCountAlongNonScrollAxis() const;

    /// Pins a copy of the row to the viewport's edge whenever the row itself is not wholly in view.
    void MakeSticky(int index);
    void ClearSticky();

    /// Along its scroll axis, the length of all its rows, from their count and the size of the item.
    float WholeContentLength(Axis axis) const override;

    void OnFieldsLoaded() override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnRectResized() override;

protected:
    void SetContentAnchoredPosition(Vector2 position) override;

private:
    /// A timed scroll that is under way.
    struct AutoScroller {
        Vector2 initialPosition;
        Vector2 desiredPosition;
        float durationS = 0.0f;
        float elapsedS = 0.0f;
        Action doneCallback;
    };

    /// Where the sticky item shows: nowhere, at the end that the rows start from, or at the other.
    enum class StickyPlace { None, ViewportMin, ViewportMax };

    template <class Item, class... Args>
    static Callback<void(const Ref<WrappedScrollRectListItem>&, Args...)> ForAnyItem(
        const Callback<void(const Ref<Item>&, Args...)>& callback) {
        if (!callback) {
            return nullptr;
        }
        return {Unowned, [callback](const Ref<WrappedScrollRectListItem>& item, Args... args) {
                    callback(Cast<Item>(item), args...);
                }};
    }

    Axis ScrollAxis() const { return IsHorizontal() ? Axis::Horizontal : Axis::Vertical; }
    Vector2 CheckedViewportSize() const;
    /// Sizes the content to its rows and, when asked, centres rows that are shorter than the viewport.
    void FitContentToRows();
    void EndBetweenRows();
    void StopBetweenRows();
    /// Where the gap before the line of rows of this number starts and ends along the scroll axis.
    std::pair<float, float> GapBeforeLine(float line) const;
    Ref<WrappedScrollRectListItem> CreateItem(const Ref<Transform>& parent, int dataIndex);
    void FillPool();
    /// Adds and binds the items that a grown viewport shows.
    void FitToViewport();
    bool HasRow(int dataIndex) const { return dataIndex >= 0 && dataIndex < _dataCount; }
    void UpdatePooledItems(bool forceDataBind);
    void WrapAndMoveTo(Vector2 position);
    int TimesWrappedAt(Vector2 position) const;

    bool CanScrollTo(int dataIndex) const { return dataIndex >= 0 && dataIndex <= _dataCount; }
    Vector2 ScrollTarget(int dataIndex) const;
    void TickAutoScroller();
    void StopAutoScroller();

    void UpdateSticky();
    bool AreItemsPlaced() const;
    StickyPlace FindStickyPlace();
    void PlaceStickyItem(StickyPlace place);
    void CullItems(StickyPlace place);

    /// By default, the first list item in the content.
    SERIALIZED_OPTIONAL(Ref<WrappedScrollRectListItem>, _listItem);
    SERIALIZED(ContentScale, _contentScale, ContentScale::Viewport);
    /// Rows that are shorter, all together, than the viewport stand in its middle, and the list does not
    /// scroll.
    SERIALIZED(bool, _centersShortContent);
    /// Above 1, rows that leave room grow, each by one scale up to this, to fill it: a lone reward stands as
    /// large as its card lets it rather than small in its middle, and a grid's few cells, keeping their
    /// shape, in as many a line as lets them stand largest.
    SERIALIZED(float, _mostShortRowScale, 1.0f);
    /// Rows longer, all together, than the viewport end it sooner by what it would show of the next row when
    /// that is less than half of it: it ends in the gap after a whole row, and not across the top of one,
    /// which read as a line drawn by mistake at the screen's edge.
    SERIALIZED(bool, _endsBetweenRows);
    /// Rows longer, all together, than the viewport are followed by as much room as brings the viewport's
    /// near end, scrolled as far as it goes, into the gap before a row: the list keeps the part of a row that
    /// its far end shows at its start, as a hint that more follow, and its end shows no thin edge of a row at
    /// the near end, which read as a line drawn by mistake.
    SERIALIZED(bool, _stopsBetweenRows);
    /// By how much the viewport's far end now comes in.
    float _trimmed = 0.0f;

    std::vector<Ref<WrappedScrollRectListItem>> _pooledListItems;
    Ref<AWrappedLayoutGroup> _contentLayout;
    BindDataDelegate _dataBindingCallback;
    BindDataDelegate _stickyDataBindingCallback;
    InitializeListItemDelegate _itemInitializeCallback;
    // Made once, as the rows are rebound each time the list wraps.
    Action _updatePooledItems;
    /// The scroll position in whole lines.
    int _timesWrapped = 0;
    int _dataCount = 0;
    std::optional<AutoScroller> _autoScroller;
    Ref<WrappedScrollRectListItem> _cachedStickyTargetItem;
    std::optional<int> _stickyIndex;
    Ref<WrappedScrollRectListItem> _stickyItem;
    std::optional<int> _keptInView;
};

}  // namespace Tessark::UI

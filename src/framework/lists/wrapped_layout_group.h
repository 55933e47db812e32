#pragma once

#include "engine/core/callback.h"
#include "engine/ui/layout_group.h"
#include "framework/tessark.h"

namespace Tessark::UI {

/// The room between an item and the two ends of the viewport; negative where the item reaches past one. For a
/// list that runs downwards, the maximum is the bottom edge.
struct EdgeDistances {
    float ToMax = 0.0f;
    float ToMin = 0.0f;
};

/// The geometry of a `WrappedScrollRect`, on its content: how many items it needs, which row each of them
/// stands for, and where that row lies.
class AWrappedLayoutGroup : public LayoutGroup {
public:
    enum class RoundingMode { Floor, Ceiling };

    /// The lines that the pool has beyond those that fit.
    static constexpr int EXTRA_ROWS_OR_COLUMNS = 1;

    void Initialize(Axis scrollAxis, const RectTransform& listItem, Vector2 viewportDimensions);
    /// Takes a new viewport size, and the lines that it needs: a larger viewport adds lines to the pool, and
    /// a smaller one leaves those that it no longer needs spare, showing no row, as a list entered at that
    /// size would not have them. Lines across take as many items as the new size holds. Returns whether the
    /// lines or the items per line changed.
    bool FitToViewport(Vector2 viewportDimensions);

    /// The lines of the pool, and the items of a line.
    int ItemCountAlongScrollAxis() const { return _itemCountAlongScrollAxis; }
    int ItemCountAlongNonScrollAxis() const { return _itemCountAlongNonScrollAxis; }
    int TotalItemCount() const { return _itemCountAlongScrollAxis * _itemCountAlongNonScrollAxis; }
    int GetVisibleItemCount(Axis axis, RoundingMode roundingMode) const;

    /// The scale of each row, 1 unless the list grows its short rows to fill it.
    float ItemScale() const { return _itemScale; }
    void SetItemScale(float scale) { SetProperty(_itemScale, scale); }
    /// The largest scale, up to `most` and no less than 1, at which `dataCount` rows fit a viewport of that
    /// size; 1 for a layout that does not scale its rows.
    virtual float ScaleToFill(int dataCount, Vector2 viewportDimensions, float most) const;

    /// With one spacing.
    float ItemSizeAlongScrollAxis() const { return StepOn(_scrollAxis); }
    float FrontPadding() const { return GetPadding().Front(_scrollAxis); }
    float GetViewportSize(Axis axis) const { return Along(_viewportDimensions, axis); }
    float GetItemDimension(Axis axis) const { return Along(_itemDimensions, axis); }
    /// Whether the children are aligned to the right, or to the bottom.
    bool StartsAtFarEdge(Axis axis) const { return AlignmentOn(axis) == 1.0f; }

    /// The row that a pooled item stands for. Unless `clamped`, it is negative before the start of the list.
    int GetWrappedIndex(int originalIndex, bool clamped) const;
    /// Takes the scroll position in whole lines, and moves the items there after `preLayoutAction`.
    void SetTimesWrapped(int timesWrapped, const Action& preLayoutAction);
    /// Along the scroll axis, the length of that many rows with the padding.
    float ContentLength(int dataCount) const;
    void UpdateRectSizeToFitContent(int dataCount);
    /// The room before the first line, beyond the padding: what centres lines shorter than the viewport.
    float LeadingSpace() const { return _leadingSpace; }
    void SetLeadingSpace(float space) { SetProperty(_leadingSpace, space); }
    virtual EdgeDistances GetItemDistanceFromEdges(const RectTransform& item,
                                                   const RectTransform& viewportRect) const = 0;

    /// Sets the one callback that follows every placement pass.
    void OnLayoutUpdated(Action layoutChanged) { _layoutChanged = std::move(layoutChanged); }
    void ClearLayoutUpdatedEvents() { _layoutChanged = nullptr; }

    void SetLayout(Axis axis) final;
    bool CanLayOut() const override { return IsEnabled(); }

protected:
    virtual Vector2 ItemDimensionsOf(const RectTransform& listItem) const = 0;
    virtual int CountItemsPerLine() const = 0;
    virtual float GetItemSpacing(Axis axis) const = 0;
    virtual void PlaceChildren(Axis axis) = 0;
    /// Runs the placement pass that depends on the scroll position.
    virtual void SetLayoutElementPositions() = 0;

    Axis ScrollAxis() const { return _scrollAxis; }
    float StepOn(Axis axis) const { return GetItemDimension(axis) * _itemScale + GetItemSpacing(axis); }
    /// The length of that many items, with the spacing between them; none take no room, not less than none
    /// by a spacing that stands between no two of them.
    float SpanOf(Axis axis, int count) const;
    /// Where a line of a pool of `lineCount` lines lies at the present scroll position.
    int WrapLine(int line, int lineCount, bool clamped) const;
    EdgeDistances DistancesOn(Axis axis, const RectTransform& item, float viewportSize) const;

private:
    Vector2 _itemDimensions;
    Axis _scrollAxis = Axis::Vertical;
    int _timesWrapped = 0;
    int _itemCountAlongScrollAxis = 0;
    int _itemCountAlongNonScrollAxis = 0;
    Vector2 _viewportDimensions;
    float _leadingSpace = 0.0f;
    float _itemScale = 1.0f;
    Action _layoutChanged;
};

}  // namespace Tessark::UI

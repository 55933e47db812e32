/*
 * Works out which list row each pooled item stands for, and how many lines the pool needs.
 * Initialize has to come first, since the counts are zero until then; a viewport change then goes
 * through FitToViewport and a scroll through SetTimesWrapped, which has the derived layout place
 * its items again. Line numbers go round modulo the pool size, starting at the lines scrolled
 * past.
 */
#include "framework/lists/wrapped_layout_group.h"

#include "engine/ui/rect_transform.h"

namespace Tessark::UI {

void AWrappedLayoutGroup::Initialize(Axis scrollAxis, const RectTransform& listItem,
                                     Vector2 viewportDimensions) {
    _viewportDimensions = viewportDimensions;
    _scrollAxis = scrollAxis;
    _timesWrapped = 0;
    _itemDimensions = ItemDimensionsOf(listItem);
    // The counts read the viewport, scroll axis and item dimensions stored above, so they come
    // last.
    _itemCountAlongScrollAxis =
        GetVisibleItemCount(scrollAxis, RoundingMode::Ceiling) + EXTRA_ROWS_OR_COLUMNS;
    _itemCountAlongNonScrollAxis = CountItemsPerLine();
}

bool AWrappedLayoutGroup::FitToViewport(Vector2 viewportDimensions) {
    _viewportDimensions = viewportDimensions;
    const int needed = GetVisibleItemCount(_scrollAxis, RoundingMode::Ceiling) + EXTRA_ROWS_OR_COLUMNS;
    const bool refits = needed != std::exchange(_itemCountAlongScrollAxis, needed);
    // A grid that counts its columns from the viewport's width takes as many as the new width holds, as one
    // given its width by a layout only after it had its rows.
    const int itemsPerLine = CountItemsPerLine();
    const bool rewraps = itemsPerLine != std::exchange(_itemCountAlongNonScrollAxis, itemsPerLine);
    // Both counts are stored by now; working out the second inside this condition would skip it
    // whenever the first changed.
    return refits || rewraps;
}

int AWrappedLayoutGroup::GetVisibleItemCount(Axis axis, RoundingMode roundingMode) const {
    if (StepOn(axis) <= 0.0f) {
        return 1;
    }
    // A viewport of 500 with items of 100 and spacing 10 gives 510 / 110 = 4.6, so 5 rounded up or
    // 4 down.
    const float count = (GetViewportSize(axis) + GetItemSpacing(axis)) / StepOn(axis);
    return std::max(roundingMode == RoundingMode::Ceiling ? Math::CeilToInt(count) : Math::FloorToInt(count),
                    1);
}

int AWrappedLayoutGroup::GetWrappedIndex(int originalIndex, bool clamped) const {
    const int itemsPerLine = _itemCountAlongNonScrollAxis;
    if (itemsPerLine == 0) {
        return 0;
    }
    const int line = WrapLine(originalIndex / itemsPerLine, _itemCountAlongScrollAxis, clamped);
    return line * itemsPerLine + originalIndex % itemsPerLine;
}

void AWrappedLayoutGroup::SetTimesWrapped(int timesWrapped, const Action& preLayoutAction) {
    _timesWrapped = timesWrapped;
    // The action sees the new scroll position while the items still stand at their old places.
    preLayoutAction();
    SetLayoutElementPositions();
}

float AWrappedLayoutGroup::ContentLength(int dataCount) const {
    const int itemsPerLine = std::max(_itemCountAlongNonScrollAxis, 1);
    const int lines = Math::CeilToInt(static_cast<float>(dataCount) / static_cast<float>(itemsPerLine));
    return GetPadding().Total(_scrollAxis) + SpanOf(_scrollAxis, lines);
}

float AWrappedLayoutGroup::ScaleToFill(int, Vector2, float) const {
    return 1.0f;
}

void AWrappedLayoutGroup::UpdateRectSizeToFitContent(int dataCount) {
    HostRect().SetSize(_scrollAxis, ContentLength(dataCount));
}

void AWrappedLayoutGroup::SetLayout(Axis axis) {
    PlaceChildren(axis);
    _layoutChanged();
}

float AWrappedLayoutGroup::SpanOf(Axis axis, int count) const {
    return count > 0 ? StepOn(axis) * static_cast<float>(count) - GetItemSpacing(axis) : 0.0f;
}

int AWrappedLayoutGroup::WrapLine(int line, int lineCount, bool clamped) const {
    if (lineCount == 0) {
        return 0;
    }
    const int firstLine = clamped ? std::max(_timesWrapped, 0) : _timesWrapped;
    const int remainder = (line - firstLine) % lineCount;
    return firstLine + (remainder < 0 ? remainder + lineCount : remainder);
}

EdgeDistances AWrappedLayoutGroup::DistancesOn(Axis axis, const RectTransform& item,
                                               float viewportSize) const {
    const Vector2 corner =
        item.AnchoredPosition() + HostRect().AnchoredPosition() - item.SizeDelta() * item.Pivot();
    const float toMax = viewportSize + Along(corner, axis);
    // In a viewport of 400, a lower corner at -350 leaves 50 below; an item 100 high then has 250
    // above.
    return {toMax, viewportSize - Along(item.SizeDelta(), axis) - toMax};
}

}  // namespace Tessark::UI

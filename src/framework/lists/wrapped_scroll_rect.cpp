#include "framework/lists/wrapped_scroll_rect.h"

#include <cmath>

#include "engine/core/lists.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "framework/lists/wrapped_linear_layout_group.h"
#include "framework/logging/log.h"
#include "framework/time/chronos.h"

namespace Tessark::UI {
namespace {

constexpr float SAME_POSITION_DISTANCE_SQUARED = 1e-10f;
/// Lengths closer than this, in points, are one.
constexpr float SAME_LENGTH = 0.01f;

bool IsSamePosition(Vector2 a, Vector2 b) {
    return (a - b).LengthSquared() < SAME_POSITION_DISTANCE_SQUARED;
}

void DestroyItem(const Ref<WrappedScrollRectListItem>& item) {
    if (item) {
        item->Shutdown();
        item->GetSceneObject()->Destroy();
    }
}

}  // namespace

REGISTER_TYPE(WrappedScrollRect);

void WrappedScrollRect::Initialize(BindDataDelegate dataBindingCallback,
                                   InitializeListItemDelegate itemInitializeCallback, int initialDataCount,
                                   BindDataDelegate bindStickyDataCallback) {
    _stickyDataBindingCallback = std::move(bindStickyDataCallback);
    _itemInitializeCallback = std::move(itemInitializeCallback);
    _dataBindingCallback = std::move(dataBindingCallback);

    const Ref<RectTransform> itemRect = _listItem->GetRectTransform();
    _contentLayout = Content()->GetComponent<AWrappedLayoutGroup>();
    _contentLayout->Initialize(ScrollAxis(), *itemRect, CheckedViewportSize());
    if (itemRect->IsChildOf(*Content())) {
        itemRect->GetSceneObject()->SetActive(false);
    }
    if (initialDataCount > 0) {
        SetDataCount(initialDataCount);
    }
}

void WrappedScrollRect::TickUpdate() {
    ForEachItem([](const Ref<WrappedScrollRectListItem>& item) {
        if (item->IsVisible()) {
            item->TickUpdate();
        }
    });
    if (_autoScroller) {
        TickAutoScroller();
    }
}

void WrappedScrollRect::Shutdown() {
    std::ranges::for_each(std::exchange(_pooledListItems, {}), &DestroyItem);
    ClearSticky();
    StopAutoScroller();
    _dataBindingCallback = nullptr;
    _itemInitializeCallback = nullptr;
    _timesWrapped = 0;
    _dataCount = 0;
    // Back at its start, where no line is wrapped: started again, the list stands as one just loaded, and its
    // first fill binds the lines that a list just loaded binds rather than wrapping back from where it stood.
    if (const Ref<RectTransform>& content = Content()) {
        content->SetAnchoredPosition(Vector2::Zero());
        StopMovement();
    }
}

void WrappedScrollRect::SetDataCount(int dataCount, bool resetScrollPosition) {
    const bool hasCountChanged = Change(_dataCount, dataCount);
    FillPool();
    FitContentToRows();
    if (resetScrollPosition) {
        SetContentAnchoredPosition(Vector2::Zero());
    }
    UpdatePooledItems(true);
    if (hasCountChanged) {
        _contentLayout->SetLayout(Axis::Vertical);
        // A layout around the list that fits it to its rows asks for their new length.
        Layout::MarkForRebuild(HostRect());
    }
    UpdateSticky();
}

void WrappedScrollRect::GoToIndex(int dataIndex) {
    if (CanScrollTo(dataIndex)) {
        StopAutoScroller();
        SetContentAnchoredPosition(ScrollTarget(dataIndex));
    }
}

void WrappedScrollRect::ScrollToIndex(int dataIndex, float durationS, Action doneCallback) {
    if (!CanScrollTo(dataIndex)) {
        doneCallback();
        return;
    }
    _autoScroller = AutoScroller{.initialPosition = Content()->AnchoredPosition(),
                                 .desiredPosition = ScrollTarget(dataIndex),
                                 .durationS = std::max(durationS, std::numeric_limits<float>::min()),
                                 .doneCallback = std::move(doneCallback)};
    StopMovement();
}

float WrappedScrollRect::GetNormalizedPosition() const {
    return _contentLayout ? Along(NormalizedPosition(), ScrollAxis()) : 0.0f;
}

void WrappedScrollRect::SetNormalizedPosition(float normalizedPos) {
    SetNormalizedPosition(ScrollAxis(), normalizedPos);
    if (_contentLayout) {
        WrapAndMoveTo(Content()->AnchoredPosition());
    }
}

Ref<WrappedScrollRectListItem> WrappedScrollRect::GetItem(int dataIndex) const {
    return Lists::FindOrDefault(_pooledListItems,
                                [=](const auto& item) { return item->ListItemDataIndex() == dataIndex; });
}

int WrappedScrollRect::ItemCountAlongScrollAxis() const {
    return _contentLayout->ItemCountAlongScrollAxis();
}

int WrappedScrollRect::ItemCountAlongNonScrollAxis() const {
    return _contentLayout->ItemCountAlongNonScrollAxis();
}

void WrappedScrollRect::MakeSticky(int index) {
    ClearSticky();
    const Ref<WrappedScrollRectListItem> item = CreateItem(Viewport(), index);
    (_stickyDataBindingCallback ? _stickyDataBindingCallback : _dataBindingCallback)(item, index);
    item->SetVisible(false);
    _stickyItem = item;
    _stickyIndex = index;
    _contentLayout->OnLayoutUpdated({Weak{this}, &WrappedScrollRect::UpdateSticky});
    _contentLayout->MarkDirty();
}

void WrappedScrollRect::ClearSticky() {
    if (!std::exchange(_stickyIndex, std::nullopt)) {
        return;
    }
    _contentLayout->ClearLayoutUpdatedEvents();
    _cachedStickyTargetItem = nullptr;
    DestroyItem(std::exchange(_stickyItem, nullptr));
    CullItems(StickyPlace::None);
}

float WrappedScrollRect::WholeContentLength(Axis axis) const {
    return _contentLayout && axis == ScrollAxis() ? _contentLayout->ContentLength(_dataCount) : -1.0f;
}

void WrappedScrollRect::OnFieldsLoaded() {
    ScrollView::OnFieldsLoaded();
    if (!_listItem && Content()) {
        _listItem = Content()->GetComponentInChildren<WrappedScrollRectListItem>(Search::IncludeInactive);
    }
}

void WrappedScrollRect::OnBeginDrag(PointerEvent& event) {
    ScrollView::OnBeginDrag(event);
    StopAutoScroller();
}

void WrappedScrollRect::OnRectResized() {
    ScrollView::OnRectResized();
    FitToViewport();
    if (_contentLayout && (_centersShortContent || _mostShortRowScale > 1.0f)) {
        FitContentToRows();
        SetContentAnchoredPosition(Vector2::Zero());
    } else if (_contentLayout && (_endsBetweenRows || _stopsBetweenRows)) {
        // Its rows keep their length: a list that the player scrolled stays where it was.
        FitContentToRows();
    }
    if (_contentLayout && _keptInView) {
        GoToIndex(*_keptInView);
    }
}

void WrappedScrollRect::EndBetweenRows() {
    constexpr float LEAST_SHARE_SHOWN = 0.5f;
    const Axis axis = ScrollAxis();
    RectTransform& viewport = *Viewport();
    const float whole = Along(viewport.Size(), axis) + _trimmed;
    const float step = _contentLayout->ItemSizeAlongScrollAxis();
    const float row = _contentLayout->GetItemDimension(axis) * _contentLayout->ItemScale();
    const float past = whole - _contentLayout->FrontPadding();
    const bool isLonger = _contentLayout->ContentLength(_dataCount) > whole;
    const float shown = isLonger && step > 0.0f && past > 0.0f ? std::fmod(past, step) : 0.0f;
    const float trim = shown > 0.0f && shown < LEAST_SHARE_SHOWN * row ? shown : 0.0f;
    if (trim == _trimmed) {
        return;
    }
    // The far end comes in: the bottom of a list that scrolls up and down, the right of one that scrolls
    // sideways.
    Vector2 offsetMin = viewport.OffsetMin();
    Vector2 offsetMax = viewport.OffsetMax();
    if (axis == Axis::Vertical) {
        offsetMin.y += trim - _trimmed;
    } else {
        offsetMax.x -= trim - _trimmed;
    }
    _trimmed = trim;
    viewport.SetOffsets(offsetMin, offsetMax);
}

// The gap before a row runs from the end of the one before it to its own start.
std::pair<float, float> WrappedScrollRect::GapBeforeLine(float line) const {
    const float step = _contentLayout->ItemSizeAlongScrollAxis();
    const float row = _contentLayout->GetItemDimension(ScrollAxis()) * _contentLayout->ItemScale();
    const float end = _contentLayout->FrontPadding() + _contentLayout->LeadingSpace() + line * step;
    return {end - std::max(step - row, 0.0f), end};
}

void WrappedScrollRect::StopBetweenRows() {
    const Axis axis = ScrollAxis();
    const float length = Along(Content()->Size(), axis);
    const float room = length - Along(Viewport()->Size(), axis);
    const float step = _contentLayout->ItemSizeAlongScrollAxis();
    if (room <= 0.0f || step <= 0.0f) {
        return;
    }
    const float linesPassed =
        std::ceil((room - _contentLayout->FrontPadding() - _contentLayout->LeadingSpace()) / step);
    const float gapStart = GapBeforeLine(linesPassed).first;
    if (linesPassed < 1.0f || room >= gapStart - SAME_LENGTH) {
        return;
    }
    Content()->SetSize(axis, length + gapStart - room);
}

void WrappedScrollRect::FitContentToRows() {
    bool rescaled = false;
    if (_mostShortRowScale > 1.0f) {
        const float scale = _contentLayout->ScaleToFill(_dataCount, Viewport()->Size(), _mostShortRowScale);
        rescaled = scale != _contentLayout->ItemScale();
        _contentLayout->SetItemScale(scale);
        // A grid holds as many scaled cells a line as their new size lets it: the pool is dealt out anew.
        if (rescaled && _contentLayout->FitToViewport(CheckedViewportSize()) && !_pooledListItems.empty() &&
            _dataBindingCallback) {
            FillPool();
            UpdatePooledItems(false);
        }
    }
    _contentLayout->UpdateRectSizeToFitContent(_dataCount);
    if (_endsBetweenRows) {
        EndBetweenRows();
    }
    if (rescaled) {
        // Placed now, as a new leading space is below.
        _contentLayout->SetLayout(Axis::Horizontal);
        _contentLayout->SetLayout(Axis::Vertical);
    }
    if (_stopsBetweenRows) {
        StopBetweenRows();
    }
    if (!_centersShortContent) {
        return;
    }
    const Axis axis = ScrollAxis();
    const float rows = Along(Content()->Size(), axis);
    const float viewport = Along(Viewport()->Size(), axis);
    const float room = viewport - rows;
    const float leadingSpace = room > 0.0f ? room / 2 : 0.0f;
    if (room > 0.0f) {
        Content()->SetSize(axis, viewport);
    }
    if (leadingSpace != _contentLayout->LeadingSpace()) {
        // Placed now: a new size may come in the middle of a layout pass, which would not run the group
        // again.
        _contentLayout->SetLeadingSpace(leadingSpace);
        _contentLayout->SetLayout(axis);
    }
}

void WrappedScrollRect::SetContentAnchoredPosition(Vector2 position) {
    if (!_contentLayout) {
        return;
    }
    const Vector2 current = Content()->AnchoredPosition();
    const Vector2 target{IsHorizontal() ? position.x : current.x, IsVertical() ? position.y : current.y};
    if (!IsSamePosition(target, current)) {
        WrapAndMoveTo(target);
    }
}

// A viewport that has no length yet borrows that of the nearest ancestor that has.
Vector2 WrappedScrollRect::CheckedViewportSize() const {
    const Axis axis = ScrollAxis();
    Vector2 size = _contentScale == ContentScale::Viewport ? Viewport()->Size() : HostRect().Size();
    float& length = Along(size, axis);
    for (RectTransform* above = Viewport()->ParentRect(); above && length <= 0.0f;
         above = above->ParentRect()) {
        length = Along(above->Size(), axis);
    }
    if (length <= 0.0f) {
        Log::Warning(LogCategory::Ui,
                     "Viewport {0} for WrappedScrollRect is less than or equal to 0 and will probably not "
                     "display correctly",
                     axis == Axis::Horizontal ? "width" : "height");
    }
    return size;
}

Ref<WrappedScrollRectListItem> WrappedScrollRect::CreateItem(const Ref<Transform>& parent, int dataIndex) {
    Ref<WrappedScrollRectListItem> item = Clone(_listItem, parent);
    item->SetListItemDataIndex(dataIndex);
    _itemInitializeCallback(item);
    item->GetSceneObject()->SetActive(true);
    return item;
}

void WrappedScrollRect::FillPool() {
    while (std::ssize(_pooledListItems) < _contentLayout->TotalItemCount()) {
        _pooledListItems.push_back(CreateItem(Content(), -1));
    }
}

// A list that has no pool yet makes it whole when it gets its rows. One whose viewport shrank keeps the items
// it grew, spare and faded out whole, and binds the rows of a list entered at the new size.
void WrappedScrollRect::FitToViewport() {
    if (!_contentLayout) {
        return;
    }
    const Vector2 viewport = _contentScale == ContentScale::Viewport ? Viewport()->Size() : HostRect().Size();
    if (Along(viewport, ScrollAxis()) <= 0.0f || !_contentLayout->FitToViewport(CheckedViewportSize()) ||
        _pooledListItems.empty() || !_dataBindingCallback) {
        return;
    }
    FillPool();
    UpdatePooledItems(false);
    // Placed now: a new size may come in the middle of a layout pass, which would not run the group again.
    _contentLayout->SetLayout(Axis::Horizontal);
    _contentLayout->SetLayout(Axis::Vertical);
    _contentLayout->MarkDirty();
    // Rewrapped, the rows have a new length, which a layout that fits the list to them asks for.
    FitContentToRows();
    Layout::MarkForRebuild(HostRect());
}

// By index, since a callback may change the list.
void WrappedScrollRect::UpdatePooledItems(bool forceDataBind) {
    for (int index = 0; index < std::ssize(_pooledListItems); ++index) {
        const Ref<WrappedScrollRectListItem> item = _pooledListItems[index];
        // A grid rewrapped to fewer items a line keeps the items beyond its lines spare, showing no row: they
        // would wrap onto the rows of others.
        const bool isSpare = index >= _contentLayout->TotalItemCount();
        const int dataIndex = isSpare ? -1 : _contentLayout->GetWrappedIndex(index, false);
        const bool needsBinding = forceDataBind || dataIndex != item->ListItemDataIndex();
        item->SetListItemDataIndex(dataIndex);
        item->SetVisible(HasRow(dataIndex));
        if (needsBinding && HasRow(dataIndex)) {
            _dataBindingCallback(item, dataIndex);
        }
    }
    UpdateSticky();
}

void WrappedScrollRect::WrapAndMoveTo(Vector2 position) {
    if (Change(_timesWrapped, TimesWrappedAt(position))) {
        if (!_updatePooledItems) {
            _updatePooledItems = {Weak{this}, [this] { UpdatePooledItems(false); }};
        }
        _contentLayout->SetTimesWrapped(_timesWrapped, _updatePooledItems);
    }
    Content()->SetAnchoredPosition(position);
    UpdateSticky();
}

int WrappedScrollRect::TimesWrappedAt(Vector2 position) const {
    const float lineSize = _contentLayout->ItemSizeAlongScrollAxis();
    if (lineSize <= 0.0f) {
        return 0;
    }
    const bool movesAgainstAxis = IsHorizontal() || _contentLayout->StartsAtFarEdge(Axis::Vertical);
    const float scrolled = Along(position, ScrollAxis()) * (movesAgainstAxis ? -1.0f : 1.0f);
    return Math::FloorToInt((scrolled - _contentLayout->FrontPadding()) / lineSize);
}

Vector2 WrappedScrollRect::ScrollTarget(int dataIndex) const {
    const int line = dataIndex / _contentLayout->ItemCountAlongNonScrollAxis();
    float distance = _contentLayout->ItemSizeAlongScrollAxis() * static_cast<float>(line);
    if (_stopsBetweenRows && line > 0) {
        // Into the gap before the row, where no edge of the row before it shows.
        const auto [gapStart, gapEnd] = GapBeforeLine(static_cast<float>(line));
        distance = Math::Clamp(distance, gapStart, gapEnd);
    }
    const float room = Along(Content()->Size() - Viewport()->Size(), ScrollAxis());
    const float scrolled = Math::Clamp(distance, 0.0f, std::max(room, 0.0f));
    return IsHorizontal() ? Vector2{-scrolled, 0.0f} : Vector2{0.0f, scrolled};
}

void WrappedScrollRect::TickAutoScroller() {
    _autoScroller->elapsedS += Chronos::DeltaTimeS();
    const Vector2 from = _autoScroller->initialPosition;
    const Vector2 to = _autoScroller->desiredPosition;
    if (_autoScroller->elapsedS >= _autoScroller->durationS) {
        SetContentAnchoredPosition(to);
        StopAutoScroller();
        return;
    }
    const float progress = _autoScroller->elapsedS / _autoScroller->durationS;
    SetContentAnchoredPosition(Lerp(from, to, Math::SmoothStep(0.0f, 1.0f, progress)));
}

void WrappedScrollRect::StopAutoScroller() {
    if (const std::optional<AutoScroller> stopped = std::exchange(_autoScroller, std::nullopt)) {
        StopMovement();
        stopped->doneCallback();
    }
}

void WrappedScrollRect::UpdateSticky() {
    if (!_stickyIndex || !AreItemsPlaced()) {
        return;
    }
    const StickyPlace place = FindStickyPlace();
    PlaceStickyItem(place);
    CullItems(place);
}

// Until the layout has run, all items lie where the one that they were cloned from does.
bool WrappedScrollRect::AreItemsPlaced() const {
    return _pooledListItems.size() < 2 ||
           !IsSamePosition(_pooledListItems[0]->GetRectTransform()->AnchoredPosition(),
                           _pooledListItems[1]->GetRectTransform()->AnchoredPosition());
}

WrappedScrollRect::StickyPlace WrappedScrollRect::FindStickyPlace() {
    const int stickyIndex = *_stickyIndex;
    if (!_cachedStickyTargetItem || _cachedStickyTargetItem->ListItemDataIndex() != stickyIndex) {
        _cachedStickyTargetItem = GetItem(stickyIndex);
    }
    if (!_cachedStickyTargetItem) {
        // A spare item shows no row, and says nothing of where the rows lie.
        const bool liesFurtherOn = Lists::Any(_pooledListItems, [=, this](const auto& item) {
            return HasRow(item->ListItemDataIndex()) && item->ListItemDataIndex() < stickyIndex;
        });
        return liesFurtherOn ? StickyPlace::ViewportMax : StickyPlace::ViewportMin;
    }
    const EdgeDistances distances =
        _contentLayout->GetItemDistanceFromEdges(*_cachedStickyTargetItem->GetRectTransform(), HostRect());
    if (distances.ToMax < 0.0f) {
        return StickyPlace::ViewportMax;
    }
    return distances.ToMin < 0.0f ? StickyPlace::ViewportMin : StickyPlace::None;
}

void WrappedScrollRect::PlaceStickyItem(StickyPlace place) {
    if (place != StickyPlace::None) {
        RectTransform& rect = *_stickyItem->GetRectTransform();
        if (!_pooledListItems.empty()) {
            rect.SetSizeDelta(_pooledListItems.front()->GetRectTransform()->SizeDelta());
        }
        if (const auto layout = Cast<AWrappedHorizontalOrVerticalLayoutGroup>(_contentLayout)) {
            layout->PositionStickyItem(rect, place == StickyPlace::ViewportMax);
        }
    }
    _stickyItem->SetVisible(place != StickyPlace::None);
}

// Hides the rows that reach under the sticky item, or out of the viewport behind it: a row half under it
// would show its buttons where a tap reaches the sticky item.
void WrappedScrollRect::CullItems(StickyPlace place) {
    // Only a list places the sticky item at its edge, over the rows there.
    const bool isPlacedAtEdge =
        place != StickyPlace::None && Cast<AWrappedHorizontalOrVerticalLayoutGroup>(_contentLayout);
    const float stickyLength =
        isPlacedAtEdge ? Along(_stickyItem->GetRectTransform()->SizeDelta(), ScrollAxis()) : 0.0f;
    // A row that only touches the sticky item's edge is clear of it.
    constexpr float TOUCHING = 0.5f;
    ForEachItem([&](const Ref<WrappedScrollRectListItem>& item) {
        const EdgeDistances distances =
            _contentLayout->GetItemDistanceFromEdges(*item->GetRectTransform(), HostRect());
        const bool isCovered =
            (place == StickyPlace::ViewportMin && distances.ToMin < stickyLength - TOUCHING) ||
            (place == StickyPlace::ViewportMax &&
             (distances.ToMax <= 0.0f || distances.ToMax < stickyLength - TOUCHING));
        item->SetVisible(HasRow(item->ListItemDataIndex()) && !isCovered);
    });
}

}  // namespace Tessark::UI

#include "engine/ui/viewport_fit.h"

#include <algorithm>

#include "engine/ui/linear_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"

namespace Engine {
namespace {

float ExtraWantedBy(const RectTransform& rect, Axis axis);

// What the parts of a group that take its spare room would add to their lengths to show whole: along a
// column they add up; across a row the group is as long as its longest part, so a list beside a taller part
// wants only what it would stand past that part.
float ExtraWantedWithin(const RectTransform& rect, Axis axis) {
    const LayoutGroup* group = rect.Parts().layoutGroup.Get();
    if (group == nullptr || !group->CanLayOut()) {
        return 0.0f;
    }
    const bool addsUp = axis == Axis::Vertical ? Is<ColumnLayout>(group) : Is<RowLayout>(group);
    float extra = 0.0f;
    float longest = 0.0f;
    float longestWhole = 0.0f;
    for (const Ref<Transform>& child : rect.Children()) {
        const auto* part = dynamic_cast<const RectTransform*>(child.Get());
        if (part == nullptr || !Layout::TakesPart(*part)) {
            continue;
        }
        const float wanted = ExtraWantedBy(*part, axis);
        const float preferred = Layout::SizesOf(*part, axis).Preferred;
        extra += wanted;
        longest = std::max(longest, preferred);
        longestWhole = std::max(longestWhole, preferred + wanted);
    }
    return addsUp ? extra : longestWhole - longest;
}

// A scroll view that takes spare room wants what its content is longer than the length it asks for; a group
// that takes spare room hands it on to its own parts.
float ExtraWantedBy(const RectTransform& rect, Axis axis) {
    const LayoutSizes sizes = Layout::SizesOf(rect, axis);
    if (sizes.Flexible <= 0.0f) {
        return 0.0f;
    }
    if (const Ref<ScrollView> view = rect.GetComponent<ScrollView>(); view && view->IsActiveAndEnabled()) {
        return std::max(view->WholeContentLength(axis) - sizes.Preferred, 0.0f);
    }
    return ExtraWantedWithin(rect, axis);
}

}  // namespace

REGISTER_TYPE(ViewportFit);

RectTransform* ViewportFit::ContentRect() const {
    const std::vector<RectTransform*>& children = LayoutChildRects();
    const Ref<ScrollView> view = GetComponent<ScrollView>();
    if (view && view->Content()) {
        const auto content = std::ranges::find(children, view->Content().Get());
        return content != children.end() ? *content : nullptr;
    }
    return children.empty() ? nullptr : children.front();
}

void ViewportFit::CalculateLayoutInput(Axis axis) {
    const RectTransform* content = ContentRect();
    const LayoutSizes sizes = content != nullptr ? Layout::SizesOf(*content, axis) : LayoutSizes{0, 0, 0};
    const float blank = GetPadding().Total(axis);
    if (axis == Axis::Horizontal) {
        SetTotals(axis, {sizes.Min + blank, sizes.Preferred + blank, sizes.Flexible});
        return;
    }
    // A list in the content that takes its spare room is given as much more as shows its rows whole.
    const float wanted =
        sizes.Preferred + (content != nullptr ? ExtraWantedWithin(*content, axis) : 0.0f) + blank;
    const float most = _most >= 0.0f ? std::max(_most, _least) : wanted;
    const float preferred = std::clamp(wanted, _least, std::max(most, _least));
    // Given more room than its content, the viewport takes it and its content spreads over it.
    SetTotals(axis, {_least, preferred, 1.0f});
}

void ViewportFit::SetLayout(Axis axis) {
    RectTransform* content = ContentRect();
    if (content == nullptr) {
        return;
    }
    const RectTransform& viewport = HostRect();
    const float room = Along(viewport.Size(), axis) - GetPadding().Total(axis);
    if (axis == Axis::Horizontal) {
        PlaceChild(*content, axis, GetPadding().Left, room);
        return;
    }
    const float height = std::max(Layout::PreferredHeight(*content), room);
    // The content keeps the place that it was scrolled up to, within its reach; one that is not yet anchored
    // to the top was never placed here, and starts at its top.
    const bool isPlaced = content->AnchorMin().y == 1.0f && content->AnchorMax().y == 1.0f;
    const Rect bounds = content->BoundsIn(viewport);
    const float scrolled = isPlaced ? viewport.GetRect().YMax() - GetPadding().Top - bounds.YMax() : 0.0f;
    const Ref<ScrollView> view = GetComponent<ScrollView>();
    const bool isDragged = view && view->IsDragging();
    const float reach = height - room;
    PlaceChild(*content, axis, GetPadding().Top + (isDragged ? scrolled : std::clamp(scrolled, -reach, 0.0f)),
               height);
}

}  // namespace Engine

#include "engine/ui/layout.h"

#include "engine/core/app_static.h"
#include "engine/core/lists.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/size_fitter.h"

namespace Engine {
namespace {

// Layouts that keep resizing each other go on in the next frame.
constexpr int MAX_ROUNDS = 16;

// Plain lists, in the order of marking, whose room is kept from frame to frame: a relayout allocates nothing.
AppStatic<std::vector<Weak<RectTransform>>> s_marked;
AppStatic<std::vector<const RectTransform*>> s_underWay;
AppStatic<std::vector<Weak<RectTransform>>> s_roots;
/// Depth and place of each root in `s_roots`: sorted, the roots by depth in the order of marking.
AppStatic<std::vector<std::pair<int, size_t>>> s_rootOrder;

LayoutGroup* GroupOf(const RectTransform& rect) {
    LayoutGroup* group = rect.Parts().layoutGroup.Get();
    return group != nullptr && group->CanLayOut() ? group : nullptr;
}

bool HasLayout(const RectTransform& rect) {
    return GroupOf(rect) != nullptr || IfEnabled(rect.Parts().sizeFitter) != nullptr;
}

bool IsPlacedByParent(const RectTransform& rect) {
    const RectTransform* parent = rect.ParentRect();
    return parent != nullptr && GroupOf(*parent) != nullptr && Layout::TakesPart(rect);
}

RectTransform& LayoutRootOf(RectTransform& rect) {
    return IsPlacedByParent(rect) ? LayoutRootOf(*rect.ParentRect()) : rect;
}

int DepthOf(const Weak<RectTransform>& rect) {
    int depth = 0;
    for (Ref<Transform> node = rect; node; node = node->Parent()) {
        ++depth;
    }
    return depth;
}

// By index, since a group may add children as it runs.
template <class Visit>
void ForEachChildRect(const RectTransform& rect, Visit visit) {
    for (size_t index = 0; index < rect.Children().size(); ++index) {
        if (auto* child = dynamic_cast<RectTransform*>(rect.Children()[index].Get())) {
            visit(*child);
        }
    }
}

void RunOnLayoutChildren(const RectTransform& rect, void (*pass)(RectTransform&, Axis), Axis axis) {
    ForEachChildRect(rect, [&](RectTransform& child) {
        if (Layout::TakesPart(child)) {
            pass(child, axis);
        }
    });
}

void Fit(const RectTransform& rect, Axis axis) {
    if (SizeFitter* fitter = IfEnabled(rect.Parts().sizeFitter)) {
        fitter->SetLayout(axis);
    }
}

// A fitter runs in this pass too, so that a parent that leaves sizes alone sees the fitted one.
void Measure(RectTransform& rect, Axis axis) {
    if (LayoutGroup* group = GroupOf(rect)) {
        RunOnLayoutChildren(rect, &Measure, axis);
        Guarded([&] { group->CalculateLayoutInput(axis); }, rect.Name());
    }
    Fit(rect, axis);
}

void Place(RectTransform& rect, Axis axis) {
    Fit(rect, axis);
    if (LayoutGroup* group = GroupOf(rect)) {
        Guarded([&] { group->SetLayout(axis); }, rect.Name());
        RunOnLayoutChildren(rect, &Place, axis);
    }
}

void RebuildBelow(const RectTransform& parent) {
    ForEachChildRect(parent, [](RectTransform& child) {
        if (HasLayout(child) && !IsPlacedByParent(child)) {
            Layout::ForceRebuild(child);
        }
        RebuildBelow(child);
    });
}

LayoutSizes Overriding(const LayoutSizes& strong, const LayoutSizes& weak) {
    const auto choose = [](float first, float second) { return first >= 0.0f ? first : second; };
    return {choose(strong.Min, weak.Min), choose(strong.Preferred, weak.Preferred),
            choose(strong.Flexible, weak.Flexible)};
}

}  // namespace

LayoutSizes Layout::SizesOf(const RectTransform& rect, Axis axis) {
    LayoutSizes sizes;
    if (const LayoutElement* element = IfEnabled(rect.Parts().layoutElement)) {
        sizes = element->Sizes(axis);
    }
    if (const LayoutGroup* group = GroupOf(rect)) {
        sizes = Overriding(sizes, group->Totals(axis));
    }
    const Graphic* graphic = IfEnabled(rect.Parts().graphic);
    if (graphic != nullptr && sizes.Preferred < 0.0f) {
        sizes = Overriding(sizes, graphic->Measure(axis));
    }
    sizes = Overriding(sizes, {0.0f, 0.0f, 0.0f});
    sizes.Preferred = std::max(sizes.Preferred, sizes.Min);
    return sizes;
}

float Layout::PreferredWidth(const RectTransform& rect) {
    return SizesOf(rect, Axis::Horizontal).Preferred;
}

float Layout::PreferredHeight(const RectTransform& rect) {
    return SizesOf(rect, Axis::Vertical).Preferred;
}

bool Layout::TakesPart(const RectTransform& rect) {
    const LayoutElement* element = IfEnabled(rect.Parts().layoutElement);
    return rect.GetSceneObject()->IsActiveSelf() && (element == nullptr || !element->IgnoresLayout());
}

void Layout::MarkForRebuild(RectTransform& rect) {
    if (rect.IsExpired() || !rect.GetSceneObject()->IsActiveInHierarchy()) {
        return;
    }
    if (RectTransform& root = LayoutRootOf(rect); HasLayout(root)) {
        Lists::AddUnique(*s_marked, Weak<RectTransform>(&root));
    }
}

void Layout::MarkResized(RectTransform& rect) {
    if (!Lists::Contains(*s_underWay, &LayoutRootOf(rect))) {
        MarkForRebuild(rect);
    }
}

void Layout::ForceRebuild(RectTransform& rect) {
    if (!Lists::AddUnique(*s_underWay, &rect)) {
        return;
    }
    std::erase(*s_marked, Weak<RectTransform>(&rect));
    Guarded([&] {
        for (const Axis axis : BOTH_AXES) {
            Measure(rect, axis);
            Place(rect, axis);
        }
    });
    s_underWay->pop_back();
}

void Layout::RebuildTree(RectTransform& rect) {
    if (HasLayout(rect)) {
        ForceRebuild(LayoutRootOf(rect));
    }
    RebuildBelow(rect);
}

void Layout::RebuildMarked() {
    // Asked again from inside a layout, as a scroll view resized by it keeps its place: the rebuild under way
    // takes what that layout marks in its next round, and the roots that it walks stay as they are.
    if (!s_underWay->empty()) {
        return;
    }
    for (int round = 0; round < MAX_ROUNDS && !s_marked->empty(); ++round) {
        std::vector<Weak<RectTransform>>& roots = *s_roots;
        roots.assign(s_marked->begin(), s_marked->end());
        s_marked->clear();
        std::vector<std::pair<int, size_t>>& order = *s_rootOrder;
        order.clear();
        for (size_t index = 0; index < roots.size(); ++index) {
            order.emplace_back(DepthOf(roots[index]), index);
        }
        std::ranges::sort(order);
        for (const auto& [depth, index] : order) {
            if (const Weak<RectTransform>& root = roots[index]) {
                ForceRebuild(LayoutRootOf(*root));
            }
        }
    }
    s_roots->clear();
}

}  // namespace Engine

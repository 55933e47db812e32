/*
 * Places the feed's message rows from the bottom upwards and keeps the scroll view around them
 * vertical. The horizontal pass gives each row its width, from which its height follows; the
 * vertical pass then stacks the rows in child order, so the first child lies lowest, and sizes the
 * host to fit. Separately, the scroll rect checks each frame, after its base has updated, which
 * rows show only a sliver at the edge of the viewport and hides those.
 */
#include "social/chat/widgets/chat_feed_layout_group.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "social/chat/widgets/chat_message_list_item.h"

namespace Taviolo {

REGISTER_TYPE(ChatFeedLayoutGroup);
REGISTER_TYPE(ChatFeedScrollRect);

using Style = ChatMessageListItem::LayoutStyle;

float ChatFeedLayoutGroup::ParentSize(Axis axis) const {
    const RectTransform* parent = HostRect().ParentRect();
    // A host without a parent measures as zero instead of failing.
    return parent ? (axis == Axis::Horizontal ? parent->Width() : parent->Height()) : 0.0f;
}

void ChatFeedLayoutGroup::CollectRows() {
    _chatMessageListItems.clear();
    for (RectTransform* child : LayoutChildRects()) {
        if (const auto row = child->GetSceneObject()->GetComponent<ChatMessageListItem>()) {
            _chatMessageListItems.push_back(row);
        }
    }
}

void ChatFeedLayoutGroup::CalculateLayoutInput(Axis axis) {
    if (axis == Axis::Horizontal) {
        const float width = ParentSize(axis);
        SetTotals(axis, {width, width, -1.0f});
        return;
    }
    float height = 0.0f;
    for (const RectTransform* child : LayoutChildRects()) {
        // One gap too many is added here and taken off below: heights 40 and 60 with a spacing of
        // 10 give 120, then 110. In a parent 300 high the total becomes 300.
        height += child->Height() + _spacing;
    }
    if (height != 0.0f) {
        height -= _spacing;
    }
    height = std::max(height, ParentSize(axis));
    SetTotals(axis, {height, height, -1.0f});
}

void ChatFeedLayoutGroup::SetLayout(Axis axis) {
    // Relies on the horizontal input having been calculated before either pass.
    const float width = Totals(Axis::Horizontal).Preferred;
    CollectRows();
    if (axis == Axis::Horizontal) {
        // A row's height follows from its width, and the vertical pass needs it.
        for (const Ref<ChatMessageListItem>& row : _chatMessageListItems) {
            Cast<RectTransform>(row->GetTransform())->SetWidth(width);
            row->SetLayoutHorizontal();
        }
        return;
    }
    float y = GetPadding().Bottom;
    for (const Ref<ChatMessageListItem>& row : _chatMessageListItems) {
        const Ref<RectTransform> rect = Cast<RectTransform>(row->GetTransform());
        // Anchors sit at the lower left, and the pivot picks which part of the row lands on the
        // position. At a width of 400, an outgoing row has its right edge at 400, an incoming one
        // its left edge at 0, and an admin row its centre at 200. The pivot's zero height makes
        // `y` the row's bottom edge.
        switch (row->Style()) {
            case Style::Outgoing:
                rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
                rect->SetPivot({1.0f, 0.0f});
                rect->SetAnchoredPosition({width, y});
                break;
            case Style::Incoming:
                rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
                rect->SetPivot({0.0f, 0.0f});
                rect->SetAnchoredPosition({0.0f, y});
                break;
            case Style::Admin:
                rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
                rect->SetPivot({0.5f, 0.0f});
                rect->SetAnchoredPosition({width / 2.0f, y});
                break;
        }
        y += rect->Height() + _spacing;
    }
    // Drops the gap after the last row. With paddings of 5, a spacing of 10 and heights of 40 and
    // 60, the rows start at 5 and 55, `y` ends at 125 and the height is 120.
    const float height = _chatMessageListItems.empty() ? 0.0f : y + GetPadding().Top - _spacing;
    HostRect().SetSize({width, height});
}

void ChatFeedScrollRect::OnWake() {
    ScrollView::OnWake();
    SetHorizontal(false);
    SetVertical(true);
}

void ChatFeedScrollRect::OnLateUpdate() {
    ScrollView::OnLateUpdate();
    HideThinEdges();
}

void ChatFeedScrollRect::HideThinEdges() {
    const Ref<RectTransform> content = Content();
    const Ref<RectTransform> viewport = Viewport();
    if (!content || !viewport) {
        return;
    }
    const Rect view = viewport->GetRect();
    for (int index = 0; index < content->ChildCount(); ++index) {
        const Ref<RectTransform> row = Cast<RectTransform>(content->GetChild(index));
        if (!row || !row->GetSceneObject()->IsActiveSelf()) {
            continue;
        }
        const Rect bounds = row->BoundsIn(*viewport);
        // The overlap of row and viewport: a row from 490 to 550 in a view from 0 to 500 shows 10.
        // A row wholly outside comes out at zero or less and so is not a thin edge.
        const float shown = std::min(bounds.YMax(), view.YMax()) - std::max(bounds.y, view.y);
        const bool isThinEdge = shown > 0.0f && shown < THIN_EDGE && shown < THIN_EDGE_SHARE * bounds.height;
        Ref<CanvasGroup> group = row->GetSceneObject()->GetComponent<CanvasGroup>();
        // A row gets a CanvasGroup only when it first has to be hidden. One that already has a
        // group goes on, so that its alpha returns to 1 when more of it shows.
        if (!group && !isThinEdge) {
            continue;
        }
        if (!group) {
            group = row->GetSceneObject()->AddComponent<CanvasGroup>();
        }
        group->SetAlpha(isThinEdge ? 0.0f : 1.0f);
        // Zero alpha alone would still let the unseen row catch taps.
        group->SetBlocksRaycasts(!isThinEdge);
    }
}

void ChatFeedScrollRect::SetContentAnchoredPosition(Vector2 position) {
    // Whatever x the base asks for is dropped, so the content cannot drift sideways.
    ScrollView::SetContentAnchoredPosition({0.0f, position.y});
}

}  // namespace Taviolo

#pragma once

#include <vector>

#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "framework/tessark.h"

namespace Taviolo {

class ChatMessageListItem;

/// Stacks the message rows of a chat feed upwards from its bottom, in the order of its children: the first
/// child is the newest message. Each row stands to the side its style gives it.
class ChatFeedLayoutGroup final : public LayoutGroup {
public:
    void CalculateLayoutInput(Axis axis) override;
    void SetLayout(Axis axis) override;

private:
    float ParentSize(Axis axis) const;
    void CollectRows();

    SERIALIZED(float, _spacing, 16.0f);

    std::vector<Ref<ChatMessageListItem>> _chatMessageListItems;
};

/// A chat feed's scroll area: up and down only. A row that either end of the feed cuts to a thin edge is not
/// drawn until more of it scrolls into sight: a thin edge of a bubble reads as a line drawn by mistake, not
/// as more to come, and rows sized to their words leave one wherever the feed happens to rest.
class ChatFeedScrollRect final : public ScrollView {
public:
    /// The most of a row, in the feed's units, that counts as a thin edge of it...
    static constexpr float THIN_EDGE = 40.0f;
    /// ...when it is also less than this share of the row.
    static constexpr float THIN_EDGE_SHARE = 0.25f;

private:
    void OnWake() override;
    void OnLateUpdate() override;
    void SetContentAnchoredPosition(Vector2 position) override;
    /// Hides each row that an end of the feed cuts to a thin edge, and shows the others.
    void HideThinEdges();
};

}  // namespace Taviolo

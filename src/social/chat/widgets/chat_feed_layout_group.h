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

/// A chat feed's scroll area: up and down only.
class ChatFeedScrollRect final : public ScrollView {
private:
    void OnWake() override;
    void SetContentAnchoredPosition(Vector2 position) override;
};

}  // namespace Taviolo

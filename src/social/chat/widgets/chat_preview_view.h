#pragma once

#include <deque>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/view.h"

namespace Taviolo {

/// One line of the chat preview.
class ChatPreviewMessageListItem final : public WrappedScrollRectListItem {
public:
    /// Shows the text on its row, and where it runs longer than the row, on as many of the `rows` from its
    /// own down as it needs: the rows of the strip below it that no line holds. A text longer still ends in
    /// an ellipsis on the last.
    void SetData(const std::string& text, int rows = 1);

private:
    SERIALIZED(Ref<Label>, _messageLabel);
};

/// The last few lines of a channel, the newest sliding in at the bottom. A tap opens the chat. It lies over
/// the screen that shows it, whichever loaded first. A channel without lines shows the chat's mark alone.
class ChatPreviewView final : public AView {
public:
    VIEW_FIELDS(AView) {
        SERIALIZED(Ref<Image>, Strip);
        SERIALIZED(Ref<Button>, ChatButton);
        SERIALIZED(Ref<WrappedScrollRect>, ChatScrollRect);
    };

    static constexpr int MAX_PREVIEW_MESSAGES = 3;
    static constexpr float MSG_SCROLL_DURATION_S = 0.2f;

    ViewDepth Depth() const override { return ViewDepth::Hud; }
    bool WillHandleBackButton() const override { return false; }

    void AddChatMessage(const std::string& text);
    /// Takes out the line at that place, oldest first, and shows the newest of the rest at once.
    void RemoveChatMessage(int index);
    void ClearMessages();
    void TickUpdate();

    /// Oldest first.
    const std::deque<std::string>& Messages() const { return _chatMessages; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void BindLine(const Ref<ChatPreviewMessageListItem>& line, int index);
    void ShowStrip();

    std::deque<std::string> _chatMessages;
};

}  // namespace Taviolo

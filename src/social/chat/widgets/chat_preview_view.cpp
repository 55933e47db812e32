#include "social/chat/widgets/chat_preview_view.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "social/chat/services/chat_preview_controller.h"

namespace Taviolo {

REGISTER_VIEW(ChatPreviewView);
REGISTER_TYPE(ChatPreviewMessageListItem);

void ChatPreviewView::ViewAssetLoaded() {
    Fields().ChatButton->Clicked.Add({this, [this] { _dispatchSystem->Dispatch(DChatPreviewViewAction{}); }});
    Fields().ChatScrollRect->Initialize<ChatPreviewMessageListItem>({this, &ChatPreviewView::BindLine});
    ShowStrip();
}

void ChatPreviewView::ViewShuttingDown() {
    Fields().ChatButton->Clicked.Clear();
    Fields().ChatScrollRect->Shutdown();
}

void ChatPreviewMessageListItem::SetData(const std::string& text, int rows) {
    Label& label = *_messageLabel;
    RectTransform& box = *label.GetRectTransform();
    const float rowHeight = GetRectTransform()->GetRect().height;
    label.SetText(text);
    // The row's own box first, as the template lays it: one line, cut short with an ellipsis.
    box.SetOffsetMin({box.OffsetMin().x, 0.0f});
    label.SetWrap(false);
    label.SetMaxLines(0);
    if (rows <= 1 || rowHeight <= 0.0f) {
        return;
    }
    label.SetWrap(true);
    const float wanted = label.PreferredHeight(box.GetRect().width);
    const int taken = std::clamp(static_cast<int>(std::ceil(wanted / rowHeight)), 1, rows);
    if (taken <= 1) {
        label.SetWrap(false);
        return;
    }
    label.SetMaxLines(taken);
    box.SetOffsetMin({box.OffsetMin().x, -rowHeight * static_cast<float>(taken - 1)});
}

void ChatPreviewView::BindLine(const Ref<ChatPreviewMessageListItem>& line, int index) {
    if (index < 0 || static_cast<size_t>(index) >= _chatMessages.size()) {
        return;
    }
    // The newest line may take the rows below it that the strip leaves empty while it holds fewer lines than
    // it has room for: a long first message reads whole rather than cut short beside two empty rows.
    const int held = static_cast<int>(_chatMessages.size());
    const bool isNewest = index == held - 1;
    line->SetData(_chatMessages[index], isNewest ? MAX_PREVIEW_MESSAGES - held + 1 : 1);
}

void ChatPreviewView::AddChatMessage(const std::string& text) {
    while (_chatMessages.size() >= MAX_PREVIEW_MESSAGES) {
        _chatMessages.pop_front();
    }
    _chatMessages.push_back(text);
    const int count = static_cast<int>(_chatMessages.size());
    const Ref<WrappedScrollRect>& list = Fields().ChatScrollRect;
    list->SetDataCount(count, false);
    if (count > 1) {
        list->GoToIndex(count - 2);
    }
    list->ScrollToIndex(count - 1, MSG_SCROLL_DURATION_S);
    ShowStrip();
}

void ChatPreviewView::RemoveChatMessage(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _chatMessages.size()) {
        return;
    }
    _chatMessages.erase(_chatMessages.begin() + index);
    const int count = static_cast<int>(_chatMessages.size());
    const Ref<WrappedScrollRect>& list = Fields().ChatScrollRect;
    list->SetDataCount(count, false);
    list->BindAllListItemData();
    if (count > 0) {
        list->GoToIndex(count - 1);
    }
    ShowStrip();
}

void ChatPreviewView::ClearMessages() {
    _chatMessages.clear();
    Fields().ChatScrollRect->SetDataCount(0, true);
    ShowStrip();
}

// The strip's box stands only behind lines: without them, it would read as a panel left empty. The mark and
// the tap stay.
void ChatPreviewView::ShowStrip() {
    Fields().Strip->SetEnabled(!_chatMessages.empty());
}

void ChatPreviewView::TickUpdate() {
    Fields().ChatScrollRect->TickUpdate();
}

}  // namespace Taviolo

#include "social/chat/widgets/chat_preview_view.h"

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

void ChatPreviewView::BindLine(const Ref<ChatPreviewMessageListItem>& line, int index) {
    if (index >= 0 && static_cast<size_t>(index) < _chatMessages.size()) {
        line->SetData(_chatMessages[index]);
    }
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

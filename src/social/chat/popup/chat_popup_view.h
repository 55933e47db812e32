#pragma once

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "framework/controls/input_label.h"
#include "framework/controls/label.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "social/chat/widgets/i_chat_view.h"

namespace Engine {
class TweenSequence;
}

namespace Taviolo {

class ChatChannel;
class ChatFeed;
class ChatFeedScrollRect;
class ChatMessageListItem;
class EmoteKeyboardWidget;
class KeptDrafts;

/// The player has sent a message from the chat popup.
struct DChatPopupViewSendMessageAction {
    std::string MessageText{};
    Ref<ChatChannel> Channel{};
};

/// One channel's feed with its input and emotes, over another screen. It opens by fading its scrim in and
/// growing the feed from a flat line.
class ChatPopupView final : public APopupView, public IChatView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, HeaderLabel);
        SERIALIZED(Ref<InputLabel>, InputField);
        SERIALIZED(Ref<ChatMessageListItem>, MessageTemplate);
        SERIALIZED(Ref<ChatFeedScrollRect>, FeedScrollRect);
        SERIALIZED(Ref<SceneObject>, EmptyFeedLabel);
        SERIALIZED(Ref<SceneObject>, NoInputFillerImage);
        SERIALIZED(Ref<Image>, Scrim);
        SERIALIZED(Ref<CanvasGroup>, FeedRenderer);
        SERIALIZED(Ref<RectTransform>, FeedPositionOffset);
        SERIALIZED(float, IntroTime, 0.2f);
        SERIALIZED(float, ScrimFadeTime, 0.05f);
        SERIALIZED(Ref<Toggle>, KeyboardToggle);
        SERIALIZED(Ref<EmoteKeyboardWidget>, EmoteKeyboard);
    };

    static constexpr int MESSAGE_POOL_INITIAL_SIZE = 20;

    void SetSelectedChannel(const Ref<ChatChannel>& channel);
    void AddMessage(const Message<Serverproto::ChatMessage>& message);
    void LoadEmotes(std::vector<const Gamedata::InventoryItem*> emotes);
    void TickUpdate();

    /// What the player types in the input waits there, under that key, for the next time the popup opens.
    void KeepDraftAs(std::string key);

    void ClearInputField() override;
    Ref<RectTransform> GetFeedBounds() override;

    const Ref<ChatFeed>& Feed() const { return _feed; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void ViewShown() override;
    void Submit(const std::string& text);

    Inject<KeptDrafts> _drafts{this};
    Ref<ChatChannel> _selectedChannel;
    /// Holds `_messagePool`, the rows.
    Ref<ChatFeed> _feed;
    Ref<TweenSequence> _introTweener;
};

}  // namespace Taviolo

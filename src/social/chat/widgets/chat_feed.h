#pragma once

#include "engine/ui/toggle.h"
#include "framework/controls/input_label.h"
#include "framework/tessark.h"
#include "framework/util/component_archetype_pool.h"
#include "proto/serverproto.h"

namespace Engine {
class Container;
class SceneObject;
}  // namespace Engine

namespace Taviolo {

class ChatChannel;
class ChatFeedScrollRect;
class ChatMessageListItem;
class EmoteKeyboardWidget;

/// The message rows of a chat view's feed, the newest first among the feed's children, which the feed's
/// layout stacks upwards from the bottom. Rows are pooled, and a channel switch recycles them.
class ChatFeed final : public Object {
public:
    static constexpr int MESSAGE_POOL_INITIAL_SIZE = 20;
    /// As many as a channel holds.
    static constexpr int MAX_ACTIVE_ROWS = 80;
    /// Added to the feed's scroll speed when a message comes, so that it slides in.
    static constexpr float NEW_MESSAGE_VELOCITY = 1000.0f;

    /// `markChallenges` shows the marker of rows that hold an open challenge; `emptySign` shows while the
    /// feed has no row.
    ChatFeed(Ref<Container> container, const Ref<ChatMessageListItem>& messageTemplate,
             Ref<ChatFeedScrollRect> feedScrollRect, Ref<SceneObject> emptySign, bool markChallenges);

    /// All of the channel's messages, scrolled to the newest.
    void ShowChannel(const ChatChannel& channel);
    void AddMessage(const Message<Serverproto::ChatMessage>& message);
    void TickUpdate();
    void Destroy();
    /// Whether a tap on a player's line or avatar may act on that player, as it may not in a battle's chat.
    void ActOnPlayers(bool acts) { _actsOnPlayers = acts; }

    const std::vector<Ref<ChatMessageListItem>>& Rows() const { return _messagePool->ActiveItems(); }

private:
    Ref<ChatMessageListItem> AppendMessageListItem(const Message<Serverproto::ChatMessage>& message);
    void RebuildLayout();

    Ref<ComponentArchetypePool<ChatMessageListItem>> _messagePool;
    Ref<ChatFeedScrollRect> _feedScrollRect;
    Ref<SceneObject> _emptySign;
    bool _markChallenges;
    bool _actsOnPlayers = true;
};

/// What the input of a chat view is made of.
struct ChatInputParts {
    Ref<InputLabel> InputField;
    Ref<SceneObject> NoInputFillerImage;
    Ref<Toggle> KeyboardToggle;
    Ref<EmoteKeyboardWidget> EmoteKeyboard;
};

namespace ChatInput {

/// A read-only channel shows its filler in place of the input, and closes the emote keyboard.
void SetAvailable(const ChatInputParts& parts, bool isAvailable);
/// Refuses control characters and those that the input's fonts cannot show.
char32_t ValidateCharacter(const Ref<InputLabel>& input, char32_t added);

}  // namespace ChatInput

}  // namespace Taviolo

/*
 * Fills a chat feed with pooled message rows and governs the chat input. Switching channel returns
 * all rows to the pool and appends the channel's messages newest first, while a live message is
 * built the same way and then moved to the front. Both paths end in RebuildLayout, which also
 * updates the sign for an empty feed. The ChatInput functions keep no state and work on the parts
 * they are given.
 */
#include "social/chat/widgets/chat_feed.h"

#include "engine/text/font.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "social/chat/model/chat_channel.h"
#include "social/chat/model/chat_domain_controller.h"
#include "social/chat/widgets/chat_feed_layout_group.h"
#include "social/chat/widgets/chat_message_list_item.h"
#include "social/emotes/widgets/emote_keyboard_widget.h"

namespace Taviolo {

ChatFeed::ChatFeed(Ref<Container> container, const Ref<ChatMessageListItem>& messageTemplate,
                   Ref<ChatFeedScrollRect> feedScrollRect, Ref<SceneObject> emptySign, bool markChallenges)
    : _messagePool(New<ComponentArchetypePool<ChatMessageListItem>>(
          std::move(container), messageTemplate, MESSAGE_POOL_INITIAL_SIZE, PoolGrowth::Double)),
      _feedScrollRect(std::move(feedScrollRect)),
      _emptySign(std::move(emptySign)),
      _markChallenges(markChallenges) {
    // The template is only there to be copied; left active, it would show as a row of its own.
    messageTemplate->GetSceneObject()->SetActive(false);
}

void ChatFeed::ShowChannel(const ChatChannel& channel) {
    _messagePool->DespawnAllActiveItems();
    for (const Message<Serverproto::ChatMessage>& message : channel.Messages()) {
        AppendMessageListItem(message);
    }
    RebuildLayout();
    // Zero is the bottom of the content, where the newest row stands. The layout comes first
    // because the position is relative to the content's height.
    _feedScrollRect->SetVerticalNormalizedPosition(0.0f);
}

void ChatFeed::AddMessage(const Message<Serverproto::ChatMessage>& message) {
    const Ref<ChatMessageListItem> row = AppendMessageListItem(message);
    // A live line goes on top in arrival order, even when its clock is behind the one below; the
    // channel keeps time order, and the next rebuild of the feed follows it.
    row->GetTransform()->SetAsFirstSibling();
    RebuildLayout();
    // Added to the present speed rather than replacing it, so a scroll in progress carries on.
    _feedScrollRect->SetVelocity(_feedScrollRect->Velocity() + Vector2{0.0f, NEW_MESSAGE_VELOCITY});
    // Only a live emote is queued to play; ShowChannel adds old ones without this step.
    if (ChatDomainController::IsEmoteMessage(message->message())) {
        row->QueuePlayEmote();
    }
}

Ref<ChatMessageListItem> ChatFeed::AppendMessageListItem(const Message<Serverproto::ChatMessage>& message) {
    // Makes room before spawning: at 80 active rows the one sent earliest goes, 79 remain and the
    // new one makes 80 again. Age is judged by time sent, not by place in the feed, as a live line
    // may stand out of time order.
    if (_messagePool->NumActive() >= MAX_ACTIVE_ROWS) {
        Ref<ChatMessageListItem> earliest;
        for (const Ref<ChatMessageListItem>& row : _messagePool->ActiveItems()) {
            if (!earliest || row->TimeSent() < earliest->TimeSent()) {
                earliest = row;
            }
        }
        _messagePool->Despawn(earliest);
    }
    const Ref<ChatMessageListItem> row = _messagePool->Spawn();
    row->SetData(message, _actsOnPlayers);
    row->GetTransform()->SetParent(_feedScrollRect->Content(), Keep::Local);
    row->GetTransform()->SetAsLastSibling();
    row->SetLayoutHorizontal();
    if (_markChallenges) {
        // Sets the marker, despite reading like a question. It is called with false too, because a
        // pooled row may have held a challenge before.
        row->IsSocialPvpChallengePost(!message->social_challenge_post_id().empty());
    }
    return row;
}

void ChatFeed::RebuildLayout() {
    Layout::ForceRebuild(*_feedScrollRect->Content());
    // The sign is optional, and a feed without one skips this.
    if (_emptySign) {
        _emptySign->SetActive(_messagePool->NumActive() == 0);
    }
}

void ChatFeed::TickUpdate() {
    for (const Ref<ChatMessageListItem>& row : _messagePool->ActiveItems()) {
        row->TickUpdate();
    }
}

void ChatFeed::Destroy() {
    _messagePool->Destroy();
}

namespace ChatInput {

void SetAvailable(const ChatInputParts& parts, bool isAvailable) {
    parts.NoInputFillerImage->SetActive(!isAvailable);
    parts.InputField->GetSceneObject()->SetActive(isAvailable);
    parts.InputField->SetInteractable(isAvailable);
    parts.KeyboardToggle->GetSceneObject()->SetActive(isAvailable);
    parts.KeyboardToggle->SetInteractable(isAvailable);
    // Closing the input also closes the keyboard and clears its toggle, but opening the input
    // again does not bring the keyboard back.
    if (!isAvailable) {
        parts.EmoteKeyboard->ToggleKeyboard(false);
        parts.KeyboardToggle->SetIsOn(false);
        if (parts.KeyboardToggle->CheckMark()) {
            parts.KeyboardToggle->CheckMark()->GetSceneObject()->SetActive(false);
        }
    }
}

char32_t ValidateCharacter(const Ref<InputLabel>& input, char32_t added) {
    // Refuses 0x00 to 0x1F, which includes tab and line break, and 0x7F to 0x9F; 0xA0 is the first
    // above that range to pass. A result of 0 means that the character is refused, as it also is
    // when the input has no font.
    const bool isControl = added < 0x20 || (added >= 0x7F && added < 0xA0);
    const Ref<Font> font = input->GetFont();
    return !isControl && font && font->HasGlyph(added) ? added : 0;
}

}  // namespace ChatInput

}  // namespace Taviolo

/*
 * Shows one channel's feed and input, and turns submitted text into a dispatched action for its
 * controller. Loading the asset builds the intro tween, hooks up the input and creates the feed,
 * so the methods that use the feed need a loaded view. Showing it plays the intro, and shutting
 * down undoes the input's hooks before the base class shuts down.
 */
#include "social/chat/popup/chat_popup_view.h"

#include "app/kit/input/kept_drafts.h"
#include "app/kit/input/refused_input.h"
#include "engine/tween/tweens.h"
#include "social/chat/model/chat_channel.h"
#include "social/chat/widgets/chat_feed.h"
#include "social/chat/widgets/chat_feed_layout_group.h"
#include "social/chat/widgets/chat_message_list_item.h"
#include "social/emotes/widgets/emote_keyboard_widget.h"

namespace Taviolo {

REGISTER_VIEW(ChatPopupView);

namespace {

/// The feed opens from this scale.
constexpr Vector3 FLAT_SCALE{0.5f, 0.0f, 0.0f};

}  // namespace

void ChatPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    const SerializedFields& fields = Fields();
    // The sequence is written from the open state to the hidden one and is played in reverse to
    // open. With the default times, the feed's fade fills the first 0.05 of 0.2 seconds, and so
    // comes in the last 0.05 when played backwards.
    _introTweener = Tweens::Sequence(this);
    _introTweener->Insert(0.0f, Tweens::Fade(fields.Scrim, 0.0f, fields.IntroTime));
    _introTweener->Insert(0.0f, Tweens::Fade(fields.FeedRenderer, 0.0f, fields.ScrimFadeTime));
    _introTweener->Insert(
        0.0f,
        Tweens::Scale(fields.FeedPositionOffset, FLAT_SCALE, fields.IntroTime)->SetEase(Ease::InElastic));
    _introTweener->Reusable();
    // Held until `ViewShown`; otherwise it could start by hiding a popup that is not yet on show.
    _introTweener->Pause();

    fields.InputField->Submitted.Add({this, &ChatPopupView::Submit});
    fields.InputField->ValidateInput = {this, [this](const std::string&, int, char32_t added) {
                                            return ChatInput::ValidateCharacter(Fields().InputField, added);
                                        }};
    RefusedInput::Tell(*fields.InputField, this, _dispatchSystem, _lm);
    _feed =
        New<ChatFeed>(&Scope(), fields.MessageTemplate, fields.FeedScrollRect, fields.EmptyFeedLabel, false);
    fields.EmoteKeyboard->Initialize(WidgetDependencies(), false);
    fields.EmoteKeyboard->ToggleKeyboard(false);
}

void ChatPopupView::ViewShown() {
    APopupView::ViewShown();
    // Jumps to the hidden end first, so that playing backwards starts there and ends with the
    // popup open.
    _introTweener->Complete();
    _introTweener->PlayBackwards();
}

void ChatPopupView::ViewShuttingDown() {
    Fields().InputField->Submitted.RemoveAllOf(this);
    Fields().InputField->ValueChanged.RemoveAllOf(this);
    Fields().InputField->ValidateInput = {};
    Fields().InputField->Refused.RemoveAllOf(this);
    Fields().EmoteKeyboard->Shutdown();
    if (_feed) {
        _feed->Destroy();
    }
    APopupView::ViewShuttingDown();
}

// A null channel is remembered but leaves the header, input and feed as they were. From then on
// `Submit` sends that null channel along.
void ChatPopupView::SetSelectedChannel(const Ref<ChatChannel>& channel) {
    _selectedChannel = channel;
    if (!channel) {
        return;
    }
    const SerializedFields& fields = Fields();
    fields.HeaderLabel->SetText(channel->DisplayName);
    // The club's system channel can only be read, so its input and emote controls are made
    // unavailable.
    ChatInput::SetAvailable(
        {fields.InputField, fields.NoInputFillerImage, fields.KeyboardToggle, fields.EmoteKeyboard},
        channel->ChannelType != Serverproto::ClubSystemMessageChannel);
    _feed->ShowChannel(*channel);
}

void ChatPopupView::AddMessage(const Message<Serverproto::ChatMessage>& message) {
    _feed->AddMessage(message);
}

void ChatPopupView::LoadEmotes(std::vector<const Gamedata::InventoryItem*> emotes) {
    Fields().EmoteKeyboard->LoadEmotes(std::move(emotes));
}

void ChatPopupView::TickUpdate() {
    if (_feed) {
        _feed->TickUpdate();
    }
}

void ChatPopupView::KeepDraftAs(std::string key) {
    _drafts->Follow(*Fields().InputField, this, std::move(key));
}

void ChatPopupView::ClearInputField() {
    Fields().InputField->SetText("");
}

Ref<RectTransform> ChatPopupView::GetFeedBounds() {
    return Cast<RectTransform>(Fields().FeedScrollRect->GetTransform());
}

// Empty text sends nothing. Otherwise the action carries the channel shown at this moment, so a
// later change of channel does not redirect it.
void ChatPopupView::Submit(const std::string& text) {
    if (!text.empty()) {
        _dispatchSystem->Dispatch(DChatPopupViewSendMessageAction{text, _selectedChannel});
    }
}

}  // namespace Taviolo

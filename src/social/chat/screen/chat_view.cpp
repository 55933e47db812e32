/*
 * Shows the channel list beside the feed of the selected channel, with the input, emotes and
 * challenge button that channel allows. What the player does leaves as dispatched actions, and the
 * controller answers by calling the setters here. The rows are clones of templates that sit in the
 * list itself, and are thrown away and made again whenever the channels change. `SetChannels`
 * should come before `SetSelectedChannel`, which marks the chosen row among those that exist.
 */
#include "social/chat/screen/chat_view.h"

#include "app/kit/input/refused_input.h"
#include "app/services/feature_lock_controller.h"
#include "framework/popups/popup_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "social/chat/model/chat_channel.h"
#include "social/chat/screen/chat_channel_list_item.h"
#include "social/chat/widgets/chat_feed.h"
#include "social/chat/widgets/chat_feed_layout_group.h"
#include "social/chat/widgets/chat_message_list_item.h"
#include "social/emotes/widgets/emote_keyboard_widget.h"

namespace Taviolo {

// A declaration is enough, since only the type is needed to request the popup.
class ChatSettingsPopupController;

REGISTER_VIEW(ChatView);

void ChatView::ViewAssetLoaded() {
    const SerializedFields& fields = Fields();
    fields.InputField->Submitted.Add({this, &ChatView::Submit});
    // Each change is reported, so that the draft is kept as the player types and not only when the
    // screen closes.
    fields.InputField->ValueChanged.Add({this, [this](const std::string& text) {
                                             _dispatchSystem->Dispatch(DChatViewDraftChangedAction{text});
                                         }});
    fields.InputField->ValidateInput = {this, [this](const std::string&, int, char32_t added) {
                                            return ChatInput::ValidateCharacter(Fields().InputField, added);
                                        }};
    RefusedInput::Tell(*fields.InputField, this, _dispatchSystem, _lm);
    _feed =
        New<ChatFeed>(&Scope(), fields.MessageTemplate, fields.FeedScrollRect, fields.EmptyFeedLabel, true);
    // The templates stay hidden, and each clone is switched on once it is filled.
    fields.ChannelButtonTemplate->GetSceneObject()->SetActive(false);
    fields.ChannelGroupHeadingTemplate->GetSceneObject()->SetActive(false);
    fields.EmoteKeyboard->Initialize(WidgetDependencies(), false);
    fields.EmoteKeyboard->ToggleKeyboard(false);
    fields.ChatSettingsPopupButton->Clicked.Add({this, &ChatView::SettingsClicked});
    // The handler is added only when the feature is shown; `SetSelectedChannel` hides the button
    // under the same condition.
    if (_gamerDC->IsShowSocialPvpFeature()) {
        fields.SocialOpenChallengeButton->Clicked.Add({this, &ChatView::OpenChallengeClicked});
    }
}

void ChatView::ViewShuttingDown() {
    // Without fields there is nothing to unhook, and the channel list cannot be reached either.
    // The feed is checked apart from them.
    if (HasFields()) {
        ShutDownChannelList();
        Fields().InputField->Submitted.RemoveAllOf(this);
        Fields().InputField->ValueChanged.RemoveAllOf(this);
        Fields().InputField->ValidateInput = {};
        Fields().InputField->Refused.RemoveAllOf(this);
        Fields().EmoteKeyboard->Shutdown();
        Fields().ChatSettingsPopupButton->Clicked.Clear();
        Fields().SocialOpenChallengeButton->Clicked.Clear();
    }
    if (_feed) {
        _feed->Destroy();
    }
}

void ChatView::ShutDownChannelList() {
    const Ref<RectTransform> content = Fields().ChannelScrollRect->Content();
    const Ref<SceneObject> buttonTemplate = Fields().ChannelButtonTemplate->GetSceneObject();
    const Ref<SceneObject> headingTemplate = Fields().ChannelGroupHeadingTemplate->GetSceneObject();
    // Goes through a copy of the children, because destroying rows while walking the live list
    // could skip some or break the walk.
    for (const Ref<Transform>& child : Lists::ToVector(content->Children())) {
        const Ref<SceneObject> object = child->GetSceneObject();
        // The templates are children of the same content and must survive, or the next
        // `SetChannels` would have nothing to clone.
        if (object == buttonTemplate || object == headingTemplate) {
            continue;
        }
        if (const auto button = object->GetComponent<ChatChannelListItem>()) {
            button->Shutdown();
        } else if (const auto heading = object->GetComponent<ChatChannelListGroupHeading>()) {
            heading->Shutdown();
        }
        // Headings are not in `_channelListItems`, which is why the cleanup walks the children and
        // not that list.
        object->Destroy();
    }
    _channelListItems.clear();
}

void ChatView::SetChannels(const std::vector<Ref<ChatChannel>>& channels) {
    _channels = channels;
    ShutDownChannelList();
    const SerializedFields& fields = Fields();
    const Ref<Transform> content = fields.ChannelScrollRect->Content();
    for (const Ref<ChatChannel>& channel : channels) {
        // Each club channel gets a heading right above its row: a global and a club channel give a
        // row, a heading and a row.
        if (channel->ChannelType == Serverproto::ClubChannel) {
            const auto heading = Clone(fields.ChannelGroupHeadingTemplate, content, &Scope());
            heading->Initialize(WidgetDependencies()->LocManager());
            heading->SetLocKey("CHAT_CHANNEL_CLUB");
            heading->GetSceneObject()->SetActive(true);
            heading->GetTransform()->SetAsLastSibling();
        }
        const auto button = Clone(fields.ChannelButtonTemplate, content, &Scope());
        button->Initialize(WidgetDependencies());
        button->SetData(channel);
        // Compares with the selection from before this rebuild. If the channel objects are new, no
        // row matches until `SetSelectedChannel` is called.
        button->SetSelected(channel == _selectedChannel);
        button->GetSceneObject()->SetActive(true);
        // Moves each clone behind those already placed, so the rows keep the order of `channels`.
        button->GetTransform()->SetAsLastSibling();
        _channelListItems.push_back(button);
    }
}

// A null channel is stored, but the rows, feed and input stay as they were.
void ChatView::SetSelectedChannel(const Ref<ChatChannel>& channel) {
    _selectedChannel = channel;
    if (!channel) {
        return;
    }
    const SerializedFields& fields = Fields();
    // Players cannot write in these two channels, so the input and the emote controls are made
    // unavailable there.
    const bool isReadOnly = channel->ChannelType == Serverproto::ClubSystemMessageChannel ||
                            channel->ChannelType == Serverproto::SocialChallengesChannel;
    ChatInput::SetAvailable(
        {fields.InputField, fields.NoInputFillerImage, fields.KeyboardToggle, fields.EmoteKeyboard},
        !isReadOnly);
    // Visits all rows and not just the new one, so that the row selected before takes taps again.
    for (const Ref<ChatChannelListItem>& button : _channelListItems) {
        button->SetSelected(button->Channel() == channel);
    }
    _feed->ShowChannel(*channel);
    const bool offersChallenge = channel->ChannelType == Serverproto::GlobalChannel ||
                                 channel->ChannelType == Serverproto::ClubChannel;
    // Both must hold: a global channel with the feature off shows no button, nor does a read-only
    // channel with it on.
    fields.SocialOpenChallengeButton->GetSceneObject()->SetActive(offersChallenge &&
                                                                  _gamerDC->IsShowSocialPvpFeature());
}

void ChatView::AddMessage(const Message<Serverproto::ChatMessage>& message) {
    _feed->AddMessage(message);
}

void ChatView::LoadEmotes(std::vector<const Gamedata::InventoryItem*> emotes) {
    Fields().EmoteKeyboard->LoadEmotes(std::move(emotes));
}

void ChatView::TickUpdate() {
    if (_feed) {
        _feed->TickUpdate();
    }
}

void ChatView::ClearInputField() {
    Fields().InputField->SetText("");
}

// Set without notifying, so that putting a kept draft back is not reported as a new change by the
// player.
void ChatView::SetInputText(std::string_view text) {
    Fields().InputField->SetTextWithoutNotify(text);
}

Ref<RectTransform> ChatView::GetFeedBounds() {
    return Cast<RectTransform>(Fields().FeedScrollRect->GetTransform());
}

// Empty text is dropped. The channel goes along with the text, so the message stays with the
// channel it was submitted in.
void ChatView::Submit(const std::string& text) {
    if (!text.empty()) {
        _dispatchSystem->Dispatch(DChatViewSendMessageAction{text, _selectedChannel});
    }
}

void ChatView::SettingsClicked() {
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<ChatSettingsPopupController>()});
}

void ChatView::OpenChallengeClicked() {
    // When the feature is locked, nothing is dispatched. Otherwise the action names no channel,
    // and the controller has the module post the challenge.
    if (_featureLockController->IsUnlockedOrExplain(Gamedata::LockableFeature::SocialPvp)) {
        _dispatchSystem->Dispatch(DPostOpenChallenge{});
    }
}

}  // namespace Taviolo

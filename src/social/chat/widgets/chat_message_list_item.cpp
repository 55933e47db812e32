/*
 * Shows one chat message as a bubble and keeps its age, colour, taps and emote in step with it.
 * SetData stores the message, fills the labels and picks the style, but does not lay the row out:
 * SetLayoutHorizontal has to run afterwards to size and place the boxes. TickUpdate refreshes the
 * age and then repeats the layout. Avatar and text taps leave as dispatched actions, while an
 * emote's bubble replays the emote itself. Rows are reused, so SetData must overwrite what the
 * last message left.
 */
#include "social/chat/widgets/chat_message_list_item.h"

#include <charconv>

#include "app/kit/widgets/ui_color_palette.h"
#include "app/services/deep_link_handler.h"
#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "engine/text/literal_text.h"
#include "engine/tween/tweens.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/input/ui_input_squish.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/time_format_util.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/widgets/player_avatar.h"
#include "player/model/player_domain_controller.h"
#include "social/chat/model/chat_domain_controller.h"
#include "social/chat/services/chat_controller_module.h"

namespace Taviolo {

REGISTER_TYPE(ChatMessageListItem);

namespace {

constexpr float EMOTE_PLAY_SCALE = 1.7f;
constexpr float EMOTE_PLAY_DURATION_S = 0.1f;
/// Between the open-challenge marker and the age beside it.
constexpr float POST_MARKER_GAP = 8.0f;

float Width(const Ref<Label>& label) {
    return std::max(label->TextBounds().width, 0.0f);
}

}  // namespace

void ChatMessageListItem::Initialize() {
    _avatarButton->Clicked.Add({this, &ChatMessageListItem::AvatarClicked});
    _bubbleButton->Clicked.Add({this, &ChatMessageListItem::BubbleClicked});
    // Kept before the open-challenge marker first changes it, as IsSocialPvpChallengePost starts
    // from this value on each call.
    _timestampMargin = _timestampLabel->Margin();
    const auto dependencies = New<WidgetDependencyContainer>(
        Ref<Container>(&Scope()), Ref<DispatchSystem>(&*_dispatchSystem), Ref<LocalizationManager>(&*_lm));
    // The row goes in as the owner, by which HandleDispatchAction tells its own emote's actions
    // from other rows'.
    _emote->Initialize(dependencies, Ref<Object>(this));
    _playerAvatar->Initialize(dependencies);
    _emotePlaySeq = Tweens::Sequence(this);
    _emotePlaySeq->Insert(
        0.0f, Tweens::Scale(_emote->Image()->GetTransform(), EMOTE_PLAY_SCALE, EMOTE_PLAY_DURATION_S));
    _emotePlaySeq->Reusable();
    _emotePlaySeq->Pause();
    _dispatchSystem->Register(this);
}

void ChatMessageListItem::Shutdown() {
    _dispatchSystem->Unregister(this);
    _emote->Shutdown();
    _playerAvatar->Shutdown();
    _assetRegistry->Unload();
    _avatarButton->Clicked.Clear();
    _bubbleButton->Clicked.Clear();
}

void ChatMessageListItem::SetData(const Message<Serverproto::ChatMessage>& message, bool actsOnPlayers) {
    // Stored first, since UpdateTimeLabel and IsEmote read the message from the field.
    _message = message;
    UpdateTimeLabel();
    // LoadEmote can return without loading anything, so a reused row has to drop the last
    // message's emote here.
    ClearEmote();
    if (message->message_type() == Serverproto::SystemChatMessage) {
        _senderLabel->SetText(SystemSender(*message));
        _messageLabel->SetText(message->message());
        SetLayoutStyle(LayoutStyle::Admin);
    } else {
        _senderLabel->SetText(LiteralText(message->player_username()));
        if (IsEmote()) {
            LoadEmote(message->message());
            _messageLabel->SetText(" ");
        } else {
            _messageLabel->SetText(Format(CHAT_MESSAGE_FORMAT, Strings::Trim(message->message())));
        }
        const bool isOwn = message->player_id() == _playerDc->Record().id();
        SetLayoutStyle(isOwn ? LayoutStyle::Outgoing : LayoutStyle::Incoming);
        _playerAvatar->SetData(*message);
    }
    // A bubble that leads nowhere takes no tap and gives no press, keeping its colour; so does the avatar of
    // the player's own line, or of a server's, which opens no player's menu.
    const bool isAnotherPlayers = message->message_type() != Serverproto::SystemChatMessage &&
                                  message->player_id() != _playerDc->Record().id();
    _avatarButton->SetEnabled(actsOnPlayers && isAnotherPlayers);
    const bool tappable =
        IsEmote() || (actsOnPlayers && ChatControllerModule::HasMessageAction(
                                           *message, _playerDc->Record().id(), *_deepLinkHandler));
    _bubbleButton->SetInteractable(true);
    _bubbleButton->SetEnabled(tappable);
    _bubbleSquish->SetEnabled(tappable);
}

// Tries the poster's literal name, then the name as a text key, then the general admin sender. An
// empty name goes straight to the last, even on a challenge post.
std::string ChatMessageListItem::SystemSender(const Serverproto::ChatMessage& message) const {
    const std::string& name = message.player_username();
    // A server-composed line names its sender by a text key; a challenge post carries the poster's own
    // name there, which is shown as the player chose it even when it reads like a key.
    if (message.system_message_type() == Serverproto::SocialOpenChallenge && !name.empty()) {
        return LiteralText(name);
    }
    const std::optional<std::string> sender = name.empty() ? std::nullopt : _lm->LocalizeOrNull(name);
    return sender ? *sender : _lm->Localize("CHAT_MESSAGE_SENDER_ADMIN");
}

bool ChatMessageListItem::IsEmote() const {
    return _message && _message->message_type() != Serverproto::SystemChatMessage &&
           ChatDomainController::IsEmoteMessage(_message->message());
}

// Takes exactly two pieces around one colon, the second an item id: "e:42" looks up item 42, while
// "e:42:1" has three pieces and loads nothing.
void ChatMessageListItem::LoadEmote(std::string_view text) {
    const std::vector<std::string> pieces = Strings::Split(text, ':');
    if (pieces.size() != 2) {
        return;
    }
    uint64_t itemId = 0;
    const std::string& digits = pieces[1];
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), itemId);
    // from_chars stops at the first non-digit without an error, so the end is checked too: "42b"
    // parses as 42 but stops before the b and is refused. Empty, signed and too large numbers give
    // an error.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return;
    }
    const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(itemId, false);
    if (item && item->SubData_type() == Gamedata::InventoryItemSubData::EmoteSubData) {
        _emote->LoadEmote(item);
    }
}

// Records the style for SetLayoutHorizontal and sets what depends on the style alone. The avatar
// is switched both ways, as a reused row may last have held an admin line that hid it.
void ChatMessageListItem::SetLayoutStyle(LayoutStyle style) {
    _layoutStyle = style;
    _avatarTransform->GetSceneObject()->SetActive(style != LayoutStyle::Admin);
    switch (style) {
        case LayoutStyle::Outgoing:
            _avatarTransform->SetPivot({1.0f, 0.0f});
            _avatarTransform->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
            _bubbleBgImage->SetColor(_colorPalette->OutgoingMessageColor);
            break;
        case LayoutStyle::Incoming:
            _avatarTransform->SetPivot({0.0f, 0.0f});
            _avatarTransform->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
            _bubbleBgImage->SetColor(_colorPalette->IncomingMessageColor);
            break;
        case LayoutStyle::Admin:
            _bubbleBgImage->SetColor(_colorPalette->AdminMessageColor);
            break;
    }
}

DateTime ChatMessageListItem::TimeSent() const {
    return _message ? Chronos::FromServerTimestampS(_message->timestamp()) : Chronos::CurrentRealTimeUtc();
}

void ChatMessageListItem::UpdateTimeLabel() {
    const TimeSpan age = Chronos::SyncedRealTimeUtc() - TimeSent();
    // At the default of 60, a message 45 seconds old shows no age and one 90 seconds old does;
    // exactly 60 still shows none.
    if (age.TotalSeconds() > _minDisplayTimeS) {
        _timestampLabel->SetText(_lm->Localize(
            "CHAT_TIME_AGO",
            TimeFormatUtil::FormatTimeSpan(age, LocalizationManager::NumberFormatters(), false)));
    } else {
        _timestampLabel->SetText(" ");
    }
    _lastTimeLabelUpdateS = Chronos::UnscaledEngineClockS();
}

void ChatMessageListItem::TickUpdate() {
    _emote->TickUpdate();
    if (_message && Chronos::UnscaledEngineClockS() - _lastTimeLabelUpdateS > TIME_LABEL_UPDATE_INTERVAL_S) {
        UpdateTimeLabel();
        // The age counts towards the header's width, so its new text can change the bubble's
        // width.
        SetLayoutHorizontal();
    }
}

// Works from width to height: text wraps to the space beside the avatar, its height follows from
// that width, and the bubble and row are sized last. The row's width must already be set.
void ChatMessageListItem::SetLayoutHorizontal() {
    const Ref<RectTransform> row = Cast<RectTransform>(GetTransform());
    const float rowWidth = row->Width();
    // The width is multiplied by the scale to get the room really taken: 120 wide at a scale of
    // 0.5 takes 60 of the row.
    const float avatarFootprint =
        _avatarTransform->Width() * _avatarTransform->GetTransform()->LocalScale().x;
    const bool isAdmin = _layoutStyle == LayoutStyle::Admin;
    const float contentWidth = isAdmin ? rowWidth : rowWidth - avatarFootprint;
    _contentTransform->SetSize({contentWidth, row->Height()});

    Vector2 body;
    if (IsEmote()) {
        body = Cast<RectTransform>(_emote->Image()->GetTransform())->Size();
    } else {
        const Padding& margin = _messageLabel->Margin();
        const float availableWidth = std::max(contentWidth - margin.Left - margin.Right, 0.0f);
        // Preferred sizes include the margins, so these come off before the clamp and go back on
        // after it. With a row of 600, an avatar of 100 and side margins of 20, words may take
        // 460: a preferred 340 stays 340, a preferred 700 becomes 500.
        const float preferredWidth = _messageLabel->PreferredWidth() - margin.Left - margin.Right;
        const float width = std::clamp(preferredWidth, 0.0f, availableWidth) + margin.Left + margin.Right;
        const float preferredHeight = _messageLabel->PreferredHeight(width) - margin.Top - margin.Bottom;
        body = {width, std::max(preferredHeight, 0.0f) + margin.Top + margin.Bottom};
        Cast<RectTransform>(_messageLabel->GetTransform())->SetSize(body);
    }

    const Padding& senderMargin = _senderLabel->Margin();
    const float headerWidth =
        Width(_senderLabel) + senderMargin.Right + Width(_timestampLabel) + _timestampLabel->Margin().Left;
    // A short text must not leave the bubble narrower than the sender and age above it: a body of
    // 60 under a header of 180 gives 180.
    const float bubbleWidth = isAdmin ? rowWidth : std::max(body.x, headerWidth);
    const float bubbleHeight = body.y + Cast<RectTransform>(_senderLabel->GetTransform())->Height() +
                               senderMargin.Top + senderMargin.Bottom;

    // From the row's left edge; each style's own place is given beside the row's pivot.
    float left = avatarFootprint;
    if (_layoutStyle == LayoutStyle::Outgoing) {
        // A row of 600, a bubble of 340 and an avatar of 100 leave 160 on the left.
        left = rowWidth - bubbleWidth - avatarFootprint;
    } else if (isAdmin) {
        left = 0.0f;
    }
    for (const Ref<RectTransform>& box : {_bubbleTransform, _contentTransform}) {
        // The press feedback moves a box's pivot to its middle, so place it by its corner.
        const Vector2 size{bubbleWidth, bubbleHeight};
        box->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        box->SetSize(size);
        // The position is that of the pivot, so the pivot's share of the size is added to the
        // corner: at left 160 and width 340, a pivot of 0.5 gives 330 and a pivot of 0 gives 160,
        // the same box either way.
        box->SetAnchoredPosition(Vector2{left, 0.0f} + size * box->Pivot());
    }
    row->SetHeight(bubbleHeight);
}

void ChatMessageListItem::QueuePlayEmote() {
    if (IsEmote()) {
        _emote->Play(false);
    }
}

void ChatMessageListItem::ClearEmote() {
    _emote->UnloadEmote();
}

// Starts from the stored margin, not the label's present one, so repeated calls do not add up and
// passing false restores it.
void ChatMessageListItem::IsSocialPvpChallengePost(bool isPost) {
    _socialPvpChallengePostObject->SetActive(isPost);
    // The marker stands in the header's right corner, and the age moves left of it.
    Padding margin = _timestampMargin;
    if (isPost) {
        const auto marker = Cast<RectTransform>(_socialPvpChallengePostObject->GetTransform());
        // A marker at x -10 with a width of 30 needs 10 + 30 + 8 = 48, unless the label's own
        // margin is larger.
        margin.Right =
            std::max(margin.Right, -marker->AnchoredPosition().x + marker->Width() + POST_MARKER_GAP);
    }
    _timestampLabel->SetMargin(margin);
}

void ChatMessageListItem::HandleDispatchAction(DEmoteWidgetAction action) {
    if (action.OwnerIdentifier.Get() != this) {
        return;
    }
    const bool forwards = action.ActionType == DEmoteWidgetAction::Type::Played;
    // Played runs the scaling forwards and any other type runs it back. It flips only when the
    // direction differs, so a repeated action does not reverse it.
    if (_emotePlaySeq->IsBackwards() == forwards) {
        _emotePlaySeq->Flip();
    }
    if (!_emotePlaySeq->IsPlaying()) {
        _emotePlaySeq->Play();
    }
}

void ChatMessageListItem::AvatarClicked() {
    _dispatchSystem->Dispatch(
        DChatMessageListItemClickedAction{DChatMessageListItemClickedAction::Type::Avatar, _message, this});
}

// A tap while the emote plays is dropped, and an emote's bubble never dispatches, so the Bubble
// action comes from other lines only.
void ChatMessageListItem::BubbleClicked() {
    if (IsEmote()) {
        if (!_emote->IsPlaying()) {
            _emote->Play(false);
        }
        return;
    }
    _dispatchSystem->Dispatch(
        DChatMessageListItemClickedAction{DChatMessageListItemClickedAction::Type::Bubble, _message, this});
}

}  // namespace Taviolo

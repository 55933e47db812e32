#pragma once

#include <string_view>

#include "engine/core/date_time.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/tessark.h"
#include "framework/util/archetype_copies.h"
#include "proto/serverproto.h"
#include "social/emotes/widgets/emote_widget.h"

namespace Engine {
class TweenSequence;
}  // namespace Engine

namespace Tessark {
class LocalizationManager;
class SingleAssetRegistry;
class UiInputSquish;
}  // namespace Tessark

namespace Taviolo {

class ChatMessageListItem;
class DeepLinkHandler;
class GamedataDomainController;
class PlayerAvatar;
class PlayerDomainController;
class UiColorPalette;

/// A message row was tapped: its sender's picture, or its bubble.
struct DChatMessageListItemClickedAction {
    enum class Type { Avatar, Bubble };

    Type ActionType{};
    Message<Serverproto::ChatMessage> Message{};
    Ref<ChatMessageListItem> ListItem{};
};

/// One message in a chat feed: a bubble with the sender, the message's age and its text or emote, and the
/// sender's picture on the left for others and on the right for the player. Rows are pooled by the feed.
class ChatMessageListItem final : public Component,
                                  public IComponentArchetypePooledItem,
                                  public Handles<DEmoteWidgetAction> {
public:
    enum class LayoutStyle { Outgoing, Incoming, Admin };

    /// Player text never renders as markup.
    static constexpr std::string_view CHAT_MESSAGE_FORMAT = "<noparse>{0}</noparse>";
    static constexpr float TIME_LABEL_UPDATE_INTERVAL_S = 60.0f;

    void Initialize() override;
    void Shutdown() override;
    void Reinitialize() override {}

    /// `actsOnPlayers`: whether a tap may act on the line's player, its avatar's menu or its bubble's action.
    void SetData(const Message<Serverproto::ChatMessage>& message, bool actsOnPlayers = true);
    const Message<Serverproto::ChatMessage>& Data() const { return _message; }
    void TickUpdate();
    /// Sizes the bubble for the row's width, and the row's height for the bubble.
    void SetLayoutHorizontal();
    void SetLayoutVertical() {}
    void QueuePlayEmote();
    void ClearEmote();
    /// Shows or hides the marker of an open challenge.
    void IsSocialPvpChallengePost(bool isPost);

    DateTime TimeSent() const;
    LayoutStyle Style() const { return _layoutStyle; }
    /// Where the player menu opens.
    const Ref<RectTransform>& PopupTransform() const { return _avatarTransform; }

private:
    void HandleDispatchAction(DEmoteWidgetAction action) override;
    void AvatarClicked();
    void BubbleClicked();
    void SetLayoutStyle(LayoutStyle style);
    void UpdateTimeLabel();
    void LoadEmote(std::string_view text);
    bool IsEmote() const;
    std::string SystemSender(const Serverproto::ChatMessage& message) const;

    Inject<LocalizationManager> _lm{this};
    Inject<SingleAssetRegistry> _assetRegistry{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<DeepLinkHandler> _deepLinkHandler{this};
    Inject<GamedataDomainController> _gamedataDc{this};

    Message<Serverproto::ChatMessage> _message;
    Ref<TweenSequence> _emotePlaySeq;
    float _lastTimeLabelUpdateS = 0.0f;
    LayoutStyle _layoutStyle = LayoutStyle::Incoming;
    /// The age label's own margin, which the open-challenge marker widens.
    Padding _timestampMargin;

    SERIALIZED(Ref<RectTransform>, _bubbleTransform);
    SERIALIZED(Ref<RectTransform>, _contentTransform);
    SERIALIZED(Ref<UiColorPalette>, _colorPalette);
    SERIALIZED(Ref<Label>, _senderLabel);
    SERIALIZED(Ref<Label>, _messageLabel);
    SERIALIZED(Ref<Label>, _timestampLabel);
    SERIALIZED(Ref<RectTransform>, _avatarTransform);
    SERIALIZED(Ref<Button>, _avatarButton);
    SERIALIZED(Ref<PlayerAvatar>, _playerAvatar);
    SERIALIZED(Ref<Image>, _bubbleBgImage);
    SERIALIZED(Ref<Button>, _bubbleButton);
    SERIALIZED(Ref<UiInputSquish>, _bubbleSquish);
    SERIALIZED(Ref<EmoteWidget>, _emote);
    SERIALIZED(float, _minDisplayTimeS, 60.0f);
    SERIALIZED(Ref<SceneObject>, _socialPvpChallengePostObject);
};

}  // namespace Taviolo

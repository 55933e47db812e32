#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/logging/log.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"
#include "social/chat/widgets/i_chat_view.h"

namespace Engine {
class RectTransform;
}

namespace Serverproto {
class ChatService;
class PlayerService;
}  // namespace Serverproto

namespace Tessark {
class DispatchSystem;
class GameStateMachine;
class GameStateTransitionContext;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class ChatChannel;
class ClubDomainController;
class ClubServiceUtility;
class DeepLinkHandler;
class DialogManager;
class FeatureLockController;
class PlayerDomainController;
class PlayerServiceUtility;
class UnansweredCallGuard;

/// What the chat tab and the chat popup both do: send messages, emotes and open challenges, and carry out
/// what a tap on a message offers. Each chat screen has one of its own.
class ChatControllerModule final : public Object, public Loggable<LogCategory::Feature> {
public:
    ChatControllerModule();
    ~ChatControllerModule() override;

    /// With interaction, the dialogs and the friend list are loaded before `done`.
    void Initialize(Action done, bool allowChatPlayerInteraction);
    void Shutdown();
    void TickUpdate();
    bool IsShutdown() const { return _isShutdown; }
    /// Whether a line typed in the input, not an emote, is on its way.
    bool IsSendingTheInput() const { return _sendInProgress && _isSendingTheInput; }

    void SetChannel(const Ref<ChatChannel>& channel) { _selectedChannel = channel; }
    void SetView(const Ref<IChatView>& view) { _chatView = view; }
    const Ref<ChatChannel>& SelectedChannel() const { return _selectedChannel; }

    /// Sends nothing while another message is on its way, or for a blank text.
    void SendMessage(const std::string& messageText, const Ref<ChatChannel>& channel);
    void SendEmoteMessage(uint64_t emoteId);
    /// Invites anyone in the channel to a friendly battle.
    void PostOpenBattleChallenge();
    /// The menu of what can be done about another player, beside their message.
    void ShowPlayerPopupMenu(const std::string& channelName, const std::string& playerId,
                             const std::string& playerUsername, const std::string& messageId,
                             uint64_t messageTimestamp, const Ref<Engine::RectTransform>& anchor);
    /// For every line that a channel took, while this screen shows it: a line of the player's whose answer
    /// was lost, and which the server took after all, is no longer left in the input to be sent again.
    void LineArrived(const ChatChannel& channel, const Serverproto::ChatMessage& message);
    /// Follows a message's link, or answers its open challenge.
    void PerformMessageAction(const Message<Serverproto::ChatMessage>& message);
    /// Whether `PerformMessageAction` does anything for the message: a link, another player's open challenge
    /// or a club notice. The bubbles of other messages take no tap.
    static bool HasMessageAction(const Serverproto::ChatMessage& message, const std::string& localPlayerId,
                                 const DeepLinkHandler& links);

    template <class TState>
    void EnterState(const Ref<GameStateTransitionContext>& context) {
        EnterState(TypeOf<TState>(), context);
    }

private:
    void RequestFriendsList(Action finished);
    void EnterState(Type state, const Ref<GameStateTransitionContext>& context);
    void SocialPvpInvite(const Serverproto::ChatMessage& message);
    bool IsFriend(const std::string& playerId) const;
    bool CanInviteToClub(const std::string& playerId) const;
    void AddFriend(const std::string& playerId);
    void BlockUser(const std::string& playerId, const std::string& playerUsername);
    void ReportUser(const std::string& channelName, const std::string& playerId, const std::string& messageId,
                    uint64_t messageTimestamp);

    Inject<FeatureLockController> _featureLockController{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<LocalizationManager> _lm{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<DeepLinkHandler> _deepLinkHandler{this};
    Inject<Serverproto::ChatService> _chatService{this};
    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<ClubDomainController> _clubDc{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<PlayerServiceUtility> _playerServiceUtility{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<GameStateMachine> _gameStateMachine{this};

    Ref<IChatView> _chatView;
    Ref<ChatChannel> _selectedChannel;
    std::vector<Message<Serverproto::Friend>> _friends;
    bool _sendInProgress = false;
    bool _isSendingTheInput = false;
    /// A call whose answer never came may have gone through: what was said is read again before the next.
    Ref<UnansweredCallGuard> _guard;
    /// A line typed in the input whose answer never came, which the server may have taken.
    struct LostLine {
        Serverproto::ChatChannelType ChannelType = Serverproto::InvalidChannel;
        std::string ChannelName;
        /// Server seconds when it was sent.
        uint64_t SentAt = 0;
    };
    std::optional<LostLine> _lostLine;
    /// Holds the player's taps from a message or an open challenge sent to its answer, whatever opens
    /// meanwhile.
    ScrimHold _sendScrim;
    bool _isShutdown = false;
};

}  // namespace Taviolo

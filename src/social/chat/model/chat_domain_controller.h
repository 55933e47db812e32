#pragma once

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "social/chat/model/chat_actions.h"
#include "social/chat/model/chat_channel.h"

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class ChatWorker;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;
class ProfanityFilter;
struct DPlayerChangeProcessedAction;
struct DPlayerClubChangeProcessedAction;

/// The chat channels that the player can see. Incoming messages pass through a worker, which masks what
/// players write, and are then stored in every channel that accepts them.
class ChatDomainController final
    : public Object,
      public Loggable<LogCategory::Chat>,
      public Handles<DChatDynamicMessageAction, DPlayerChangeProcessedAction,
                     DPlayerClubChangeProcessedAction, DChatHistoryChangeAction, DChatDeleteMessageAction> {
public:
    using Channel = ChatChannel;

    /// An emote is sent as this and its item id.
    static constexpr std::string_view MESSAGE_EMOTE_PREFIX = "emote:";

    static bool IsEmoteMessage(std::string_view text) { return text.starts_with(MESSAGE_EMOTE_PREFIX); }

    ChatDomainController();
    ~ChatDomainController() override;

    void Initialize();
    void Shutdown();
    void TickUpdate();

    /// In display order.
    const std::vector<Ref<Channel>>& Channels() const { return _activeChannels; }
    Ref<Channel> GetChannelForType(Serverproto::ChatChannelType type) const;
    bool IsInChannel(const Ref<Channel>& channel) const;

    /// The channel that home previews: the player's choice, else the club's if there is one.
    Serverproto::ChatChannelType GetDefaultPreviewMode();
    void SetDefaultPreviewMode(Serverproto::ChatChannelType type) { _defaultPreviewMode = type; }

    /// What the player has typed in the chat tab and not sent, and the channel it was typed in: it waits
    /// there through a change of tab or screen, as on a phone's messenger.
    struct Draft {
        std::string Text;
        Ref<Channel> TypedIn;
    };
    const Draft& KeptDraft() const { return _draft; }
    void KeepDraft(Draft draft) { _draft = std::move(draft); }

private:
    void HandleDispatchAction(DChatDynamicMessageAction action) override;
    void HandleDispatchAction(DPlayerChangeProcessedAction action) override;
    void HandleDispatchAction(DPlayerClubChangeProcessedAction action) override;
    void HandleDispatchAction(DChatHistoryChangeAction action) override;
    void HandleDispatchAction(DChatDeleteMessageAction action) override;

    void StartProcessIncomingMessagesThread();
    void RefreshChannels(bool retainHistory);
    static Ref<Channel> FindChannel(const std::vector<Ref<Channel>>& channels,
                                    Serverproto::ChatChannelType type, std::string_view name);
    /// Gives a system message its text. False for a message that is not to be shown.
    bool PrepareForDisplay(Serverproto::ChatMessage& message);
    void AddToChannels(const Message<Serverproto::ChatMessage>& message);
    /// Remembers a line taken back by its id, so that the line is not shown when it comes after all.
    void RememberWithdrawn(const std::string& messageId);
    bool IsWithdrawn(const Serverproto::ChatMessage& message) const;

    Inject<ProfanityFilter> _profanityFilter{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<LocalizationManager> _lm{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<FeatureLockController> _featureLockController{this};

    std::vector<Ref<Channel>> _activeChannels;
    Serverproto::ChatChannelType _defaultPreviewMode = Serverproto::InvalidChannel;
    Draft _draft;
    /// The ids of the lines taken back, oldest first, at most `MAX_WITHDRAWN_KEPT`: a deletion can overtake
    /// its line on the way, or a history composed before it, and the server never uses an id twice.
    static constexpr size_t MAX_WITHDRAWN_KEPT = 512;
    std::deque<std::string> _withdrawnOrder;
    std::set<std::string, std::less<>> _withdrawn;
    /// Runs from `Initialize` to `Shutdown`.
    std::unique_ptr<ChatWorker> _worker;
};

}  // namespace Taviolo

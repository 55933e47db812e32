#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/net/http_headers.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "social/inbox/model/inbox_actions.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class AccountPrefs;
class GameLanguageManager;
class HttpService;
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
class UnansweredCallGuard;

/// The inbox's requests and the newsletter check. Every result is dispatched, so that the badges hear of it
/// as well as whichever screen is open by then.
class InboxService final : public Object, public Loggable<LogCategory::Service> {
public:
    /// The count is 1 when the newsletter has changed since the player last opened it.
    void FetchUnreadNewsletterMessageCount();
    void ResetUnreadNewsletterMessageCount();

    void FetchUnreadMessageCount();
    /// `done`, where given, hears whether the messages came.
    void FetchInboxMessages(Callback<void(bool isRead)> done = nullptr);
    /// Sends nothing while a read, a claim or a deletion of the message is on its way: a message being
    /// deleted may be gone by the time a second read arrives.
    /// A read whose answer never comes has the count and the messages read again, as the server has them.
    void MarkAsRead(const std::string& messageId);
    /// The same for every message.
    void MarkAllAsRead();
    /// A claim or deletion is sent once: asked again for a message whose claim or deletion is on its way,
    /// as from its popup opened again meanwhile, these send nothing, and that one's answer serves both.
    void ClaimAttachments(const std::string& messageId, uint64_t templateId);
    void DeleteMessage(const std::string& messageId);
    /// Whether a claim or deletion of the message is on its way.
    bool IsChanging(const std::string& messageId) const { return _changing.contains(messageId); }

private:
    using Deed = DInboxMessageResponse::ActionType;

    void OnNewsletterHeaders(const HttpHeaders& headers);
    UnansweredCallGuard& Guard();
    /// After a read whose answer never came: the unread count, and then the messages.
    void ReadAgain(const Callback<void(bool isRead)>& finished);
    void ReportUnread(InboxMessageType type, uint32_t count);
    Action ReportSuccess(const std::string& messageId, Deed deed);
    /// `logPattern` takes the code and the message's id.
    Callback<void(int64_t code)> ReportFailure(const std::string& messageId, Deed deed,
                                               const char* logPattern);

    Inject<AccountPrefs> _accountPrefs{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<HttpService> _httpService{this};
    Inject<GameLanguageManager> _languageManager{this};
    Inject<PlayerDomainController> _playerDc{this};

    /// Those of the last successful fetch, and the player whose inbox they are.
    std::vector<Message<Serverproto::InboxMessage>> _messages;
    std::string _messagesPlayerId;
    /// The ids of the messages whose claim or deletion has not been answered yet.
    std::set<std::string> _changing;
    /// Those whose read has not been answered yet.
    std::set<std::string> _reading;
    Ref<UnansweredCallGuard> _guard;
};

}  // namespace Taviolo

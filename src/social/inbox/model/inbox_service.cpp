/*
 * Sends the inbox's requests to the server, checks whether the newsletter has changed, and
 * dispatches what comes back. Reads, claims and deletions of one message share a pattern: its id
 * goes into a set before the request is sent and comes out when the answer arrives, success or
 * failure, which keeps duplicates from being sent meanwhile. The last fetched messages are kept
 * with their player's id, so that a failed fetch can still show them. Failed reads also go to a
 * guard that can have the unread count and then the messages fetched again.
 */
#include "social/inbox/model/inbox_service.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "engine/di/container.h"
#include "framework/http/http_service.h"
#include "framework/localization/game_language_manager.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/player_service.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {
namespace {

// Serves the request types that carry a message id, so the read, the claim and the deletion fill
// it in the same way.
template <class TRequest>
Message<TRequest> NewRequestAbout(const std::string& messageId) {
    const auto request = NewMessage<TRequest>();
    request->set_message_id(messageId);
    return request;
}

}  // namespace

void InboxService::FetchUnreadNewsletterMessageCount() {
    const std::string newsletterUrl = _gamedataDC->GetNewsletterUrl(_languageManager->Language());
    // No newsletter for the language means nothing to be unread: the count goes to 0 without a
    // request, even where a last-modified address is configured.
    if (newsletterUrl.empty()) {
        ReportUnread(InboxMessageType::Newsletter, 0);
        return;
    }

    const std::string lastModifiedUrl(Str(_gamedataDC->Constants().NewsletterLastModifiedUrl()));
    const auto failed = [this](int64_t code, const std::optional<std::string>&) {
        LogError("{0} error fetching unread newsletter message count", code);
        ReportUnread(InboxMessageType::Newsletter, 0);
    };
    // Only the headers are needed, so a HEAD request is enough. The newsletter's own address is
    // asked when the constants give no separate one.
    _httpService->Head(lastModifiedUrl.empty() ? newsletterUrl : lastModifiedUrl,
                       {this, &InboxService::OnNewsletterHeaders}, {this, failed}, false);
}

void InboxService::OnNewsletterHeaders(const HttpHeaders& headers) {
    const std::optional<DateTime> lastModified = DateTime::Parse(Lists::ValueOr(headers, "Last-Modified"));
    // A header that is missing or cannot be parsed tells nothing about a change, so no count is
    // dispatched and the one reported before stands.
    if (!lastModified) {
        return;
    }
    const DateTime lastViewed =
        _accountPrefs
            ->GetPlayerDateTimeUtcUpTo(PlayerPrefsKeys::NEWSLETTER_LAST_VIEWED, Chronos::SyncedRealTimeUtc())
            .value_or(DateTime::Min());
    // A player with no stored view time counts from DateTime::Min, so a dated newsletter is
    // unread. The comparison is strict: modified at 10:00 and viewed at 09:00 gives 1, viewed at
    // 10:00 gives 0.
    ReportUnread(InboxMessageType::Newsletter, *lastModified > lastViewed ? 1 : 0);
}

void InboxService::ResetUnreadNewsletterMessageCount() {
    ReportUnread(InboxMessageType::Newsletter, 0);
    // Synced time is stored, the same clock OnNewsletterHeaders reads by, so that the next check
    // finds only later changes unread.
    _accountPrefs->SetPlayerDateTimeUtc(PlayerPrefsKeys::NEWSLETTER_LAST_VIEWED,
                                        Chronos::SyncedRealTimeUtc());
}

void InboxService::FetchUnreadMessageCount() {
    const auto counted = [this](const Message<Serverproto::InboxUnreadCountResponse>& response) {
        // A count outside the range of uint32_t is held at the nearest limit instead of wrapping
        // round to a misleading number.
        ReportUnread(InboxMessageType::Inbox, Saturating::Cast<uint32_t>(response->count()));
    };
    // Unlike the newsletter's failure, this one dispatches no count: a 0 would claim that nothing
    // is unread.
    const auto failed = [this](int64_t code) {
        LogError("{0} error fetching unread inbox message count", code);
    };
    _playerService->CountUnreadInboxMessages(NewMessage<Serverproto::InboxUnreadCountRequest>(),
                                             {.success = {this, counted}, .failure = {this, failed}});
}

void InboxService::FetchInboxMessages(Callback<void(bool)> done) {
    const auto fetched = [this, done](const Message<Serverproto::InboxMessagesResponse>& response) {
        // The messages and their owner are replaced together, before the dispatch, since the
        // failure path below trusts the pair to match.
        _messages = ShareAll(response->messages());
        _messagesPlayerId = _playerDc->PlayerId();
        _dispatch->Dispatch(DInboxFetchResponse{true, _messages});
        if (done) {
            done(true);
        }
    };
    const auto failed = [this, done](int64_t code) {
        LogError("{0} error fetching unread inbox messages", code);
        // The messages kept are shown in place of those that did not come, but only to their own player: an
        // account taken over on the device would be offered the one before's attachments.
        if (_messagesPlayerId != _playerDc->PlayerId()) {
            _messages.clear();
        }
        _dispatch->Dispatch(DInboxFetchResponse{false, _messages});
        if (done) {
            done(false);
        }
    };
    _playerService->GetInboxMessages(NewMessage<Serverproto::InboxMessagesRequest>(),
                                     {.success = {this, fetched}, .failure = {this, failed}});
}

void InboxService::MarkAsRead(const std::string& messageId) {
    // The order matters: were the insert first, a message being claimed or deleted would enter
    // _reading with no request to take it out again, and later reads of it would be dropped.
    if (_changing.contains(messageId) || !_reading.insert(messageId).second) {
        return;
    }
    _playerService->MarkInboxMessageAsRead(
        NewRequestAbout<Serverproto::InboxMarkAsReadRequest>(messageId),
        {.success = ReportSuccess(messageId, Deed::MarkAsRead),
         .failure =
             ReportFailure(messageId, Deed::MarkAsRead, "error {0} trying to mark message {1} as read")});
}

void InboxService::MarkAllAsRead() {
    // One answer covers the whole inbox, so the unread count is set to 0 directly and no response
    // for a single message is dispatched.
    const auto marked = [this] { ReportUnread(InboxMessageType::Inbox, 0); };
    const auto failed = [this](int64_t code) {
        LogError("error {0} trying to mark messages as read", code);
        Guard().Failed(code);
    };
    _playerService->MarkAllInboxMessagesAsRead(NewMessage<Serverproto::InboxMarkAllAsReadRequest>(),
                                               {.success = {this, marked}, .failure = {this, failed}});
}

void InboxService::ClaimAttachments(const std::string& messageId, uint64_t templateId) {
    // Only _changing is consulted, so a claim may go out while a read of the same message is still
    // unanswered. Claims and deletions share the set and therefore exclude each other.
    if (!_changing.insert(messageId).second) {
        return;
    }
    // A claim has its own success handler because its answer carries the items gained. The id is
    // released first, and the inventory change is dispatched before the response on which the
    // popup celebrates and closes.
    const auto claimed = [=, this](const Message<Serverproto::InboxMarkAsClaimedResponse>& response) {
        _changing.erase(messageId);
        const auto delta = Share(response->inventory_delta());
        _dispatch->Dispatch(DKelvoSdkLogInventoryDeltaAction{DKelvoSdkLogEventAction::GenerateReferenceId(),
                                                             std::to_string(templateId), "INBOX", delta});
        _dispatch->Dispatch(DInventoryDeltaAction{delta});
        _dispatch->Dispatch(DInboxMessageResponse{messageId, Deed::MarkAsClaimed, true});
    };
    _playerService->MarkInboxMessageAsClaimed(
        NewRequestAbout<Serverproto::InboxMarkAsClaimedRequest>(messageId),
        {.success = {this, claimed},
         .failure = ReportFailure(messageId, Deed::MarkAsClaimed,
                                  "error {0} trying to claim attachments from message {1}")});
}

void InboxService::DeleteMessage(const std::string& messageId) {
    if (!_changing.insert(messageId).second) {
        return;
    }
    _playerService->MarkInboxMessageAsDeleted(
        NewRequestAbout<Serverproto::InboxMarkAsDeletedRequest>(messageId),
        {.success = ReportSuccess(messageId, Deed::MarkAsDeleted),
         .failure = ReportFailure(messageId, Deed::MarkAsDeleted, "error {0} trying to delete message {1}")});
}

void InboxService::ReportUnread(InboxMessageType type, uint32_t count) {
    _dispatch->Dispatch(DUnreadMessagesResponse{type, count});
}

// The id is captured by value, as the caller's string may be gone when the answer arrives.
Action InboxService::ReportSuccess(const std::string& messageId, Deed deed) {
    return {this, [=, this] {
                (deed == Deed::MarkAsRead ? _reading : _changing).erase(messageId);
                _dispatch->Dispatch(DInboxMessageResponse{messageId, deed, true});
            }};
}

Callback<void(int64_t)> InboxService::ReportFailure(const std::string& messageId, Deed deed,
                                                    const char* logPattern) {
    // The pattern is captured as a bare pointer, so it must outlive the request, as the string
    // literals passed here do.
    return {this, [=, this](int64_t code) {
                (deed == Deed::MarkAsRead ? _reading : _changing).erase(messageId);
                LogError(logPattern, code, messageId);
                _dispatch->Dispatch(DInboxMessageResponse{messageId, deed, false, code});
                // A claim's or a deletion's popup has the guard of its own.
                if (deed == Deed::MarkAsRead) {
                    Guard().Failed(code);
                }
            }};
}

UnansweredCallGuard& InboxService::Guard() {
    // Created on the first failed read and kept from then on. It gets a weak reference to the
    // service, because the service itself holds the guard.
    if (!_guard) {
        _guard = Scope().Instantiate<UnansweredCallGuard>();
        _guard->SetRead({Weak{this}, &InboxService::ReadAgain});
    }
    return *_guard;
}

void InboxService::ReadAgain(const Callback<void(bool)>& finished) {
    const auto counted = [this, finished](const Message<Serverproto::InboxUnreadCountResponse>& response) {
        ReportUnread(InboxMessageType::Inbox, Saturating::Cast<uint32_t>(response->count()));
        // The fetch takes over `finished` and calls it with its own result, so it hears true only
        // when both the count and the messages came. If the count fails, the messages are not
        // asked for and `finished` hears false at once.
        FetchInboxMessages(finished);
    };
    const auto failed = [this, finished](int64_t code) {
        LogError("{0} error reading the unread inbox message count again", code);
        finished(false);
    };
    _playerService->CountUnreadInboxMessages(NewMessage<Serverproto::InboxUnreadCountRequest>(),
                                             {.success = {this, counted}, .failure = {this, failed}});
}

}  // namespace Taviolo

/*
 * Shows one message as a row of the inbox list and dispatches OpenMessage with its id when tapped.
 * Initialize must run before SetData, which uses the localization manager, and SetData may run
 * many times on one row.
 */
#include "social/inbox/screen/inbox_message_list_item.h"

#include "engine/core/culture.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "social/inbox/model/inbox_actions.h"
#include "social/inbox/model/inbox_message_entry.h"

namespace Taviolo {

REGISTER_TYPE(InboxMessageListItem);

void InboxMessageListItem::Initialize(Ref<DispatchSystem> dispatch, Ref<LocalizationManager> lm) {
    _dispatch = std::move(dispatch);
    _lm = std::move(lm);
}

void InboxMessageListItem::SetData(const Ref<InboxMessageEntry>& message) {
    if (!message) {
        return;
    }
    const bool unread = message->Status == Serverproto::INBOX_MESSAGE_STATUS_UNREAD;
    _previewLabel->SetText(message->Preview());
    _receivedLabel->SetText(
        Chronos::ToLocalTime(message->Sent).ToString(Culture::Current()->ShortDatePattern));
    _statusLabel->SetText(_lm->Localize(unread ? "INBOX_STATUS_UNREAD" : "INBOX_STATUS_READ"));
    _badgeObject->SetActive(unread);
    // Binding the row again would otherwise stack handlers, and one tap would open the earlier
    // message too.
    _backgroundButton->Clicked.RemoveAllOf(this);
    // The click captures a copy of the id, so it keeps no hold on an entry that a later fetch
    // replaces.
    const std::string id = message->Id;
    _backgroundButton->Clicked.Add(
        {this,
         [this, id] { _dispatch->Dispatch(DInboxViewAction{DInboxViewAction::Type::OpenMessage, id}); }});
}

void InboxMessageListItem::Shutdown() {
    _backgroundButton->Clicked.RemoveAllOf(this);
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo

#include "social/inbox/popup/inbox_message_popup_controller.h"

#include "app/kit/resync/refusal_alert.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/model/deep_link_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "home/model/alert_text_actions.h"
#include "social/inbox/model/inbox_service.h"
#include "social/inbox/popup/inbox_message_popup_view.h"

namespace Taviolo {

REGISTER_TYPE(InboxMessagePopupController);

void InboxMessagePopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    if (const auto popup = Cast<Context>(context)) {
        _message = popup->Message;
    }
    // After a claim or a deletion whose answer never came, the inbox shows what became of the message.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         _inboxService->FetchInboxMessages();
                         Close();
                         finished(true);
                     }});
    LoadView<InboxMessagePopupView>({this, [this, completed](const Ref<InboxMessagePopupView>& view) {
                                         _view = view;
                                         _view->SetMessage(_message);
                                         if (_message &&
                                             _message->Status == Serverproto::INBOX_MESSAGE_STATUS_CLAIMED) {
                                             _view->ClearAttachments();
                                         }
                                         // Opened again while its claim or deletion is on its way: that
                                         // answer closes this popup too.
                                         if (_message && _inboxService->IsChanging(_message->Id)) {
                                             _view->EnableClaimButton(false);
                                             _view->EnableDeleteButton(false);
                                         }
                                         completed();
                                     }});
}

void InboxMessagePopupController::Shutdown() {
    _guard->Shutdown();
    APopupController::Shutdown();
}

Ref<ITransitionContext> InboxMessagePopupController::GetCurrentContext() {
    return New<Context>(_message);
}

void InboxMessagePopupController::TickUpdate() {
    if (_view) {
        _view->TickUpdate();
    }
}

void InboxMessagePopupController::Delete() {
    _isDeleting = true;
    _inboxService->DeleteMessage(_message->Id);
    if (_view) {
        _view->EnableDeleteButton(false);
    }
}

bool InboxMessagePopupController::HasExpired() const {
    return _message && _message->Expiry <= Chronos::SyncedRealTimeUtc();
}

void InboxMessagePopupController::HandleDispatchAction(DInboxMessagePopupViewAction action) {
    if (!_message) {
        return;
    }
    if (HasExpired()) {
        _dispatchSystem->Dispatch(DAlertTextAction{.Text = _lm->Localize("INBOX_MESSAGE_EXPIRED_ALERT")});
        return;
    }
    switch (action.ActionType) {
        case DInboxMessagePopupViewAction::Type::FollowDeepLink:
            // A message that only links somewhere is used up by following it, once: a deletion already on
            // its way, from the Delete button or an earlier Go, is not sent again.
            if (_message->Attachments.empty()) {
                if (!_isDeleting) {
                    if (!_guard->IsSure()) {
                        return;
                    }
                    Delete();
                }
                _restoreFromHistory = false;
            }
            _dispatchSystem->Dispatch(
                DDeepLinkAction{_message->DeepLinkLocation, _message->DeepLinkSublocation, true});
            return;
        case DInboxMessagePopupViewAction::Type::DeleteMessage:
            if (_isDeleting || !_guard->IsSure()) {
                return;
            }
            Delete();
            return;
        case DInboxMessagePopupViewAction::Type::ClaimAttachments:
            if (!_guard->IsSure()) {
                return;
            }
            _inboxService->ClaimAttachments(_message->Id, _message->TemplateId);
            if (_view) {
                _view->EnableClaimButton(false);
            }
            return;
    }
}

void InboxMessagePopupController::HandleDispatchAction(DInboxMessageResponse action) {
    if (!_message || action.MessageId != _message->Id) {
        return;
    }
    using Type = DInboxMessageResponse::ActionType;
    if (action.Type == Type::MarkAsRead) {
        return;
    }
    if (action.Type == Type::MarkAsDeleted) {
        _isDeleting = false;
    }
    if (action.Success) {
        // The items fly to the top bar once the server has granted them, not before: a refused claim would
        // show a reward that never came.
        if (action.Type == Type::MarkAsClaimed && _view) {
            _view->CelebrateSuccess();
        }
        Close();
        return;
    }
    if (!_view) {
        return;
    }
    if (_guard->Failed(action.Code)) {
        return;
    }
    // The message stays open as it was: without a word the player's tap would seem lost.
    AlertRefusal(*_dispatchSystem, *_lm, action.Code);
    if (action.Type == Type::MarkAsDeleted) {
        _view->EnableDeleteButton(true);
    } else {
        _view->EnableClaimButton(true);
    }
}

}  // namespace Taviolo

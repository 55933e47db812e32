/*
 * Fills a popup with one inbox message and reports the player's choice about it as dispatched
 * actions. SetMessage writes the texts, derives the visible buttons from the attachment count and
 * the deep link, and starts the expiry timer; TickUpdate later locks the buttons when that timer
 * runs out. The claim, delete and go actions carry no message id, so whoever handles them must
 * know which message is open. The timer exists only between ViewAssetLoaded and ViewShuttingDown,
 * so a message has to be set between the two.
 */
#include "social/inbox/popup/inbox_message_popup_view.h"

#include "app/services/deep_link_handler.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "home/model/hud_actions.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "social/inbox/model/inbox_actions.h"

namespace Taviolo {

REGISTER_VIEW(InboxMessagePopupView);

void InboxMessagePopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    fields.AttachmentsScrollRect->Initialize<InventoryItemListItem>(
        {this, &InboxMessagePopupView::BindAttachment}, {this, &InboxMessagePopupView::InitializeAttachment});
    fields.ClaimButton->Clicked.Add({this, &InboxMessagePopupView::ClaimClicked});
    fields.DeleteButton->Clicked.Add({this, &InboxMessagePopupView::DeleteClicked});
    fields.GoButton->Clicked.Add({this, &InboxMessagePopupView::GoClicked});
    _expiryTimer =
        New<UI::TimerLabel>(fields.ExpireTimerLabel, WidgetDependencies(), "INBOX_MESSAGE_EXPIRED_TIMER");
    _dispatchSystem->Register(this);
}

// Undoes ViewAssetLoaded before the base class shuts down. The timer is dropped too, and
// TickUpdate checks for that null, so a late tick does nothing.
void InboxMessagePopupView::ViewShuttingDown() {
    SerializedFields& fields = Fields();
    fields.AttachmentsScrollRect->Shutdown();
    fields.ClaimButton->Clicked.RemoveAllOf(this);
    fields.DeleteButton->Clicked.RemoveAllOf(this);
    fields.GoButton->Clicked.RemoveAllOf(this);
    _dispatchSystem->Unregister(this);
    _expiryTimer = nullptr;
    APopupView::ViewShuttingDown();
}

// A null message is stored and nothing else changes: the labels and buttons keep their last state,
// IsExpired answers false and no attachment is bound.
void InboxMessagePopupView::SetMessage(const Ref<InboxMessageEntry>& message) {
    _message = message;
    if (!message) {
        return;
    }
    SerializedFields& fields = Fields();
    fields.BodyLabel->SetText(message->Body);
    // The subject is the popup's title: a message without one is titled as the inbox is.
    fields.SubjectLabel->SetText(_lm->Localize(
        "INBOX_POPUP_SUBJECT", message->Subject.empty() ? _lm->Localize("INBOX_TITLE") : message->Subject));
    fields.SenderLabel->SetText(_lm->Localize("INBOX_POPUP_SENDER", message->Sender));
    // _message is already set here, which matters because binding the rows for the new count reads
    // the attachments from it.
    SetAttachmentCount(static_cast<int>(message->Attachments.size()));
    // Go appears only where there is nothing to claim: a message with two attachments shows Claim
    // alone, one with none and a working link shows Delete and Go.
    fields.GoButton->GetSceneObject()->SetActive(
        message->Attachments.empty() &&
        _deepLinkHandler->LeadsSomewhere(message->DeepLinkLocation, message->DeepLinkSublocation));
    SetExpired(IsExpired());
    _expiryTimer->SetExpireTimeUtc(message->Expiry);
    _expiryTimer->TickUpdate();
}

// Claim and Delete exclude each other: a count of 1 or more shows Claim, 0 shows Delete. The
// message itself is untouched, so after ClearAttachments CelebrateSuccess can still read what was
// attached.
void InboxMessagePopupView::SetAttachmentCount(int count) {
    SerializedFields& fields = Fields();
    fields.AttachmentsScrollRect->SetDataCount(count, true);
    fields.NonzeroAttachmentsLabel->GetSceneObject()->SetActive(count >= 1);
    fields.ClaimButton->GetSceneObject()->SetActive(count >= 1);
    fields.ZeroAttachmentsLabel->GetSceneObject()->SetActive(count == 0);
    fields.DeleteButton->GetSceneObject()->SetActive(count == 0);
    fields.OkButton->GetSceneObject()->SetActive(false);
}

bool InboxMessagePopupView::IsExpired() const {
    // The expiry instant itself counts as expired.
    return _message && _message->Expiry <= Chronos::SyncedRealTimeUtc();
}

void InboxMessagePopupView::SetExpired(bool expired) {
    SerializedFields& fields = Fields();
    fields.ClaimButton->SetInteractable(!expired);
    fields.DeleteButton->SetInteractable(!expired);
    fields.GoButton->SetInteractable(!expired);
}

// Enabling is only a request: if the message has run out by the time this is called, the button
// stays locked.
void InboxMessagePopupView::EnableClaimButton(bool enabled) {
    Fields().ClaimButton->SetInteractable(enabled && !IsExpired());
}

void InboxMessagePopupView::EnableDeleteButton(bool enabled) {
    Fields().DeleteButton->SetInteractable(enabled && !IsExpired());
}

void InboxMessagePopupView::TickUpdate() {
    if (!_expiryTimer || _expiryTimer->HasExpired()) {
        return;
    }
    _expiryTimer->TickUpdate();
    if (_expiryTimer->HasExpired()) {
        SetExpired(true);
    }
}

void InboxMessagePopupView::CelebrateSuccess() {
    if (!_message) {
        return;
    }
    const Ref<RectTransform> source = Cast<RectTransform>(Fields().ClaimButton->GetTransform());
    for (const InboxMessageEntry::DAttachment& attachment : _message->Attachments) {
        _dispatchSystem->Dispatch(DHudFlyupAction{attachment.Item->Id(), attachment.Count, source});
    }
}

void InboxMessagePopupView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // The owner is the scroll rect that InitializeAttachment gave to the rows, so taps on items of
    // another list are ignored.
    if (action.OwnerIdentifier != Fields().AttachmentsScrollRect) {
        return;
    }
    const auto context = New<InventoryItemDetailsController::Context>(
        action.ItemId, false, 0, InventoryItemDetailsController::Context::UnitGearUsedByAction::UnitDetails,
        false);
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<InventoryItemDetailsController>(), context});
}

void InboxMessagePopupView::InitializeAttachment(const Ref<InventoryItemListItem>& item) {
    item->Initialize(WidgetDependencies(), Fields().AttachmentsScrollRect);
}

void InboxMessagePopupView::BindAttachment(const Ref<InventoryItemListItem>& item, int index) {
    if (_message && IsValidIndex(_message->Attachments, index)) {
        const InboxMessageEntry::DAttachment& attachment = _message->Attachments[static_cast<size_t>(index)];
        item->SetItem(attachment.Item, attachment.Count);
    }
}

void InboxMessagePopupView::ClaimClicked() {
    // Locked before the dispatch so that a second tap cannot send a second claim;
    // EnableClaimButton(true) is the way back.
    Fields().ClaimButton->SetInteractable(false);
    _dispatchSystem->Dispatch(
        DInboxMessagePopupViewAction{DInboxMessagePopupViewAction::Type::ClaimAttachments});
}

void InboxMessagePopupView::DeleteClicked() {
    Fields().DeleteButton->SetInteractable(false);
    _dispatchSystem->Dispatch(
        DInboxMessagePopupViewAction{DInboxMessagePopupViewAction::Type::DeleteMessage});
}

void InboxMessagePopupView::GoClicked() {
    _dispatchSystem->Dispatch(
        DInboxMessagePopupViewAction{DInboxMessagePopupViewAction::Type::FollowDeepLink});
}

}  // namespace Taviolo

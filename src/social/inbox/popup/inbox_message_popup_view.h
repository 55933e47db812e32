/*
 * Declares the view of the popup for one message. It expects SetMessage once the widgets are
 * loaded, TickUpdate repeatedly while it is open, and the Enable methods when a claim or delete
 * may be tried again.
 */
#pragma once

#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "player/model/item_actions.h"
#include "social/inbox/model/inbox_message_entry.h"

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class DeepLinkHandler;
class InventoryItemListItem;

/// One message: who sent it, what it says, what comes with it, and until when.
class InboxMessagePopupView final : public APopupView, public Handles<DInventoryItemListItemAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Button>, OkButton);
        SERIALIZED(Ref<Button>, GoButton);
        SERIALIZED(Ref<Button>, ClaimButton);
        SERIALIZED(Ref<Button>, DeleteButton);
        SERIALIZED(Ref<WrappedScrollRect>, AttachmentsScrollRect);
        SERIALIZED(Ref<Label>, ZeroAttachmentsLabel);
        SERIALIZED(Ref<Label>, NonzeroAttachmentsLabel);
        SERIALIZED(Ref<Label>, BodyLabel);
        SERIALIZED(Ref<Label>, SenderLabel);
        SERIALIZED(Ref<Label>, SubjectLabel);
        SERIALIZED(Ref<Label>, ExpireTimerLabel);
    };

    void SetMessage(const Ref<InboxMessageEntry>& message);
    void SetAttachmentCount(int count);
    // Changes the view only: _message keeps its attachments, so CelebrateSuccess works before or
    // after it.
    void ClearAttachments() { SetAttachmentCount(0); }
    bool IsExpired() const;
    void SetExpired(bool expired);
    // An expired message keeps its button locked whatever is passed.
    void EnableClaimButton(bool enabled);
    void EnableDeleteButton(bool enabled);
    /// The attachments fly into the top bar.
    void CelebrateSuccess();
    // Moves the countdown on and locks the buttons when it ends; without it an expiring message
    // would keep its buttons enabled.
    void TickUpdate();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

    void InitializeAttachment(const Ref<InventoryItemListItem>& item);
    void BindAttachment(const Ref<InventoryItemListItem>& item, int index);
    void ClaimClicked();
    void DeleteClicked();
    void GoClicked();

    Ref<InboxMessageEntry> _message;
    // Null outside the time between ViewAssetLoaded and ViewShuttingDown.
    Ref<UI::TimerLabel> _expiryTimer;
    Inject<DeepLinkHandler> _deepLinkHandler{this};
};

}  // namespace Taviolo

#pragma once

#include "framework/popups/popup_controller.h"
#include "social/inbox/model/inbox_actions.h"
#include "social/inbox/model/inbox_message_entry.h"

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class InboxMessagePopupView;
class InboxService;
class UnansweredCallGuard;

/// The popup of one message: claims its attachments, deletes it, or follows its link. A message that has
/// expired refuses all three.
class InboxMessagePopupController final
    : public APopupController,
      public Handles<DInboxMessagePopupViewAction, DInboxMessageResponse> {
public:
    struct Context : ITransitionContext {
        explicit Context(Ref<InboxMessageEntry> message) : Message(std::move(message)) {}

        Ref<InboxMessageEntry> Message;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    Ref<ITransitionContext> GetCurrentContext() override;
    bool ShouldBeRestoredFromHistory() const override { return _restoreFromHistory; }
    void TickUpdate() override;

private:
    void HandleDispatchAction(DInboxMessagePopupViewAction action) override;
    void HandleDispatchAction(DInboxMessageResponse action) override;
    /// Sends the deletion and keeps the Delete button off until its answer.
    void Delete();
    bool HasExpired() const;

    Inject<InboxService> _inboxService{this};
    Inject<LocalizationManager> _lm{this};
    Ref<InboxMessageEntry> _message;
    Ref<InboxMessagePopupView> _view;
    Ref<UnansweredCallGuard> _guard;
    bool _restoreFromHistory = true;
    /// A deletion is on its way: the message is not deleted a second time.
    bool _isDeleting = false;
};

}  // namespace Taviolo

#pragma once

#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "player/model/player_actions.h"
#include "social/inbox/model/inbox_actions.h"
#include "social/inbox/model/inbox_message_entry.h"

namespace Tessark {
class GameLanguageManager;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class FeatureLockController;
class GamedataDomainController;
class InboxService;
class InboxView;
class PlayerDomainController;

/// The inbox screen: the messages of the last fetch, opened one at a time in a popup, with the buttons of
/// the daily rewards and of the newsletter. Every message counts as read once the player leaves.
class InboxViewController final : public AFeatureController,
                                  public Handles<DInboxFetchResponse, DInboxMessageResponse, DInboxViewAction,
                                                 DInventoryDeltaProcessedAction> {
public:
    using Message = InboxMessageEntry;
    using DAttachment = InboxMessageEntry::DAttachment;

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void RefreshInbox();

    const std::vector<Ref<Message>>& Messages() const { return _messages; }

private:
    void HandleDispatchAction(DInboxFetchResponse action) override;
    void HandleDispatchAction(DInboxMessageResponse action) override;
    void HandleDispatchAction(DInboxViewAction action) override;
    void HandleDispatchAction(DInventoryDeltaProcessedAction action) override;

    void Ready(const Ref<GameStateTransitionContext>& context);
    void OpenMessage(const std::string& id);
    void GoToNews();
    void OpenDailyRewards(uint64_t dailyRewardId, bool forceNavigateToReward);
    Ref<Message> Find(const std::string& id) const;

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<InboxService> _inboxService{this};
    Inject<LocalizationManager> _lm{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<GameLanguageManager> _languageManager{this};
    Ref<InboxView> _view;
    /// Holds the player's taps while the messages are fetched, whatever opens meanwhile.
    ScrimHold _fetchScrim;
    std::vector<Ref<Message>> _messages;
    /// Whether a fetch has answered: before that an empty list means nothing is known yet.
    bool _hasFetched = false;
};

}  // namespace Taviolo

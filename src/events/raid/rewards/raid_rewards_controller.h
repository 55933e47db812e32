#pragma once

#include <optional>
#include <string>

#include "app/kit/sequences/view_sequencer_controller.h"
#include "events/raid/rewards/raid_rewards_game_state.h"
#include "events/raid/rewards/raid_rewards_view.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"

namespace Serverproto {
class ExpeditionService;
class RaidService;
}  // namespace Serverproto

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class DialogManager;
class PlayerDomainController;
class UnansweredCallGuard;

/// Shows the first pending chest (after the raid's completion film, when it is due), plays its opening when
/// the player claims it, claims it from the server and reveals what it held. Back from the reveal, the next
/// chest follows; with none left, the state that the caller chose.
class RaidRewardsController final : public AFeatureController,
                                    public Handles<DRaidRewardsViewAction, DViewSequencerEndAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;
    Ref<GameStateTransitionContext> CreateContext() override;

    bool HaveWeSeenCinematic(uint64_t raidId) const;
    void MarkCinematicAsSeen(uint64_t raidId);

    /// Claims an expedition's chest and opens the reward reveal; the expedition board calls it too. `error`
    /// gets the failure's code; `done` follows either outcome, once the scrims are hidden.
    static void ClaimExpeditionReward(const Message<Serverproto::PendingRaidReward>& reward,
                                      const Ref<Serverproto::ExpeditionService>& expService,
                                      const std::string& clubId, const Ref<DispatchSystem>& dispatch,
                                      Predicate isShutdown, const Ref<GameStateMachine>& gameStateMachine,
                                      Callback<void(int64_t)> error, Action done,
                                      std::optional<int64_t> analyticsId);

private:
    void HandleDispatchAction(DRaidRewardsViewAction action) override;
    void HandleDispatchAction(DViewSequencerEndAction action) override;

    void OpenChest(const Message<Serverproto::PendingRaidReward>& reward);
    void ClaimReward(const Message<Serverproto::PendingRaidReward>& reward);
    void ClaimFailed(const char* log, int64_t code);
    /// Back to the co-op hub, which asks the server for the chests that it still holds.
    void ReturnToTheHub();
    /// After either outcome of a claim. A claimed chest goes off the list and out of the raids' cache; one
    /// whose claim failed stays in both, since the server still holds it for the player to try again.
    void FinishClaim(const Message<Serverproto::PendingRaidReward>& reward);

    Inject<Serverproto::RaidService> _raidService{this};
    Inject<Serverproto::ExpeditionService> _expeditionService{this};
    Inject<LocalizationManager> _lm{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<ViewSequencerController> _viewSequencerController{this};
    Inject<PlayerDomainController> _playerDC{this};

    Ref<RaidRewardsGameState::TransitionContext> _context;
    Ref<UnansweredCallGuard> _guard;
    Ref<RaidRewardsView> _view;
    /// The chest being opened or claimed, from the press until its claim has come back.
    Message<Serverproto::PendingRaidReward> _pendingReward;
    bool _isClaiming = false;
    /// Whether the claim under way has failed, until its `done` has run.
    bool _claimFailed = false;
    Ref<ViewSequencer> _currentSequencer;
    std::shared_ptr<RaidRewardsGameState::RaidIdList> _previouslyViewedCinematics;
    /// Holds the player's taps from a claim's tap to its answer, whatever opens meanwhile.
    ScrimHold _claimScrim;
};

}  // namespace Taviolo

#pragma once

#include <string>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"
#include "social/club_war/model/club_war_actions.h"

namespace Serverproto {
class ClubService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class ClubWarRewardsPopupView;
class DialogManager;
class PlayerDomainController;
class UnansweredCallGuard;

/// The chests that the club has won by its final place. A member who may opens one closed chest of their
/// choice and sees what it held in the reveal screen; an opened chest shows who opened it, and what was in
/// it.
class ClubWarRewardsPopupController final : public APopupController,
                                            public Handles<DClubWarRewardsChestListItemAction> {
public:
    enum class PlayerRewardEligibility : int32_t { Ineligible = 0, Eligible = 1, AlreadyOpened = 2 };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;

    PlayerRewardEligibility RewardEligibility() const { return _rewardEligibility; }

private:
    void HandleDispatchAction(DClubWarRewardsChestListItemAction action) override;

    void RequestRewards(Action finished);
    void LoadView(Action finished);
    void Loaded(Action completed);
    void OpenReward(const std::string& rewardId);
    void RewardOpened(const std::string& rewardId,
                      const Message<Serverproto::ClubWarOpenRewardResponse>& response);
    void ShowChestDetails(const Message<Serverproto::ClubWarReward>& chest);
    void PopulateRewards();
    void RefreshFromServer();

    int _clubPlace = 0;
    std::string _warTelemetryId;
    std::vector<Message<Serverproto::ClubWarReward>> _rewards;
    bool _hasRewards = false;
    /// Whether the last request of the rewards was answered.
    bool _areRewardsRead = false;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from a chest's opening, or the rewards' read again, to its answer.
    ScrimHold _requestScrim;
    PlayerRewardEligibility _rewardEligibility = PlayerRewardEligibility::Ineligible;
    Inject<Serverproto::ClubService> _clubService{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<LocalizationManager> _locManager{this};
    Inject<DialogManager> _dialogManager{this};
};

}  // namespace Taviolo

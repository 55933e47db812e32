#pragma once

#include <cstdint>

#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Serverproto {
class PlayerService;
}

namespace Taviolo {

class PlayerDomainController;
class StreakRewardView;
class UnansweredCallGuard;
struct DCloseDailyLoginOrRewardAction;
struct DStreakRewardViewAction;

/// The page of one login streak: its calendar, on which the player claims each reward that the server has
/// unlocked, and sees it in a popup of its own.
class StreakRewardController final : public APopupController,
                                     public Handles<DCloseDailyLoginOrRewardAction, DStreakRewardViewAction> {
public:
    struct Context : ITransitionContext {
        Context(Message<Serverproto::StreakReward> streakReward, bool showScrim)
            : StreakReward(std::move(streakReward)), ShowScrim(showScrim) {}

        /// The record of the player's status itself, so that a claim marked on it shows everywhere.
        Message<Serverproto::StreakReward> StreakReward;
        bool ShowScrim;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;

    int CalculateCurrentDayIndex() const;

private:
    void HandleDispatchAction(DCloseDailyLoginOrRewardAction action) override;
    void HandleDispatchAction(DStreakRewardViewAction action) override;

    void ClaimDailyLogin(uint64_t streakType, uint64_t rewardIndex);
    void AutoSelectDay();
    /// The streak's claims as the record read again after a lost claim has them.
    void ShowStreakAsRead();
    void SendClaimStreakRewardTelemetry(const Serverproto::ClaimStreakRewardResponse& response);

    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<PlayerDomainController> _playerDc{this};
    Ref<StreakRewardView> _view;
    Ref<Context> _context;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from a claim's tap to its answer, whatever opens meanwhile.
    ScrimHold _claimScrim;
};

/// The claim button of a streak's page.
struct DStreakRewardViewAction {
    enum class Type { Claim = 0 };

    Type ActionType = Type::Claim;
    uint64_t StreakType = 0;
    uint64_t RewardIndex = 0;
};

}  // namespace Taviolo

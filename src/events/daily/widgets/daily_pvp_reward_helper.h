#pragma once

#include "events/daily/widgets/daily_pvp_reward_widget.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "home/model/home_actions.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class GameStateMachine;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class DailyPvpRewardHosts;
class GamedataDomainController;
class PlayerDomainController;
class UnansweredCallGuard;

/// Fills a host's daily PvP reward widget, keeps it current, and claims the reward: once the stars are in,
/// one tap claims it and opens the store tab where the reward is opened. When several are open at once, only
/// the newest answers the tap, and none while a claim waits for its reply.
class DailyPvpRewardHelper final : public Object,
                                   public Handles<DPlayerActivityUpdatedAction, DDailyPvpRewardAction>,
                                   public Loggable<LogCategory::Feature> {
public:
    void Initialize(const Ref<DailyPvpRewardWidget>& widget);
    /// For a host that stays open past the server's day's end and does not answer the widget's end of the day
    /// itself: the record is read again then, and the widget shows the new day's stars.
    void FollowTheDay();
    void InitializeDailyPvpReward();
    void TickUpdate();
    void Shutdown();
    bool IsShutdown() const { return _isShutdown; }

    bool CanPurchaseDailyPvpReward() const;
    void PurchaseDailyPvpReward();
    void ClaimDailyPvpReward();

private:
    void HandleDispatchAction(DPlayerActivityUpdatedAction action) override;
    void HandleDispatchAction(DDailyPvpRewardAction action) override;

    /// 0 without the game data's activity ids.
    uint64_t ActivityId() const;
    uint64_t RewardCurrencyId() const;
    uint64_t StoreTabId() const;

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<LocalizationManager> _lm{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<DailyPvpRewardHosts> _hosts{this};
    Ref<DailyPvpRewardWidget> _widget;
    Ref<UnansweredCallGuard> _guard;
    bool _isShutdown = false;
    PvpType _pvpType = PvpType::Pvp;
    /// Holds the player's taps from a claim's tap to its answer, whatever opens meanwhile.
    ScrimHold _claimScrim;
};

}  // namespace Taviolo

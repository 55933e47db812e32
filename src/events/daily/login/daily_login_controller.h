#pragma once

#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Serverproto {
class PlayerService;
}

namespace Taviolo {

class DailyLoginView;
class GamedataDomainController;
class KelvoSdkController;
class PlayerDomainController;
class UnansweredCallGuard;
struct DCloseDailyLoginOrRewardAction;
struct DDailyLoginViewAction;
struct DKelvoSdkPlacementShownAction;

/// The daily login page: the month's calendar, today's claim and its bonus for VIPs or for watching a video,
/// and the buy-back of the days missed earlier in the month, oldest first.
class DailyLoginController final
    : public APopupController,
      public Handles<DDailyLoginViewAction, DCloseDailyLoginOrRewardAction, DKelvoSdkPlacementShownAction> {
public:
    struct Context : ITransitionContext {
        explicit Context(bool showScrim) : ShowScrim(showScrim) {}

        /// Whether the page shows a scrim of its own.
        bool ShowScrim;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;

    /// Today's slot, or -1 once today's claim and its bonus are both done.
    int CalculateCurrentDayIndex() const;
    /// The first slot not claimed, or the last claimed one when every day up to today is claimed.
    int CalculateNextActionableDayIndex() const;
    bool PlayerHasClaimedAllLoginsUpToToday() const;

private:
    void HandleDispatchAction(DDailyLoginViewAction action) override;
    void HandleDispatchAction(DCloseDailyLoginOrRewardAction action) override;
    void HandleDispatchAction(DKelvoSdkPlacementShownAction action) override;

    void GetDailyLoginData(Action finished);
    void LoadView(Action finished);
    void InitComplete(const Action& completed);
    void ClaimDailyLogin();
    void BuyExpiredDailyLogin();
    void ClaimBonusVip();
    void ClaimBonusRva();
    void ClaimBonus();
    void ShowVip();
    void AutoSelectDay();
    void SelectNextActionableDay();
    void RefreshView(bool forcePlayerFetch);
    void SendClaimDailyLoginTelemetry(const Serverproto::ClaimDailyLoginResponse& response);
    void SendBuyExpiredDailyLoginTelemetry(const Serverproto::BuyExpiredDailyLoginResponse& response);
    void SendTelemetry(int64_t value, const Serverproto::InventoryDelta& delta);
    void HideScrims();

    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<KelvoSdkController> _kelvoSdk{this};
    Ref<DailyLoginView> _view;
    Message<Serverproto::DailyLogin> _dailyLogin;
    Ref<Context> _context;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from the video's tap to its bonus's answer, whatever opens meanwhile.
    ScrimHold _adScrim;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo

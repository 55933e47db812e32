#pragma once

#include <cstdint>

#include "framework/dialogs/scrim_hold.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_controller.h"
#include "framework/rpc/rpc_callbacks.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Serverproto {
class PlayerService;
}

namespace Taviolo {

class ClubServiceUtility;
class EnergyGenerateController;
class EnergyRefreshView;
class UnansweredCallGuard;
class GamedataDomainController;
struct DClubSupportRequestButtonAction;
struct DEnergyGeneratedAction;
struct DEnergyRefreshViewAction;
struct DKelvoSdkPlacementShownAction;

/// The popup that sells more of one kind of energy.
class EnergyRefreshController final
    : public APopupController,
      public Handles<DEnergyRefreshViewAction, DEnergyGeneratedAction, DKelvoSdkPlacementShownAction,
                     DClubSupportRequestButtonAction> {
public:
    struct Context : ITransitionContext {
        explicit Context(uint64_t energyItemId) : EnergyItemId(energyItemId) {}

        uint64_t EnergyItemId;
        Action EnergyRefreshedCallback;
        /// The player has closed the popup.
        Action EnergyRefreshCancelCallback;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DEnergyRefreshViewAction action) override;
    void HandleDispatchAction(DEnergyGeneratedAction action) override;
    void HandleDispatchAction(DKelvoSdkPlacementShownAction action) override;
    void HandleDispatchAction(DClubSupportRequestButtonAction action) override;

    Ref<EnergyRefreshView> View() const;
    void SetNextGenerateTime();
    void RefreshEnergy();
    void OnRefreshed(Message<Serverproto::EnergyRefreshResponse> response);
    void ShowVideo(Gamedata::KelvoSdkRewardType rewardType);
    void RequestBonusEnergy();
    void OnBonusEnergyGranted(Message<Serverproto::AdRewardedEnergyResponse> response);
    void RequestBonusGenerateEnergy();
    void OnBonusGenerationBegun(Message<Serverproto::GenerateBonusEnergyResponse> response);
    /// The callbacks of a request for a video's reward. `granted` gets only validated replies.
    template <class TResponse>
    RpcCallbacks<TResponse> Claiming(void (EnergyRefreshController::*granted)(Message<TResponse>),
                                     const char* failureFormat);
    void HideScrims();

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<EnergyGenerateController> _energyGenerateController{this};
    Inject<LocalizationManager> _lm{this};
    Inject<ClubServiceUtility> _clubServiceUtility{this};

    Ref<Context> _context;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from a purchase's or a video's tap to its answer, whatever opens meanwhile.
    ScrimHold _scrim;
    const Gamedata::EnergyConstants* _energyConstants = nullptr;
    const Gamedata::InventoryItem* _energyItem = nullptr;
};

}  // namespace Taviolo

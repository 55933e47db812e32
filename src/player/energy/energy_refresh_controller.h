#pragma once

#include <cstdint>
#include <optional>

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
class PlayerDomainController;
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

    /// What the record told of the videos' rewards as a video's reward was asked for.
    struct VideoClaim {
        bool IsForEnergy = false;
        int64_t Count = 0;
        uint64_t AdRewardCount = 0;
        uint64_t BonusGenerateEnd = 0;
    };
    VideoClaim ClaimOf(bool isForEnergy) const;
    /// Shows the popup as the record read again holds it, and the reward that the server gave, if it did.
    void ShowTheVideosReward(const VideoClaim& before);
    void ShowReward(const Ref<ITransitionContext>& reward);
    Ref<ITransitionContext> BonusGenerationReward(uint64_t end) const;

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<EnergyGenerateController> _energyGenerateController{this};
    Inject<LocalizationManager> _lm{this};
    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<PlayerDomainController> _playerDc{this};

    Ref<Context> _context;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from a purchase's or a video's tap to its answer, whatever opens meanwhile.
    ScrimHold _scrim;
    const Gamedata::EnergyConstants* _energyConstants = nullptr;
    const Gamedata::InventoryItem* _energyItem = nullptr;
    /// A video's reward asked for, until its answer; kept while the record is read again after a lost one.
    std::optional<VideoClaim> _videoClaim;
};

}  // namespace Taviolo

#pragma once

#include <string>

#include "engine/core/date_time.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "proto/serverproto.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/widgets/club_support_request_button.h"
#include "social/pvp/model/koth_actions.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class AccountPrefs;
class LocalizationManager;
class Procrastinator;
}  // namespace Tessark

namespace Taviolo {

class ClubServiceUtility;
class ClubUtil;
class DialogManager;
class GamedataDomainController;
class HudController;
class KothLobbyView;
class PlayerDomainController;
class UnansweredCallGuard;

/// The hill's lobby: fetches the player's place, attempts, cooldown and opponents, and leads into an attack,
/// the defence, the rank rewards, the shop and the inventory. It clears the cooldown for a cost or an ad,
/// claims a club mate's free attempts, and reloads itself when the hill's day ends under it.
class KothLobbyController final
    : public AFeatureController,
      public Handles<DKothLobbyViewAction, DKothLobbyOpponentAction, DClubSupportRequestButtonAction,
                     DKelvoSdkPlacementShownAction> {
public:
    static constexpr const char* LAST_KOTH_COOLDOWN_EXPIRED_SEEN = "LAST_KOTH_COOLDOWN_EXPIRED_SEEN";
    static constexpr const char* LAST_KOTH_RANK = "LAST_KOTH_RANK";
    static constexpr const char* LAST_KOTH_SHARD = "LAST_KOTH_SHARD";

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

    /// The player's place as text, or the empty text before the lobby has its data.
    std::string GetRankString() const;
    const Message<Serverproto::KothLobbyResponse>& LobbyData() const { return _lobbyData; }

private:
    void HandleDispatchAction(DKothLobbyViewAction action) override;
    void HandleDispatchAction(DKothLobbyOpponentAction action) override;
    void HandleDispatchAction(DClubSupportRequestButtonAction action) override;
    void HandleDispatchAction(DKelvoSdkPlacementShownAction action) override;

    void RequestLobbyData(Action finished);
    void RequestView(Action finished);
    void RequestRankRewardPreview(Action finished);
    void FinishInitialization(const Ref<GameStateTransitionContext>& context);
    void SetViewData();
    void RefreshViewData();
    void RefreshCooldown();
    void RefreshCooldownForAd();
    void SendClearCooldownRequest(Serverproto::KelvoSdkRewardType adType);
    void TryEnterBattle(uint64_t opponentRank);
    void RefreshKothAttempts(const Message<Serverproto::ClubSupportRequest>& request);
    /// After a skip or a refill whose answer never came: the lobby as the server has it.
    void ReadLobbyAgain(const Callback<void(bool)>& finished);
    void ExpireLobby();
    void ReloadGameState();
    void LogButton(const char* event);

    Inject<PlayerDomainController> _playerDc{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<LocalizationManager> _lm{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<HudController> _hudController{this};
    Inject<ClubUtil> _clubUtil{this};
    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Message<Serverproto::KothLobbyResponse> _lobbyData;
    Ref<KothLobbyView> _view;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from a cooldown's video or purchase to its answer, whatever opens meanwhile.
    ScrimHold _cooldownScrim;
    /// Hold the player's taps while the lobby is read again, and from a refill of attempts to its answer.
    ScrimHold _refreshScrim;
    ScrimHold _attemptsScrim;
    int _telemetryOpponentUpdateVal = 0;
    DateTime _nextPayoutTime;
    bool _isExpired = false;
};

}  // namespace Taviolo

#pragma once

#include <optional>

#include "engine/core/date_time.h"
#include "events/raid/tier_select/raid_tier_select_game_state.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "proto/serverproto.h"

namespace Serverproto {
class ClubService;
class RaidService;
}  // namespace Serverproto

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class DialogManager;
class GamedataDomainController;
class PlayerDomainController;
class RaidDomainController;
class RaidTierSelectView;
class TelemetryTranslator;
class UnansweredCallGuard;
struct DInventoryItemListItemAction;
struct DSpellListItemAction;
struct DUnitListItemAction;

/// The start button of a tier card was tapped.
struct DRaidTierSelectViewAction {
    enum class Type { StartRaid, IneligableToStart };

    Type ActionType = Type::StartRaid;
    int32_t TierIndex = 0;
};

/// Fetches the tiers' lock states and shows the cards; confirms, starts the chosen tier and goes on to the
/// raid's squad select, or to its details for a raid whose enemies are fought in any order.
class RaidTierSelectController final : public AFeatureController,
                                       public Handles<DRaidTierSelectViewAction, DInventoryItemListItemAction,
                                                      DUnitListItemAction, DSpellListItemAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DRaidTierSelectViewAction action) override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void HandleDispatchAction(DUnitListItemAction action) override;
    void HandleDispatchAction(DSpellListItemAction action) override;

    void LoadTierStatuses(Action finished);
    void GetClubInventory(Action finished);
    void AllLoaded();
    void ShowTopBar();
    void ConfirmStartRaid(int32_t tierIndex);
    void TryStartRaid(int32_t tierIndex);
    void RaidStarted(const Message<Serverproto::StartRaidResponse>& response);
    void StartFailed(int64_t code);
    void GoOnAfterStart();
    void BackToDetails(bool delay);

    Ref<RaidTierSelectView> _view;
    Ref<RaidTierSelectGameState::TransitionContext> _context;
    Message<Serverproto::RaidTiersStatus> _status;
    std::optional<DateTime> _raidStartTime;
    Inject<LocalizationManager> _lm{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<Serverproto::RaidService> _raidService{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<RaidDomainController> _raidDc{this};
    Inject<Serverproto::ClubService> _clubService{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<PlayerDomainController> _playerDc{this};
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo

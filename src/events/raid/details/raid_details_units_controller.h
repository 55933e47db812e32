#pragma once

#include <vector>

#include "events/raid/details/raid_details_filter_list_item.h"
#include "events/raid/details/raid_details_game_state.h"
#include "events/raid/details/raid_details_units_view.h"
#include "events/raid/model/raid_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"

namespace Serverproto {
class RaidService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;
class RaidDomainController;
class SpellSorter;
class UnitSorter;
struct DSpellListItemAction;
struct DUnitListItemAction;

/// The units tab of a raid: for each tier, which of the player's units and spells may fight, given the
/// tier's restriction and the units fallen and spells used in the running attempt.
class RaidDetailsUnitsController final
    : public AFeatureController,
      public Handles<DRaidUnitsRefreshedAction, DRaidDetailsDetailsFilterListItemAction, DUnitListItemAction,
                     DSpellListItemAction, DRaidStatusLoadedAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void TickUpdate() override;
    void Shutdown() override {
        // An answer silenced by the shutdown never lifts the scrim.
        _refreshScrim.Release();
        AFeatureController::Shutdown();
    }

    /// One entry per tier of the raid, in tier order. `status` may be null.
    std::vector<RaidDetailsUnitsView::UnitAndSpellData> BuildTiers(
        const Message<Serverproto::RaidStatus>& status) const;

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DRaidUnitsRefreshedAction action) override;
    void HandleDispatchAction(DRaidDetailsDetailsFilterListItemAction action) override;
    void HandleDispatchAction(DUnitListItemAction action) override;
    void HandleDispatchAction(DSpellListItemAction action) override;
    void HandleDispatchAction(DRaidStatusLoadedAction action) override;

    void LoadAllowedUnitsAndSpells();
    void LoadRefreshTimer();

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<RaidDomainController> _raidDc{this};
    Inject<Serverproto::RaidService> _raidService{this};
    Inject<LocalizationManager> _lm{this};
    Inject<UnitSorter> _unitSorter{this};
    Inject<SpellSorter> _spellSorter{this};
    Ref<RaidDetailsUnitsView> _view;
    Ref<RaidDetailsGameState::RaidDetailsTransitionContext> _context;
    Message<Serverproto::RaidStatus> _raidStatus;
    Message<Serverproto::RaidDefinition> _raidDefinition;
    /// Holds the player's taps while the units' refresh is on its way, whatever opens meanwhile.
    ScrimHold _refreshScrim;
};

}  // namespace Taviolo

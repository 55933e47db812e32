#pragma once

#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "framework/localization/localization_manager.h"
#include "proto/serverproto.h"
#include "units/ability_upgrade/unit_ability_upgrade_game_state.h"
#include "units/model/ability_upgrade_actions.h"
#include "units/model/ability_upgrade_view_model.h"

namespace Serverproto {
class InventoryService;
}

namespace Taviolo {

class UnansweredCallGuard;
class AbilityDescriptionFormatUtil;
class BattleBuffIconPressedPopupController;
class GamedataDomainController;
class PlayerDomainController;
class UnitAbilityUpgradeView;

/// Shows one ability of a unit in its showroom, with every level and its price, and buys the next level with
/// one request. The arrows step through the unit's abilities.
class UnitAbilityUpgradeController final
    : public AFeatureController,
      public Handles<DAbilityUpgradeViewAction, DAbilityUpgradeViewCycleAction,
                     DAbilityUpgradeViewFindAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;
    /// The ability and the level last shown.
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DAbilityUpgradeViewAction action) override;
    void HandleDispatchAction(DAbilityUpgradeViewCycleAction action) override;
    void HandleDispatchAction(DAbilityUpgradeViewFindAction action) override;

    void FeatureInitializeReady();
    void PopulateViewModelData();
    void Upgraded(const Message<Serverproto::AbilityUpgradeResponse>& response);
    void SendUpgradeTelemetry(const Message<Serverproto::AbilityUpgradeResponse>& response);
    std::string DescriptionKeyOfLevel(int level) const;

    Inject<Serverproto::InventoryService> _inventoryService{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<BattleBuffIconPressedPopupController> _buffIconPopupController{this};
    Inject<LocalizationManager> _lm{this};
    Inject<AbilityDescriptionFormatUtil> _abilityDescriptionFormatUtil{this};

    Ref<UnitAbilityUpgradeGameState::Context> _context;
    Ref<UnitAbilityUpgradeView> _view;
    Ref<UnitAbilityUpgradeViewModel> _viewModel = New<UnitAbilityUpgradeViewModel>();
    /// In the order of the unit's details.
    std::vector<const Gamedata::UnitAbility*> _abilities;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo

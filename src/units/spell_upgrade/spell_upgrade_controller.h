#pragma once

#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "framework/localization/localization_manager.h"
#include "proto/serverproto.h"
#include "units/model/ability_upgrade_actions.h"
#include "units/model/ability_upgrade_view_model.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"

namespace Serverproto {
class InventoryService;
}

namespace Taviolo {

class UnansweredCallGuard;
class AbilityDescriptionFormatUtil;
class BattleBuffIconPressedPopupController;
class GamedataDomainController;
class PlayerDomainController;
class SpellUpgradeView;

/// Shows one spell on its own stage, with every level and its price; one request unlocks a spell that is
/// not owned and raises one that is. Opened from a list, the arrows step through that list.
class SpellUpgradeController final : public AFeatureController,
                                     public Handles<DAbilityUpgradeViewAction, DAbilityUpgradeViewFindAction,
                                                    DAbilityUpgradeViewCycleAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;
    /// The spell and the level last shown.
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DAbilityUpgradeViewAction action) override;
    void HandleDispatchAction(DAbilityUpgradeViewFindAction action) override;
    void HandleDispatchAction(DAbilityUpgradeViewCycleAction action) override;

    void FeatureInitializeReady();
    void PopulateViewModelData();
    void Upgraded(bool isUnlock, const Message<Serverproto::SpellUpgradeResponse>& response);
    void SendUnlockTelemetry(const Message<Serverproto::SpellUpgradeResponse>& response);
    void SendUpgradeTelemetry(const Message<Serverproto::SpellUpgradeResponse>& response);
    std::string DescriptionKeyOfLevel(int level) const;

    Inject<Serverproto::InventoryService> _inventoryService{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<BattleBuffIconPressedPopupController> _buffIconPopupController{this};
    Inject<LocalizationManager> _lm{this};
    Inject<AbilityDescriptionFormatUtil> _abilityDescriptionFormatUtil{this};

    Ref<SpellUpgradeGameState::Context> _context;
    Ref<SpellUpgradeView> _view;
    Ref<SpellUpgradeViewModel> _viewModel = New<SpellUpgradeViewModel>();
    std::vector<uint64_t> _spellCycleList;
    int _currentCycleIndex = 0;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo

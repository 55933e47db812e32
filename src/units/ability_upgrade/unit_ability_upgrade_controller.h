#pragma once

#include <string>
#include <vector>

#include "units/ability_upgrade/ability_upgrade_controller.h"
#include "units/ability_upgrade/unit_ability_upgrade_game_state.h"

namespace Taviolo {

/// Shows one ability of a unit in its showroom, with every level and its price, and buys the next level with
/// one request. The arrows step through the unit's abilities.
class UnitAbilityUpgradeController final : public AAbilityUpgradeController {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    /// The ability and the level last shown.
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DAbilityUpgradeViewAction action) override;
    void HandleDispatchAction(DAbilityUpgradeViewCycleAction action) override;

    void FeatureInitializeReady();
    void PopulateViewModelData();
    void Upgraded(const Message<Serverproto::AbilityUpgradeResponse>& response);
    std::string DescriptionKeyOfLevel(int level) const;
    Ref<AAbilityUpgradeViewModel> Model() const override { return _viewModel; }

    Ref<UnitAbilityUpgradeGameState::Context> _context;
    Ref<UnitAbilityUpgradeViewModel> _viewModel = New<UnitAbilityUpgradeViewModel>();
    /// In the order of the unit's details.
    std::vector<const Gamedata::UnitAbility*> _abilities;
};

}  // namespace Taviolo

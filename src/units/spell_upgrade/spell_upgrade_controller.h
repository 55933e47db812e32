#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "units/ability_upgrade/ability_upgrade_controller.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"

namespace Taviolo {

/// Shows one spell on its own stage, with every level and its price; one request unlocks a spell that is
/// not owned and raises one that is. Opened from a list, the arrows step through that list.
class SpellUpgradeController final : public AAbilityUpgradeController {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    /// The spell and the level last shown.
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DAbilityUpgradeViewAction action) override;
    void HandleDispatchAction(DAbilityUpgradeViewCycleAction action) override;

    void FeatureInitializeReady();
    void PopulateViewModelData();
    void Upgraded(bool isUnlock, const Message<Serverproto::SpellUpgradeResponse>& response);
    std::string DescriptionKeyOfLevel(int level) const;
    Ref<AAbilityUpgradeViewModel> Model() const override { return _viewModel; }

    Ref<SpellUpgradeGameState::Context> _context;
    Ref<SpellUpgradeViewModel> _viewModel = New<SpellUpgradeViewModel>();
    std::vector<uint64_t> _spellCycleList;
    int _currentCycleIndex = 0;
};

}  // namespace Taviolo

#pragma once

#include "units/ability_upgrade/ability_upgrade_view.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class GraphicsSettings;
class SpellViewSettings;

/// The upgrade screen of a spell: its model floats on a stage that its own settings light, and a spell that
/// is not owned shows the progress of its unlock.
class SpellUpgradeView final : public AAbilityUpgradeView {
public:
    void Initialize(Action finished) override;

private:
    void ViewShuttingDown() override;

    void LoadVfx() override;
    void LoadWorldModel() override;
    void SetAbilityCard() override;
    void SetIngredientContainer() override;
    void EvaluateSelectedAbilityLevelRequirements(int levelIndex, uint32_t& reason) override;
    void UpdateSelectedRequirementsLabels(const Gamedata::UnitRequirements* requirements) override;
    void CelebrateUpgrade() override;
    void HandleInsufficientFlowResult(const Ref<CostController::InsufficientContext>& context) override;
    bool ShowLevel1() const override { return true; }

    void ModelLoaded(const Ref<Transform>& root);
    const SpellUpgradeViewModel& Model() const;

    Inject<GraphicsSettings> _graphicsSettings{this};
    Ref<SingleAssetRegistry> _shardsRegistry;
    Ref<SpellViewSettings> _spellViewSettings;
    float _tweenDuration = 0.5f;
};

}  // namespace Taviolo

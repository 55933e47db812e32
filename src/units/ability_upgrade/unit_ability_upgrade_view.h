#pragma once

#include "units/ability_upgrade/ability_upgrade_view.h"

namespace Taviolo {

class GraphicsSettings;
class UnitStoreCineCameraTransform;

/// The upgrade screen of a unit's ability: the unit stands in its showroom, lit as its model asks, and the
/// levels ask for the unit's level and gear tier.
class UnitAbilityUpgradeView final : public AAbilityUpgradeView {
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
    const UnitAbilityUpgradeViewModel& Model() const;

    Inject<GraphicsSettings> _graphicsSettings{this};
    Ref<UnitStoreCineCameraTransform> _unitStoreCineCameraTransform;
};

}  // namespace Taviolo

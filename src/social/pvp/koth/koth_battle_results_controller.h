#pragma once

#include "framework/features/feature_controller.h"
#include "social/pvp/koth/koth_battle_results_view.h"

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

/// Shows the hill results of the battle's outcome, the victory or the defeat view; Continue goes back to the
/// hill's lobby.
class KothBattleResultsController final : public AFeatureController,
                                          public Handles<DKothBattleResultsViewAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

private:
    void HandleDispatchAction(DKothBattleResultsViewAction action) override;

    Ref<AKothBattleResultsView> _resultsView;
    Inject<LocalizationManager> _locManager{this};
};

}  // namespace Taviolo

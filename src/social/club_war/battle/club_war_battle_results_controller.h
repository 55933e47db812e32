#pragma once

#include "framework/features/feature_controller.h"
#include "social/club_war/battle/club_war_battle_actions.h"
#include "social/club_war/battle/club_war_battle_results_game_state.h"

namespace Taviolo {

class AClubWarBattleResultsView;

/// Shows the victory or the defeat view of a club war attack, and leads on to the war, the inventory or the
/// daily activities.
class ClubWarBattleResultsController final : public AFeatureController,
                                             public Handles<DClubWarBattleResultsViewAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

private:
    void HandleDispatchAction(DClubWarBattleResultsViewAction action) override;

    Ref<ClubWarBattleResultsGameState::TransitionContext> _context;
    Ref<AClubWarBattleResultsView> _resultsView;
};

}  // namespace Taviolo

#pragma once

#include "events/raid/progress/raid_battle_progress_game_state.h"
#include "events/raid/progress/raid_battle_progress_view.h"
#include "framework/features/feature_controller.h"

namespace Taviolo {

/// Fills the progress screen from its context, and continues to the state that the battle's end chose.
class RaidBattleProgressController final : public AFeatureController,
                                           public Handles<DRaidBattleProgressViewAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;

private:
    void HandleDispatchAction(DRaidBattleProgressViewAction action) override;

    Ref<RaidBattleProgressGameState::TransitionContext> _context;
    Ref<RaidBattleProgressView> _view;
};

}  // namespace Taviolo

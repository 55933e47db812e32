#pragma once

#include "battle/model/battle_actions.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/states/transition_context.h"
#include "framework/views/view.h"

namespace Taviolo {

class RaidImportantMutatorsWidget;

/// The overlay of an expedition's boss battle: the boss room's important auras over the battle's top bar.
class ExpeditionBattleView final : public AStandardView,
                                   public Handles<DBattleCinematicAction, DBattleEndedAction> {
public:
    VIEW_FIELDS(AStandardView) { SERIALIZED(Ref<RaidImportantMutatorsWidget>, ImportantMutatorsWidget); };

    /// `context` is the battle's `ClubExpeditionBattleGameState::TransitionContext`.
    void Initialize(const Ref<GameStateTransitionContext>& context);

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void HandleDispatchAction(DBattleCinematicAction action) override;
    void HandleDispatchAction(DBattleEndedAction action) override;

    bool _registered = false;
};

}  // namespace Taviolo

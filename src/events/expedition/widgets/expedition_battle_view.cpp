/*
 * Puts a boss room's auras over the battle and follows the battle through dispatched actions.
 * Initialize fills the widget from the battle's start reply, asks for each active aura to be
 * hidden elsewhere, and registers last. From then on a cinematic action switches the widget with
 * the HUD, and the battle's end hides the view.
 */
#include "events/expedition/widgets/expedition_battle_view.h"

#include "battle/model/battle_hud_actions.h"
#include "engine/core/lists.h"
#include "events/expedition/battle/club_expedition_battle_game_state.h"
#include "framework/dispatch/dispatch_system.h"
#include "pve/raid/widgets/raid_important_mutators_widget.h"

namespace Taviolo {

REGISTER_VIEW(ExpeditionBattleView);

void ExpeditionBattleView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
}

void ExpeditionBattleView::Initialize(const Ref<GameStateTransitionContext>& context) {
    const auto battle = Cast<ClubExpeditionBattleGameState::TransitionContext>(context);
    Fields().ImportantMutatorsWidget->Initialize(WidgetDependencies());
    // Without the expedition's context or its start reply the widget is given no auras, but the
    // view still registers.
    if (battle && battle->StartBattleResponse) {
        const auto& reply = *battle->StartBattleResponse;
        const std::vector<uint64_t> active = Lists::ToVector(reply.active_auras());
        const std::vector<uint64_t> inactive = Lists::ToVector(reply.inactive_auras());
        Fields().ImportantMutatorsWidget->ShowForExpedition(active, inactive);
        // The card hand shows the room's auras no more: the row here stands for them.
        for (const uint64_t aura : active) {
            _dispatchSystem->Dispatch(DHideAuraAction{aura});
        }
    }
    _dispatchSystem->Register(this);
    _registered = true;
}

void ExpeditionBattleView::HandleDispatchAction(DBattleCinematicAction action) {
    Fields().ImportantMutatorsWidget->GetSceneObject()->SetActive(action.ShowHud);
}

void ExpeditionBattleView::HandleDispatchAction(DBattleEndedAction) {
    Show(false);
}

void ExpeditionBattleView::ViewShuttingDown() {
    if (HasFields()) {
        Fields().ImportantMutatorsWidget->Shutdown();
    }
    // The flag is set only by Initialize, so a view shut down before that does not unregister a
    // handler that was never registered.
    if (_registered) {
        _dispatchSystem->Unregister(this);
        _registered = false;
    }
    AStandardView::ViewShuttingDown();
}

}  // namespace Taviolo

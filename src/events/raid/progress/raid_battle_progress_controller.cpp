/*
 * Opens the screen shown after a battle, passes its context to the view once that has loaded, and
 * turns the Continue tap into a change of state. The context stays in the controller because the
 * load callback and the tap handler both read it later.
 */
#include "events/raid/progress/raid_battle_progress_controller.h"

#include "framework/states/game_state_machine.h"
#include "framework/states/game_state_machine_navigation_tracker.h"

namespace Taviolo {

class HomeGameState;

REGISTER_TYPE(RaidBattleProgressGameState);

void RaidBattleProgressGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<RaidBattleProgressController>(context);
}

void RaidBattleProgressController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<RaidBattleProgressGameState::TransitionContext>(context);
    if (!_context || !_context->ProgressReport) {
        // Clearing the context also switches Continue off, since the handler returns early without
        // one.
        _context = nullptr;
        FeatureInitializeFailed("RaidBattleProgressGameState had a null context");
        return;
    }
    const auto loaded = [this](const Ref<RaidBattleProgressView>& view) {
        _view = view;
        _view->SetDamageReportData(_context->ProgressReport);
        _view->SetProgressData(_context->RaidTierStageCount, _context->CurrentRaidProgress,
                               _context->PreviousRaidProgress, _context->BossUnits,
                               _context->DrawProgressBarDivider);
        _view->SetXpData(_context->XPIcon, _context->XPLocString, _context->XPCount);
        // Reported last, so that the screen counts as ready only with its damage, health and
        // earnings filled in.
        FeatureInitializeFinish(_context);
    };
    LoadAndRegisterView<RaidBattleProgressView>({this, loaded});
}

void RaidBattleProgressController::HandleDispatchAction(DRaidBattleProgressViewAction action) {
    if (action.ActionType != DRaidBattleProgressViewAction::Type::Continue || !_context) {
        return;
    }
    if (!_context->NextState) {
        _gameStateMachine->EnterState(TypeOf<HomeGameState>(), nullptr);
        return;
    }
    // The envelope's own context goes along, so the target state opens with what was prepared for
    // it.
    _stateHistoryTracker->NavigateBackTo(_context->NextState->StateType, _context->NextState->Context, false);
}

}  // namespace Taviolo

/*
 * Runs the boss room popup: checks the context, loads the view and hands it the room, then answers
 * the view's actions through the battle room base class. The context stored by Initialize is what
 * LoadView and the room action handler read. The view is set only once it has loaded, so ticks
 * before that go to the base alone.
 */
#include "events/expedition/rooms/expedition_boss_room_controller.h"

#include "events/expedition/rooms/expedition_boss_room_view.h"
#include "units/details/unit_details_game_state.h"

namespace Taviolo {

REGISTER_TYPE(ExpeditionBossRoomController);

void ExpeditionBossRoomController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    _currentContext = Cast<Context>(context);
    if (!_currentContext || !_currentContext->BossRoomData || !_currentContext->RoomData) {
        // Without a usable context the base is not initialised, yet completed is still called so
        // that the caller can go on. Clearing the context also makes the room action handler
        // ignore whatever arrives later.
        _currentContext = nullptr;
        completed();
        return;
    }
    AExpeditionBattleRoomController::Initialize(context, completed);
}

void ExpeditionBossRoomController::LoadView(Action finished) {
    APopupController::LoadView<ExpeditionBossRoomView>(
        {this, [this, finished](const Ref<ExpeditionBossRoomView>& view) {
             _roomView = view;
             _roomView->SetData(_currentContext->RoomData, _currentContext->BossRoomData,
                                _currentContext->Floor);
             finished();
         }});
}

void ExpeditionBossRoomController::TickUpdate() {
    AExpeditionBattleRoomController::TickUpdate();
    if (_roomView) {
        _roomView->TickUpdate();
    }
}

void ExpeditionBossRoomController::Shutdown() {
    // Dropped before the base shuts down, so a later tick or unit click no longer reaches the
    // view.
    _roomView = nullptr;
    AExpeditionBattleRoomController::Shutdown();
}

void ExpeditionBossRoomController::HandleDispatchAction(DExpeditionBossRoomViewAction action) {
    if (!_currentContext) {
        return;
    }
    switch (action.ActionType) {
        // The battle index and floor come from the action, the definition and room data from the
        // context.
        case DExpeditionBossRoomViewAction::Type::JoinBattle:
            JoinBattle(_currentContext->ExpDefinition, action.BattleIndex, action.FloorDepth,
                       _currentContext->RoomData, _currentContext->BossRoomData);
            break;
        case DExpeditionBossRoomViewAction::Type::BattleIsActive:
            ShowBattleBusyAlert();
            break;
        case DExpeditionBossRoomViewAction::Type::ClickedMutator:
            ShowMutator(action.ClickedMutator);
            break;
    }
}

void ExpeditionBossRoomController::HandleDispatchAction(DUnitListItemAction action) {
    // Only clicks owned by this view's recommended list count. The view and its fields are tested
    // first because the owner comparison reads them.
    if (action.Type != DUnitListItemAction::ActionType::Clicked || !_roomView || !_roomView->HasFields() ||
        action.OwnerIdentifier.Get() != _roomView->Fields().RecommendedUnitsScrollRect.Get()) {
        return;
    }
    EnterState<UnitDetailsGameState>(
        New<UnitDetailsGameState::Context>(_playerDc->PlayerId(), action.UnitDefinitionId));
}

}  // namespace Taviolo

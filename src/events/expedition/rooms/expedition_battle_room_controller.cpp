/*
 * Runs the battle room popup: it decides whether the room is worth opening, feeds the view and
 * acts on what the view's rows dispatch. The context holds the room, floor and expedition, and is
 * the source for both the view and the requests. A refresh swaps in a new context built from the
 * server's reply and fills the view again from it. The view reference is null before loading and
 * after shutdown, so code that can run at those times checks it.
 */
#include "events/expedition/rooms/expedition_battle_room_controller.h"

#include "events/expedition/board/expedition_board_game_state.h"
#include "events/expedition/rooms/expedition_battle_room_view.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/logging/log.h"
#include "home/model/alert_text_actions.h"
#include "net/services/expedition_service.h"

namespace Taviolo {

REGISTER_TYPE(ExpeditionBattleRoomController);

// Judges by the foes, not by the completed flag: a single battle with a preview or a unit state
// left makes this false. An empty list gives true, since there is nothing to fight.
bool ExpeditionBattleRoomController::HasCompletedAllBattles(
    const google::protobuf::RepeatedPtrField<Serverproto::ExpBattle>& battles) {
    return std::ranges::none_of(battles, [](const Serverproto::ExpBattle& battle) {
        return battle.unitpreviews_size() > 0 || battle.unit_battle_states_size() > 0;
    });
}

void ExpeditionBattleRoomController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    _currentContext = Cast<Context>(context);
    // A context of another type leaves _currentContext null. The transition is still reported as
    // finished, and HandleDispatchAction then ignores whatever arrives.
    if (!_currentContext) {
        completed();
        return;
    }
    if (!_currentContext->BattleRoomData ||
        HasCompletedAllBattles(_currentContext->BattleRoomData->battles())) {
        // Nothing is left to fight: the board is shown again, checked by the server.
        completed();
        EnterState<ExpeditionBoardGameState>(New<ExpeditionBoardGameState::Context>(
            static_cast<int32_t>(_currentContext->Floor), _currentContext->ExpDefinition,
            _currentContext->ExpStatus, std::nullopt, true, true));
        return;
    }
    // The base class receives the completed action here, so this path must not call it as well.
    AExpeditionBattleRoomController::Initialize(context, completed);
}

void ExpeditionBattleRoomController::LoadView(Action finished) {
    APopupController::LoadView<ExpeditionBattleRoomView>(
        {this, [this, finished](const Ref<ExpeditionBattleRoomView>& view) {
             _roomView = view;
             // The view gets its data before finished is called, so whoever waits for the load
             // finds it already filled.
             _roomView->SetData(_currentContext->RoomData, _currentContext->BattleRoomData,
                                _currentContext->Floor);
             finished();
         }});
}

void ExpeditionBattleRoomController::TickUpdate() {
    AExpeditionBattleRoomController::TickUpdate();
    // Ticks can come while the view is still loading.
    if (_roomView) {
        _roomView->TickUpdate();
    }
}

void ExpeditionBattleRoomController::Shutdown() {
    _roomView = nullptr;
    AExpeditionBattleRoomController::Shutdown();
}

void ExpeditionBattleRoomController::HandleDispatchAction(DExpeditionBattleRoomViewAction action) {
    if (!_currentContext) {
        return;
    }
    switch (action.ActionType) {
        case DExpeditionBattleRoomViewAction::Type::JoinBattle:
            // The battle, floor and room come from the action, as the tapped row knew them; only
            // the expedition definition is taken from the context.
            JoinBattle(_currentContext->ExpDefinition, action.BattleIndex, action.FloorDepth, action.RoomData,
                       action.BattleRoomData);
            break;
        case DExpeditionBattleRoomViewAction::Type::BattleIsActive:
            ShowBattleBusyAlert();
            break;
        case DExpeditionBattleRoomViewAction::Type::ClickedMutator:
            ShowMutator(action.ClickedMutator);
            break;
        case DExpeditionBattleRoomViewAction::Type::RefreshBattles:
            RefreshBattleRoomInfo();
            break;
    }
}

// Asks the server for the room again and rebuilds the view from the answer. It reads the context
// without a check, relying on the one in HandleDispatchAction.
void ExpeditionBattleRoomController::RefreshBattleRoomInfo() {
    // Taken before the request goes out and released in its done callback, so neither the success
    // nor the failure handler has to do it.
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::ExpeditionGetRoomInfoRequest>();
    request->set_level(_currentContext->Floor);
    request->set_x(_currentContext->RoomData->x());
    request->set_y(_currentContext->RoomData->y());
    const auto received = [this](const Message<Serverproto::ExpeditionGetRoomInfoResponse>& response) {
        // A reply without a battle room becomes an empty message, not null, so the view is filled
        // with a room that has no battles.
        const auto battleRoom = response->has_battle_room() ? Share(response->battle_room())
                                                            : NewMessage<Serverproto::ExpBattleRoom>();
        // Only the battle room is new; the other values are carried over from the old context.
        _currentContext = New<Context>(_currentContext->ExpDefinition, _currentContext->ExpStatus,
                                       _currentContext->Floor, _currentContext->RoomData, battleRoom);
        // The popup may have closed while the request was under way. When it is still there, its
        // old state is cleared before the new data goes in.
        if (_roomView) {
            _roomView->ClearUiState();
            _roomView->SetData(_currentContext->RoomData, _currentContext->BattleRoomData,
                               _currentContext->Floor);
        }
    };
    const auto failed = [this](int64_t code) {
        Log::Error(LogCategory::Popup, "Error getting expedition room info, error code {0}", code);
        // The room keeps what it showed, and says that it could not be brought up to date.
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("EXPEDITION_DEPLOY_ROOM_LOAD_ERROR"),
                                                   DAlertTextViewConfig::Negative});
    };
    _expService->GetRoomInfo(request, {.success = {this, received},
                                       .failure = {this, failed},
                                       .done = {this, [this] { _requestScrim.Release(); }},
                                       .silence = {this, &ExpeditionBattleRoomController::IsShutdown}});
}

}  // namespace Taviolo

/*
 * Carries the shared path from a room popup into a battle. A subclass calls JoinBattle, which
 * takes the scrim, asks the server for the current expedition status and enters the squad screen
 * from inside the success callback. The scrim is released either when the request is done or in
 * Shutdown, whichever comes first. The dialog manager lives and ticks with the popup and serves
 * the busy alert.
 */
#include "events/expedition/rooms/a_expedition_battle_room_controller.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "events/arena/mutators/active_mutator_pop_up_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "net/services/expedition_service.h"

namespace Taviolo {

void AExpeditionBattleRoomController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    const auto jobs = New<AsyncJobExecutor>();
    // Each job is bound to a weak reference to the controller and reports its end through its own
    // `done`; a LoadView override that never calls it would keep the popup from completing.
    jobs->Add({Weak{this}, [this](Action done) { _dialogManager->Initialize(done); }});
    jobs->Add({Weak{this}, [this](Action done) { LoadView(done); }});
    jobs->Execute(completed);
}

void AExpeditionBattleRoomController::TickUpdate() {
    APopupController::TickUpdate();
    _dialogManager->TickUpdate();
}

void AExpeditionBattleRoomController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    // The dialogs go down before the base popup, the reverse of the order in which they came up.
    _dialogManager->Shutdown();
    APopupController::Shutdown();
}

void AExpeditionBattleRoomController::GetExpeditionStatusForBattle(
    Callback<void(const Message<Serverproto::ExpeditionStatusResponse>&)> received) {
    // Taken before the request goes out, so that no second tap can start another join while the
    // first is waiting.
    _requestScrim.Take(_dispatchSystem.Get());
    const auto failed = [](int64_t code) {
        Engine::LogError(Format("Error getting expedition status, {0}", code));
    };
    // A failure is only logged, and the player stays in the room with the scrim lifted by `done`.
    // Once the controller is shut down the callbacks are silenced, so `received` cannot enter a
    // battle from a closed popup.
    _expService->GetExpeditionStatus(NewMessage<Serverproto::ExpeditionStatusRequest>(),
                                     {.success = received,
                                      .failure = {this, failed},
                                      .done = {this, [this] { _requestScrim.Release(); }},
                                      .silence = {this, &AExpeditionBattleRoomController::IsShutdown}});
}

template <class Room>
void AExpeditionBattleRoomController::JoinBattle(const Message<Serverproto::ExpeditionDefinition>& definition,
                                                 int32_t battleIndex, uint32_t floorDepth,
                                                 const Message<Serverproto::ExpRoomStub>& room,
                                                 const Message<Room>& battles) {
    // Captures its values by copy, because the answer arrives after JoinBattle has returned and
    // its reference parameters may be gone.
    const auto received = [this, definition, battleIndex, floorDepth, room,
                           battles](const Message<Serverproto::ExpeditionStatusResponse>& response) {
        // The battle gets the status from this response, not the one that the room was opened
        // with.
        EnterState<SquadSelectGameState>(New<SquadSelectGameState::ExpBattleContext>(
            Share(response->status()), definition, battleIndex, floorDepth, room, battles));
    };
    GetExpeditionStatusForBattle({this, received});
}

// The template's body is in this file, so other files can link only against the room types
// instantiated here; a further type of room needs its own line.
template void AExpeditionBattleRoomController::JoinBattle(const Message<Serverproto::ExpeditionDefinition>&,
                                                          int32_t, uint32_t,
                                                          const Message<Serverproto::ExpRoomStub>&,
                                                          const Message<Serverproto::ExpBattleRoom>&);
template void AExpeditionBattleRoomController::JoinBattle(const Message<Serverproto::ExpeditionDefinition>&,
                                                          int32_t, uint32_t,
                                                          const Message<Serverproto::ExpRoomStub>&,
                                                          const Message<Serverproto::ExpBossRoom>&);

void AExpeditionBattleRoomController::ShowBattleBusyAlert() {
    _dialogManager->Alert(_lm->Localize("EXP_BATTLE_BUSY_ALERT"));
}

// A null mutator is ignored, so callers can pass on whatever the tap gave them.
void AExpeditionBattleRoomController::ShowMutator(const Message<Serverproto::BattleMutator>& mutator) {
    if (!mutator) {
        return;
    }
    // The popup takes a list of mutators, so the single one is wrapped in a vector.
    _dispatchSystem->Dispatch(DPopupRequestAction{
        TypeOf<ActiveMutatorPopUpController>(),
        New<ActiveMutatorPopUpController::Context>(std::vector{mutator}, "EXP_BATTLE_MUTATOR_HEADER")});
}

}  // namespace Taviolo

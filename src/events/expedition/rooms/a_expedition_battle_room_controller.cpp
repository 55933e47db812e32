#include "events/expedition/rooms/a_expedition_battle_room_controller.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "net/services/expedition_service.h"

namespace Taviolo {

void AExpeditionBattleRoomController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    const auto jobs = New<AsyncJobExecutor>();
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
    _dialogManager->Shutdown();
    APopupController::Shutdown();
}

void AExpeditionBattleRoomController::GetExpeditionStatusForBattle(
    Callback<void(const Message<Serverproto::ExpeditionStatusResponse>&)> received) {
    _requestScrim.Take(_dispatchSystem.Get());
    const auto failed = [](int64_t code) {
        Engine::LogError(Format("Error getting expedition status, {0}", code));
    };
    _expService->GetExpeditionStatus(NewMessage<Serverproto::ExpeditionStatusRequest>(),
                                     {.success = received,
                                      .failure = {this, failed},
                                      .done = {this, [this] { _requestScrim.Release(); }},
                                      .silence = {this, &AExpeditionBattleRoomController::IsShutdown}});
}

void AExpeditionBattleRoomController::ShowBattleBusyAlert() {
    _dialogManager->Alert(_lm->Localize("EXP_BATTLE_BUSY_ALERT"));
}

}  // namespace Taviolo

/*
 * Carries one training from the player's tap to the server's answer. The view dispatches
 * DUnitTrainingViewAction; the handler asks the guard, takes the scrim and sends the request.
 * Success goes to Trained, which logs telemetry, has the view celebrate and announces the
 * training, while a failure code goes to the guard. The view is filled again from the player's
 * record when the guard reads or when a gem conversion succeeds. _trainingView is null until its
 * asset has loaded, so the handlers test it first.
 */
#include "units/training/unit_training_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "framework/dialogs/scrim_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/owned_records.h"
#include "home/services/hud_controller.h"
#include "net/services/inventory_service.h"
#include "player/gem_conversion/gem_to_currency_conversion_controller.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "units/training/unit_training_view.h"

namespace Taviolo {

REGISTER_TYPE(UnitTrainingController);

void UnitTrainingController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    // The popup shows the unit as the player's record has it, which the guard reads again.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The read is finished at once, as SetData takes what the player's record holds. With no view
    // yet there is nothing to refill, and the read still reports true.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         if (_trainingView && _context) {
                             _trainingView->SetData(_context->UnitId);
                         }
                         finished(true);
                     }});
    // The completion waits for the view and runs after it is filled. Without a context the view
    // still loads, but stays unfilled.
    LoadView<UnitTrainingView>({this, [this, completed](const Ref<UnitTrainingView>& view) {
                                    _trainingView = view;
                                    if (_context) {
                                        view->SetData(_context->UnitId);
                                    }
                                    completed();
                                }});
}

/// After a celebration the top bar comes back however the player closes the popup. Leaving the screen shuts
/// the popup down without closing it, and the next screen sets the bar up itself.
void UnitTrainingController::ControllerClosing() {
    // Only Celebrate hides the bar, so closing without a training leaves it alone.
    if (_trainingView && _trainingView->HasCelebrated()) {
        _hudController->Show(true);
    }
}

void UnitTrainingController::HandleDispatchAction(DGemToCurrencyConversionViewAction action) {
    // A purchase changes the balances, so the reachable level, the costs and the slider's start
    // are all worked out anew. Other outcomes leave the slider where the player put it.
    if (action.ActionType == DGemToCurrencyConversionViewAction::Type::PurchaseSuccess && _trainingView &&
        _context) {
        _trainingView->SetData(_context->UnitId);
    }
}

void UnitTrainingController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    _guard->Shutdown();
    APopupController::Shutdown();
}

void UnitTrainingController::HandleDispatchAction(DUnitTrainingViewAction action) {
    // Asked before the scrim is taken or a request built, so a tap made while the guard is not
    // sure is dropped and leaves nothing to undo.
    if (!_context || !_guard->IsSure()) {
        return;
    }
    const uint64_t unitId = _context->UnitId;
    auto request = NewMessage<Serverproto::TrainUnitRequest>();
    request->set_unit_id(unitId);
    request->set_level(action.Level);
    const Message<Serverproto::Unit> unit = _playerDC->GetUnit(unitId);
    // Worked out before the call, because by the time of the answer the record may already hold
    // the new level. Going from 12 to 15 gives 3. The comparison keeps the unsigned subtraction
    // from wrapping when the target is not higher, and a missing unit counts as 0.
    const uint64_t levelsGained = unit && action.Level > unit->level() ? action.Level - unit->level() : 0;
    // Taken before the call, so that an answer, however quick, finds the scrim held and done can
    // release it.
    _requestScrim.Take(_dispatchSystem.Get());
    // The callbacks run after this method has returned, so levelsGained and unitId are captured by
    // value.
    _inventoryService->TrainUnit(
        request, {.success = {this,
                              [this, levelsGained](const Message<Serverproto::TrainUnitResponse>& response) {
                                  Trained(levelsGained, response);
                              }},
                  .failure = {this,
                              [this, unitId](int64_t code) {
                                  LogError(Format("Failed to Train unit {0}", unitId));
                                  _guard->Refused(code);
                              }},
                  .done = {this, [this] { _requestScrim.Release(); }},
                  .silence = {this, &UnitTrainingController::IsShutdown}});
}

void UnitTrainingController::Trained(uint64_t levelsGained,
                                     const Message<Serverproto::TrainUnitResponse>& response) {
    SendTrainingTelemetry(levelsGained, Share(response->inventory_delta()));
    if (_trainingView) {
        _trainingView->Celebrate();
    }
    // Dispatched last, once the view has taken up the fresh record, and also when there is no
    // view.
    _dispatchSystem->Dispatch(DUnitTrainSuccessAction{});
}

void UnitTrainingController::SendTrainingTelemetry(uint64_t levelsGained,
                                                   const Message<Serverproto::InventoryDelta>& delta) {
    const Message<Serverproto::Unit> unit = _playerDC->GetUnit(_context->UnitId);
    if (!unit) {
        return;
    }
    // One id is generated for both the event and the inventory delta below, which is what lets the
    // two be matched.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name = std::to_string(_context->UnitId);
    AnalyticsData data = Serverproto::ToTelemetryData(*unit);
    data["COLOR"] = _gamedataDC->GetUnitAffinityCategoryId(_context->UnitId);
    // Val holds the levels gained, while the tracking event further down reports the level
    // reached: with the record updated, a training from 12 to 15 logs 3 here and 15 there.
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = name,
                                                      .St1 = "PROG",
                                                      .St2 = "CHAR_TRAIN",
                                                      .St3 = "TRAIN",
                                                      .Val = static_cast<int64_t>(levelsGained),
                                                      .Data = std::move(data)});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = referenceId, .Name = name, .St3 = "TRAIN", .Delta = delta});
    _dispatchSystem->Dispatch(DKelvoSdkLogAppTrackingEventAction{KelvoSdkAppTrackingEvent::UnitLeveled,
                                                                 static_cast<int32_t>(unit->level())});
}

}  // namespace Taviolo

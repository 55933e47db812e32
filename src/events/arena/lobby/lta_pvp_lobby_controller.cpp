/*
 * Ties the lobby overlay to the dispatch system for as long as the lobby lives. Initialize
 * registers for actions and loads the view, which arrives later through a callback; until then
 * `_view` is null and the methods that forward to it do nothing. Shutdown undoes both steps.
 */
#include "events/arena/services/lta_pvp_lobby_controller.h"

#include "engine/core/lists.h"
#include "events/arena/lobby/lta_pvp_lobby_view.h"
#include "events/arena/mutators/active_mutator_pop_up_controller.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/popups/popup_actions.h"
#include "framework/views/view_controller.h"

namespace Taviolo {

REGISTER_TYPE(LtaPvpLobbyController);

void LtaPvpLobbyController::Initialize(const Message<Serverproto::LimitedTimeArena>& ltaData,
                                       Action completed) {
    _dispatchSystem->Register(this);
    _ltaData = ltaData;
    _viewController->Load<LtaPvpLobbyView>({this,
                                            [this, completed](const Ref<LtaPvpLobbyView>& view) {
                                                // The view is stored and given its arena before
                                                // `completed` runs, so a caller that goes on from
                                                // there can already show it or set its celebration.
                                                _view = view;
                                                _view->SetData(_ltaData);
                                                if (completed) {
                                                    completed();
                                                }
                                            }},
                                           {this, &LtaPvpLobbyController::IsShutdown}, false);
}

// Shows the view if it has arrived; a call made before the load callback has no effect and is not
// remembered.
void LtaPvpLobbyController::FinishFeatureInitialization() {
    if (_view) {
        _view->Show(true);
    }
}

void LtaPvpLobbyController::SetCelebrateData(bool reachedTopPlacementMode) {
    if (_view) {
        _view->SetCelebrateData(reachedTopPlacementMode);
    }
}

void LtaPvpLobbyController::TickUpdate() {
    if (_view) {
        _view->TickUpdate();
    }
}

void LtaPvpLobbyController::Shutdown() {
    _isShutdown = true;
    _dispatchSystem->Unregister(this);
    _viewController->Release(_view);
    // With the reference dropped, later calls to the forwarding methods fall through their null
    // tests.
    _view = nullptr;
}

void LtaPvpLobbyController::HandleDispatchAction(DLtaPvpLobbyViewAction action) {
    // Of the lobby's actions only the mutators press is answered here. The arena is tested as
    // well, because the popup's context is built from its mutators.
    if (action.ActionType != DLtaPvpLobbyViewAction::Type::ActiveMutators || !_ltaData) {
        return;
    }
    _dispatchSystem->Dispatch(
        DPopupRequestAction{.PopupControllerType = TypeOf<ActiveMutatorPopUpController>(),
                            .Context = New<ActiveMutatorPopUpController::Context>(
                                ShareAll(_ltaData->mutators()), "LTA_ACTIVE_MUTATOR_DETAILS")});
}

/// After the podium, the lobby comes back.
void LtaPvpLobbyController::HandleDispatchAction(DLtaFooterViewAction action) {
    // Either button that ends the celebration brings back what SetCelebrateData(true) hid. The
    // view's arena is tested because the call below dereferences it.
    if ((action.ActionType == DLtaFooterViewAction::Type::CelebrationClaimRewards ||
         action.ActionType == DLtaFooterViewAction::Type::CelebrationNext) &&
        _view && _view->LtaData()) {
        _view->SetUiStateForLtaWhenNotInPreview(_view->LtaData());
    }
}

}  // namespace Taviolo

/*
 * Listens for failed calls between Initialize and Shutdown, and reacts to a single error code by
 * showing a dialog whose button leads back to the initial game state.
 */
#include "net/rpc_fail_handler.h"

#include "framework/dialogs/i_system_dialog_manager.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine.h"
#include "framework/states/game_state_roles.h"
#include "proto/serverproto.h"

namespace Taviolo {

void RpcFailHandler::Initialize() {
    _dispatchSystem->Register(this);
}

void RpcFailHandler::Shutdown() {
    _dispatchSystem->Unregister(this);
}

void RpcFailHandler::HandleDispatchAction(DRpcFailAction action) {
    // The code is compared by its low 32 bits, the same part that GetLocalizationKey uses. Other
    // codes pass without effect.
    if (static_cast<int32_t>(action.ErrorCode) == Serverproto::EnergyOutOfSyncError) {
        // The state changes in the button's callback, so the game stays where it is until the
        // player confirms.
        ShowSystemErrorDialog("SYNC_ERROR", "SYNC_ERROR_MESSAGE", "BUTTON_CONFIRM",
                              {this, [this] { _gameStateMachine->EnterState(_roles->Initial); }});
    }
}

void RpcFailHandler::ShowSystemErrorDialog(std::string_view titleKey, std::string_view textKey,
                                           std::string_view confirmKey, Action confirmed) {
    const auto context = New<DialogContext>();
    context->CancelType = DialogContext::CancelTypeEnum::None;
    context->TitleText = _lm->Localize(titleKey);
    context->Text = _lm->Localize(textKey);
    context->ButtonOneText = _lm->Localize(confirmKey);
    context->ButtonOneClicked = std::move(confirmed);
    _systemDialog->Show(context);
}

}  // namespace Taviolo

/*
 * Leads the player through linking an email address: ask for a PIN, enter it, finish. View actions
 * start a request to the SDK controller, its answer is passed on as an action, and an accepted
 * answer is reported to the game server before the page changes. The scrim is taken when a request
 * starts and has to be released on every way out, be it an error, the end of the server call or
 * the shutdown.
 */
#include "app/email_connect/email_connect_controller.h"

#include "app/email_connect/email_connect_view.h"
#include "framework/dialogs/scrim_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

class InboxGameState;

REGISTER_TYPE(EmailConnectController);

void EmailConnectController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<EmailConnectContext>(context);
    // The popup cannot work without its context, but completed is still called, so that whoever
    // opened it is not left waiting.
    if (!_context) {
        LogError("null context");
        completed();
        Close();
        return;
    }
    _initResult = _context->InitResult;
    const uint64_t rewardId = Gamedata::OrEmpty(_gamedataDC->GetConstants()).EmailConnectLifetimeReward();
    // Owning the lifetime reward counts as the sign that an address was linked before.
    _hasPreviouslyLinkedEmail = _playerDC->GetItemCount(rewardId) > 0;
    LoadView<EmailConnectView>({this, [this, completed](const Ref<EmailConnectView>& view) {
                                    _emailConnectView = view;
                                    // The view gets its state before the first page is shown, and
                                    // completed is called last, when the popup is set up.
                                    view->InitialEvsState = _initResult.State;
                                    view->SetHasLinkedBefore(_hasPreviouslyLinkedEmail);
                                    view->ShowSendPage();
                                    completed();
                                }});
}

void EmailConnectController::Shutdown() {
    // An answer that comes to a popup that has gone never lifts the scrim.
    _pinScrim.Release();
    APopupController::Shutdown();
}

void EmailConnectController::HandleDispatchAction(DEmailConnectViewAction action) {
    switch (action.ActionType) {
        case DEmailConnectViewAction::Type::SendEmail:
            _pinScrim.Take(_dispatchSystem.Get());
            _kelvoSdkController->RequestPin(action.Email, {this, &EmailConnectController::PinRequested});
            return;
        case DEmailConnectViewAction::Type::SendPin:
            _pinScrim.Take(_dispatchSystem.Get());
            _kelvoSdkController->VerifyPin(action.Pin, action.Email,
                                           {this, &EmailConnectController::PinVerified});
            return;
        case DEmailConnectViewAction::Type::GoToInbox:
            _leftForInbox = true;
            EnterState<InboxGameState>();
            Close();
            return;
    }
}

void EmailConnectController::PinRequested(const EVSResult& result) {
    _dispatchSystem->Dispatch(DEmailConnectEVSResultAction{result});
    // INVALID is the one state that stops here; any other is recorded as requested and leads to
    // the PIN page.
    if (result.State == EVSState::INVALID) {
        _pinScrim.Release();
        if (_emailConnectView) {
            _emailConnectView->ShowError(result.State);
        }
        return;
    }
    SetLastKnownState(Serverproto::EMAIL_CONNECT_REQUESTED, {this, [this] {
                                                                 _pinScrim.Release();
                                                                 if (_emailConnectView) {
                                                                     _emailConnectView->ShowPinPage();
                                                                 }
                                                             }});
}

void EmailConnectController::PinVerified(const EVSResult& result) {
    _dispatchSystem->Dispatch(DEmailConnectEVSResultAction{result});
    const auto state = static_cast<int>(result.State);
    // The SDK's state is compared by number with the server's enum, so the two must keep matching
    // values from EMAIL_CONNECT_REQUESTED to EMAIL_CONNECT_EXPIRED_PIN. A number outside that
    // range is shown as an error and is not sent to the server.
    if (state < Serverproto::EMAIL_CONNECT_REQUESTED || state > Serverproto::EMAIL_CONNECT_EXPIRED_PIN) {
        _pinScrim.Release();
        if (_emailConnectView) {
            _emailConnectView->ShowError(result.State);
        }
        return;
    }
    SetLastKnownState(static_cast<Serverproto::EmailConnectState>(state),
                      {this, [this, result] {
                           _pinScrim.Release();
                           if (!_emailConnectView) {
                               return;
                           }
                           // A state inside the range can still be a failure: it goes to the
                           // server like the others, but only VERIFIED reaches the last page.
                           if (result.State == EVSState::VERIFIED) {
                               _emailConnectView->ShowFinishPage();
                           } else {
                               _emailConnectView->ShowError(result.State);
                           }
                       }});
}

/// The page moves on whether or not the server heard of it.
void EmailConnectController::SetLastKnownState(Serverproto::EmailConnectState state, Action done) {
    const auto request = NewMessage<Serverproto::SetLastKnownEmailConnectStateRequest>();
    request->set_state(state);
    const auto failed = [this](int64_t code) {
        LogError("Error code {0} setting last known email connect state for player", code);
    };
    // Both callers release the scrim in done, so a failed call has to reach it too; the failure
    // callback just logs.
    _playerService->SetLastKnownEmailConnectState(
        request,
        {.failure = {this, failed}, .done = done, .silence = {this, &EmailConnectController::IsShutdown}});
}

}  // namespace Taviolo

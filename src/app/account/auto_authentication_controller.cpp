/*
 * Starts a sign-in as soon as it is initialized and turns the result into dispatched actions.
 * Success first requests the purchase catalogue and announces completion from that request's
 * callback; a failure becomes a fatal action. A time-out arrives as an action from the
 * authenticator, not as a result.
 */
#include "app/account/auto_authentication_controller.h"

#include "app/account/ios_player_authenticator.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/states/game_state_actions.h"
#include "player/model/player_prefs_keys.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {
namespace {

constexpr const char* FATAL_DETAIL = "auto_auth";

}  // namespace

void AutoAuthenticationController::Initialize() {
    // Registered before the sign-in starts, so that a restart or time-out dispatched during it
    // finds its handler.
    _dispatch->Register(this);
    Authenticate();
}

void AutoAuthenticationController::Shutdown() {
    _dispatch->Unregister(this);
    _authenticator->Shutdown();
}

/// Weakly, so that an attempt which its start has given up cannot end a later one.
void AutoAuthenticationController::Authenticate() {
    _authenticator->AutoAuthenticate({Weak{this}, &AutoAuthenticationController::AutoAuthenticateCompleted});
}

void AutoAuthenticationController::HandleDispatchAction(DAutoAuthenticateTimedOutAction) {
    using enum DFatalAction::ReasonType;
    LogInfo("Auto auth timed out");
    // The action does not say which platform timed out, so the authenticator's concrete type
    // decides; whatever is not the iOS one is reported as Android.
    const bool isIos = dynamic_cast<IosPlayerAuthenticator*>(_authenticator.Get()) != nullptr;
    _dispatch->Dispatch(
        DFatalAction{isIos ? AutoAuthenticateTimedOutIos : AutoAuthenticateTimedOutAndroid, FATAL_DETAIL});
}

void AutoAuthenticationController::AutoAuthenticateCompleted(AutoAuthenticateResult result) {
    if (result == AutoAuthenticateResult::Success) {
        _sharedPrefs->SetBool(PlayerPrefsKeys::HAS_EVER_PASSED_AUTH, true);
        // Saved before the catalogue is requested, so the flag does not depend on that answer.
        _sharedPrefs->Save();
        _kelvoSdkController->RequestIapCatalog(
            {Weak{this}, [this] { _dispatch->Dispatch(DAutoAuthenticationCompletedAction{}); }});
        return;
    }
    const std::string complaint = Format("Auto auth failed: {0}", result);
    if (result == AutoAuthenticateResult::FailurePlayerBan) {
        LogInfo(complaint);
    } else {
        LogException(GetExceptionLog(complaint));
    }
    _dispatch->Dispatch(DFatalAction{.ReasonDetail = FATAL_DETAIL});
}

}  // namespace Taviolo

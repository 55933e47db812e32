/*
 * Signs in through Game Center, then asks for a signed identity verification and sends it as the
 * proof in the token request. An app with another identifier, or a run in which Game Center has
 * failed, takes the anonymous route instead. Late answers are dropped in two ways: by the attempt
 * number for the sign-in, and by the stored callback for the verification, which a shutdown
 * empties.
 */
#include "app/account/ios_player_authenticator.h"

#include "app/kit/dialogs/quit_question.h"
#include "app/kit/dialogs/system_dialog_manager.h"
#include "engine/core/redacted.h"
#include "engine/device/application.h"
#include "engine/device/device.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo {

void IosPlayerAuthenticator::AutoAuthenticate(Completed completed) {
    if (Application::Identifier() != PRODUCTION_IDENTIFIER) {
        _doAnonAuth = true;
    }
    // Shutdown clears `_doAnonAuth` but leaves `_gameCenterFailed`, so a failure still counts when
    // this object starts again.
    if (_doAnonAuth || _gameCenterFailed) {
        RequestPlayerRecordViaAnonymousId(completed);
        return;
    }
    LogInfo("start game center auth");
    StartTimeout();
    // The attempt is numbered before the platform is asked. A time-out, a shutdown or a newer
    // sign-in moves the counter on, and this answer then no longer matches.
    const auto ended = [this, signIn = BeginSignIn(), completed](bool success, const std::string& error) {
        SignInEnded(signIn, success, error, completed);
    };
    Device::SignIn().Authenticate({Weak{this}, ended});
}

void IosPlayerAuthenticator::Shutdown() {
    APlayerAuthenticator::Shutdown();
    _authCompleteCallback = nullptr;
}

void IosPlayerAuthenticator::SignInEnded(uint64_t signIn, bool success, const std::string& error,
                                         Completed completed) {
    if (IsGivenUp(signIn)) {
        LogInfo("game center sign in answered after it was given up");
        return;
    }
    // The countdown covers the sign-in alone and is stopped before the verification begins.
    ClearTimeout();
    if (success) {
        // The platform's id of the player is what the account signs in by: the log shows only its end.
        LogInfo("game center sign in success, id: {0}", RedactedSecret(Device::SignIn().UserId()));
        RequestIdentityVerification(completed);
        return;
    }
    _gameCenterFailed = true;
    LogInfo("game center sign in failed: {0}", error);
    PresentGuestConfirmation();
}

void IosPlayerAuthenticator::RequestIdentityVerification(Completed completed) {
    // One verification at a time: a second caller gets its failure at once, and the first one's
    // callback stays in place.
    if (_authCompleteCallback) {
        LogError("in-flight game center idvs request");
        completed(AutoAuthenticateResult::FailureIosAuthAlreadyPending);
        return;
    }
    _authCompleteCallback = completed;
    Device::SignIn().RequestIdentityVerification({Weak{this}, &IosPlayerAuthenticator::IdentityVerified});
}

void IosPlayerAuthenticator::IdentityVerified(const IdentityVerification& result) {
    if (result.IsSuccess) {
        LogInfo("game center idvs, player: {0}, alias: {1}", RedactedSecret(result.PlayerId), result.Alias);
    } else {
        LogError("game center idvs failure: {0}", result.Error.empty() ? "unknown" : result.Error);
    }
    // Taken out before it is called, so that the slot is already free for another attempt and a
    // repeated answer finds nothing to complete.
    const Completed completed = std::exchange(_authCompleteCallback, nullptr);
    if (!completed) {
        LogInfo("callback not set for game center auth");
        return;
    }
    if (!result.IsSuccess) {
        completed(AutoAuthenticateResult::FailureIosGameCenterIdvs);
        return;
    }
    const auto request = NewMessage<Serverproto::AuthTokenRequest>();
    request->set_auth_type(Serverproto::GAMECENTER);
    Serverproto::AuthTokenRequestIosGameCenter& proof = *request->mutable_auth_data_game_center();
    proof.set_player_id(result.PlayerId);
    proof.set_public_key_url(result.PublicKeyUrl);
    proof.set_timestamp(result.Timestamp);
    proof.set_signature(result.Signature);
    proof.set_salt(result.Salt);
    proof.set_alias(result.Alias);
    proof.set_bundle_id(result.BundleId);
    RequestPlayerRecord(request, completed);
}

// The failed attempt's `completed` is not called on this path: the button restarts the sign-in as
// a guest, and the new attempt brings its own callback.
void IosPlayerAuthenticator::PresentGuestConfirmation() {
    const auto dialog = New<DialogContext>();
    dialog->Text = _lm->Localize("AUTH_GAME_CENTER_DIALOG_TEXT");
    dialog->ButtonOneText = _lm->Localize("AUTH_GAME_CENTER_DIALOG_BUTTON_GUEST");
    dialog->ButtonOneClicked = {this, &IosPlayerAuthenticator::RestartAsGuest};
    // The notice is all that the first screen offers: the back key asks whether to quit, over it.
    dialog->Persist = true;
    dialog->BackPressed = {this, [this] { QuitQuestion::AskOverDialog(*_systemDialogManager, *_lm); }};
    _systemDialogManager->Show(dialog);
}

}  // namespace Taviolo

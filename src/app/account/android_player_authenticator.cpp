#include "app/account/android_player_authenticator.h"

#include "app/kit/dialogs/quit_question.h"
#include "app/kit/dialogs/system_dialog_manager.h"
#include "engine/core/redacted.h"
#include "engine/device/device.h"
#include "framework/localization/localization_manager.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/time/chronos.h"
#include "framework/time/procrastinator.h"
#include "player/model/player_prefs_keys.h"

namespace Taviolo {

AndroidPlayerAuthenticator::AndroidPlayerAuthenticator() {
    LogInfo("gpgs config create");
    Device::SignIn().Activate({.RequestsServerAuthCode = true, .ForcesRefresh = false});
    LogInfo("gpgs activate");
}

void AndroidPlayerAuthenticator::AutoAuthenticate(Completed completed) {
    if (IsGuestModeForced()) {
        LogInfo("forcing guest mode");
        _doAnonAuth = true;
    }
    if (_doAnonAuth) {
        RequestPlayerRecordViaAnonymousId(completed);
        return;
    }
    LogInfo("gpgs start auth");
    StartTimeout();
    const auto ended = [this, attempt = BeginSignIn(), completed](bool success, const std::string& error) {
        SignInEnded(attempt, success, error, completed);
    };
    Device::SignIn().Authenticate({Weak{this}, ended});
}

void AndroidPlayerAuthenticator::Shutdown() {
    APlayerAuthenticator::Shutdown();
    _mainThreadCallback = nullptr;
}

void AndroidPlayerAuthenticator::TickUpdate() {
    APlayerAuthenticator::TickUpdate();
    _mainThreadCallback.CallOnce();
}

/// A choice dated ahead of now (a clock that was wrong then, or a damaged file) was not made in the last
/// days: taken as one, it would keep the games account out for as long as the date is ahead.
bool AndroidPlayerAuthenticator::IsGuestModeForced() const {
    const auto chosen = _sharedPrefs->GetDateTimeUtc(PlayerPrefsKeys::ANDROID_GUEST_DIALOG_PRESENTED_TIME);
    if (!chosen) {
        return false;
    }
    const TimeSpan since = Chronos::CurrentRealTimeUtc() - *chosen;
    return since >= TimeSpan() && since < GUEST_DIALOG_COOLDOWN;
}

void AndroidPlayerAuthenticator::SignInEnded(uint64_t attempt, bool success, const std::string& error,
                                             Completed completed) {
    if (IsGivenUp(attempt)) {
        LogInfo("gpgs sign in answered after it was given up");
        return;
    }
    ClearTimeout();
    if (success) {
        // The platform's id of the player is what the account signs in by: the log shows only its end.
        LogInfo("gpgs sign in success, id: {0}", RedactedSecret(Device::SignIn().UserId()));
        const auto received = [this, attempt, completed](const std::string& code) {
            if (!IsGivenUp(attempt)) {
                _mainThreadCallback = {Weak{this},
                                       [this, code, completed] { UseServerAuthCode(code, completed); }};
            }
        };
        Device::SignIn().RequestServerAuthCode(true, {Weak{this}, received});
        return;
    }
    if (error == SignInService::UNAVAILABLE) {
        LogInfo("gpgs unavailable on this device");
        PresentNoAccountNotice();
        return;
    }
    if (error == SignInService::CANCELED) {
        LogInfo("gpgps sign in canceled");
    } else {
        LogException(GetExceptionLog("gpgps sign in failed: " + error));
    }
    PresentGuestConfirmation();
}

void AndroidPlayerAuthenticator::UseServerAuthCode(const std::string& code, Completed completed) {
    if (code.empty()) {
        LogError("gpgs auth code failure");
        completed(AutoAuthenticateResult::FailureAndroidPlayGamesEmptyAuthCode);
        return;
    }
    const auto request = NewMessage<Serverproto::AuthTokenRequest>();
    request->set_auth_type(Serverproto::GOOGLE_PLAY);
    request->mutable_auth_data_gpgs()->set_player_id(Device::SignIn().UserId());
    request->mutable_auth_data_gpgs()->set_auth_code(code);
    RequestPlayerRecord(request, completed);
}

void AndroidPlayerAuthenticator::PresentGuestConfirmation() {
    if (IsGuestModeForced()) {
        _procrastinator->Delay({this, &AndroidPlayerAuthenticator::RestartAsGuest});
        return;
    }
    const auto dialog = New<DialogContext>();
    dialog->Text = _lm->Localize("AUTH_GOOGLE_PLAY_GAMES_DIALOG_TEXT");
    dialog->ButtonOneText = _lm->Localize("AUTH_GOOGLE_PLAY_GAMES_DIALOG_BUTTON_SIGN_IN");
    dialog->ButtonOneClicked = {this, &AndroidPlayerAuthenticator::Restart};
    dialog->CancelText = _lm->Localize("AUTH_GOOGLE_PLAY_GAMES_DIALOG_BUTTON_GUEST");
    dialog->Canceled = {this, &AndroidPlayerAuthenticator::GuestChosen};
    dialog->CancelType = DialogContext::CancelTypeEnum::ButtonOnly;
    _systemDialogManager->Show(dialog);
}

void AndroidPlayerAuthenticator::GuestChosen() {
    _sharedPrefs->SetDateTimeUtc(PlayerPrefsKeys::ANDROID_GUEST_DIALOG_PRESENTED_TIME,
                                 Chronos::CurrentRealTimeUtc());
    RestartAsGuest();
}

/// A device without a games service offers no sign-in worth retrying: the player is told so once, with the
/// one-button notice, and every later start goes on as a guest without asking.
void AndroidPlayerAuthenticator::PresentNoAccountNotice() {
    if (_sharedPrefs->GetBool(PlayerPrefsKeys::HAS_SEEN_NO_GAMES_ACCOUNT_NOTICE)) {
        _procrastinator->Delay({this, &AndroidPlayerAuthenticator::RestartAsGuest});
        return;
    }
    const auto dialog = New<DialogContext>();
    dialog->Text = _lm->Localize("AUTH_GAME_CENTER_DIALOG_TEXT");
    dialog->ButtonOneText = _lm->Localize("AUTH_GAME_CENTER_DIALOG_BUTTON_GUEST");
    dialog->ButtonOneClicked = {this, &AndroidPlayerAuthenticator::NoAccountNoticeRead};
    dialog->CancelType = DialogContext::CancelTypeEnum::None;
    // The notice is all that the first screen offers: the back key asks whether to quit, over it.
    dialog->Persist = true;
    dialog->BackPressed = {this, [this] { QuitQuestion::AskOverDialog(*_systemDialogManager, *_lm); }};
    _systemDialogManager->Show(dialog);
}

void AndroidPlayerAuthenticator::NoAccountNoticeRead() {
    _sharedPrefs->SetBool(PlayerPrefsKeys::HAS_SEEN_NO_GAMES_ACCOUNT_NOTICE, true);
    _sharedPrefs->Save();
    RestartAsGuest();
}

}  // namespace Taviolo

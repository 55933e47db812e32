/*
 * Links two devices to one account by an exchange of codes. One device generates a code; the other
 * enters it and is given a verification code to show, which the first then sends back to finish
 * the link. Dispatched actions tell each device when the other has done its part, and the last of
 * them hands the second device its new anonymous id. Requests hold a scrim until they are done,
 * while the tick watches over the expiry of both codes.
 */
#include "app/account_link/account_link_controller.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "app/services/device_id_store.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/time/chronos.h"
#include "net/rpc_extensions.h"
#include "net/services/player_service.h"

namespace Taviolo {

REGISTER_TYPE(AccountLinkController);

namespace {

// Both ends belong to the range, and every number between them is looked up as a link error. A
// code added in between needs a text of its own; one added outside gets the generic text until
// these limits are moved.
constexpr int64_t FIRST_LINK_ERROR = Serverproto::AccountLinkCodeDoesNotExist;
constexpr int64_t LAST_LINK_ERROR = Serverproto::AccountLinkVerifyCodeDoesNotExist;

}  // namespace

std::string AccountLinkController::LinkErrorKey(int64_t code) {
    if (code >= FIRST_LINK_ERROR && code <= LAST_LINK_ERROR) {
        return RpcExtensions::GetLocalizationKey(code);
    }
    return "ACCOUNT_LINK_RPC_ERROR_GENERIC";
}

void AccountLinkController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _initJobs = New<AsyncJobExecutor>();
    _initJobs->Add({Weak{this}, [this](Action finished) { _dialogManager->Initialize(finished); }});
    _initJobs->Add({Weak{this}, [this](Action finished) {
                        LoadView<AccountLinkView>({this, [this, finished](const Ref<AccountLinkView>& view) {
                                                       // Stored before `finished` is called, so that
                                                       // whatever runs after this job finds the view in
                                                       // place.
                                                       _accountLinkView = view;
                                                       finished();
                                                   }});
                    }});
    _initJobs->Execute(completed);
}

void AccountLinkController::Shutdown() {
    // Handlers test this pointer before they use the view, so one that still runs after the
    // shutdown leaves the view alone.
    _accountLinkView = nullptr;
    _dialogManager->Shutdown();
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    APopupController::Shutdown();
}

void AccountLinkController::TickUpdate() {
    APopupController::TickUpdate();
    _dialogManager->TickUpdate();
    // Empty until the loading job has delivered the view, and again after the shutdown.
    if (_accountLinkView) {
        _accountLinkView->TickUpdate();
    }
    CheckExpiry();
}

void AccountLinkController::CheckExpiry() {
    // The expiry times come from the server, so they are compared with synced time: a device clock
    // five minutes fast would otherwise end a code five minutes early.
    const DateTime now = Chronos::SyncedRealTimeUtc();
    if (now >= _generatedCodeExpirationTime) {
        // Resetting moves both expiry times to the maximum date. The alert therefore appears once
        // and not at every tick, and the test below cannot add a second alert in the same tick.
        Reset();
        Alert("ACCOUNT_LINK_CODE_EXPIRED");
    }
    if (now >= _generatedVerificationCodeExpirationTime) {
        Reset();
        Alert("ACCOUNT_LINK_VERIFICATION_CODE_EXPIRED");
    }
}

void AccountLinkController::Reset() {
    StopCountdowns();
    // Once this is empty, `Verify` sends nothing and only shows the expiry alert.
    _generatedAccountLinkCode.reset();
    if (_accountLinkView) {
        _accountLinkView->HideAllWindows();
    }
}

/// A finished link has no code left to expire: its completion window stays until the player moves on.
void AccountLinkController::StopCountdowns() {
    // The maximum date means that no countdown is running, as `now` does not reach it; the tick
    // needs no separate flag.
    _generatedCodeExpirationTime = DateTime::Max();
    _generatedVerificationCodeExpirationTime = DateTime::Max();
}

void AccountLinkController::HandleDispatchAction(DAccountLinkViewAction action) {
    switch (action.ActionType) {
        case DAccountLinkViewAction::Type::GenerateCode:
            return Generate();
        case DAccountLinkViewAction::Type::EnterCode:
            return Enter(action.Code);
        case DAccountLinkViewAction::Type::VerifyCode:
            return Verify(action.Code);
        case DAccountLinkViewAction::Type::Cancel:
            return PromptCancel();
    }
}

// Meant for the device that generated the code, once the other one has entered it. What the player
// types next comes back as a VerifyCode action.
void AccountLinkController::HandleDispatchAction(DAccountLinkCodeEnteredDynamicMessageAction) {
    if (_accountLinkView) {
        _accountLinkView->ShowVerifyCodeInput();
    }
}

/// The id alone signs in to the linked account, so it goes to the protected store, and at once: the player
/// may close the app on the completion window. A hand-over without an id brings no account: its completion
/// window would restart the device into its own account as if it were the other one, so the link has failed.
void AccountLinkController::HandleDispatchAction(DAccountLinkCodeVerifiedDynamicMessageAction action) {
    if (action.NewAnonymousId.empty()) {
        LogError("Account link handed over no account");
        Reset();
        Alert("ACCOUNT_LINK_RPC_ERROR_GENERIC");
        return;
    }
    DeviceIdStore::Keep(*_sharedPrefs, action.NewAnonymousId);
    StopCountdowns();
    if (_accountLinkView) {
        _accountLinkView->ShowSecondaryCompletion();
    }
}

void AccountLinkController::HandleBackButton(const Ref<AView>& view) {
    if (!_accountLinkView || _accountLinkView->IsBackIgnored()) {
        return;
    }
    _accountLinkView->HandleBack();
}

void AccountLinkController::Generate() {
    ShowScrim();
    const auto generated = [this](const Message<Serverproto::GenerateAccountLinkCodeResponse>& response) {
        // Kept because `Verify` has to send it along with the code shown on the other device.
        _generatedAccountLinkCode = response->account_link_code();
        // Set even when there is no view to show the code, so the countdown does not depend on the
        // window.
        _generatedCodeExpirationTime = DateTime::FromUnixSeconds(response->code_expiration_timestamp());
        if (_accountLinkView) {
            _accountLinkView->ShowGeneratedCode(response->account_link_code(), _generatedCodeExpirationTime);
        }
    };
    const auto failed = [this](int64_t) {
        LogError("Error generating account link code");
        Alert("ACCOUNT_LINK_GENERATE_CODE_FAILED");
    };
    // `done` lifts the scrim after a success and a failure alike. `silence` holds the answers back
    // once the popup is shut down, which is why `Shutdown` has to release the scrim itself.
    _playerService->GenerateAccountLinkCode(NewMessage<Serverproto::GenerateAccountLinkCodeRequest>(),
                                            {.success = {this, generated},
                                             .failure = {this, failed},
                                             .done = {this, &AccountLinkController::HideScrims},
                                             .silence = {this, &AccountLinkController::IsShutdown}});
}

void AccountLinkController::Enter(const std::string& code) {
    ShowScrim();
    const auto request = NewMessage<Serverproto::EnterAccountLinkCodeRequest>();
    request->set_account_link_code(code);
    const auto entered = [this](const Message<Serverproto::EnterAccountLinkCodeResponse>& response) {
        // Starts the second countdown only; a code that this device generated earlier keeps its
        // own.
        _generatedVerificationCodeExpirationTime =
            DateTime::FromUnixSeconds(response->verify_code_expiration_timestamp());
        if (_accountLinkView) {
            _accountLinkView->ShowVerificationCode(response->account_link_verify_code(),
                                                   _generatedVerificationCodeExpirationTime);
        }
    };
    const auto failed = [this](int64_t code) {
        LogError("Error entering account link code");
        // The error code is passed on, so that a link error gets its own text; a failure to
        // generate a code has one fixed text instead.
        ShowLinkError(code);
    };
    _playerService->EnterAccountLinkCode(request, {.success = {this, entered},
                                                   .failure = {this, failed},
                                                   .done = {this, &AccountLinkController::HideScrims},
                                                   .silence = {this, &AccountLinkController::IsShutdown}});
}

/// Without a code of its own (it expired, or was cancelled) the device has nothing to verify against.
void AccountLinkController::Verify(const std::string& verifyCode) {
    if (!_generatedAccountLinkCode) {
        Alert("ACCOUNT_LINK_CODE_EXPIRED");
        return;
    }
    ShowScrim();
    const auto request = NewMessage<Serverproto::VerifyAccountLinkCodeRequest>();
    request->set_account_link_code(*_generatedAccountLinkCode);
    request->set_account_link_verify_code(verifyCode);
    const auto verified = [this](const Message<Serverproto::VerifyAccountLinkCodeResponse>&) {
        StopCountdowns();
        // The code is used up: another attempt to verify is turned away before it reaches the
        // server.
        _generatedAccountLinkCode.reset();
        if (_accountLinkView) {
            _accountLinkView->ShowPrimaryCompletion();
        }
    };
    // The generated code and its countdown are left as they are, so after a mistyped verification
    // code the player can try again until the code expires.
    const auto failed = [this](int64_t code) {
        LogError("Error verifying account link code");
        ShowLinkError(code);
    };
    _playerService->VerifyAccountLinkCode(request, {.success = {this, verified},
                                                    .failure = {this, failed},
                                                    .done = {this, &AccountLinkController::HideScrims},
                                                    .silence = {this, &AccountLinkController::IsShutdown}});
}

// Nothing changes until the player confirms: the codes stay valid and the countdowns run on behind
// the prompt. Confirming clears this device's state and sends no request.
void AccountLinkController::PromptCancel() {
    _dialogManager->Confirm(_lm->Localize("ACCOUNT_LINK_CANCEL_PROMPT"),
                            _lm->Localize("ACCOUNT_LINK_CANCEL_PROMPT_CONFIRM_BUTTON"),
                            {this, &AccountLinkController::Reset});
}

void AccountLinkController::ShowLinkError(int64_t code) {
    Alert(LinkErrorKey(code));
}

void AccountLinkController::Alert(std::string_view key) {
    _dialogManager->Alert(_lm->Localize(key));
}

void AccountLinkController::ShowScrim() {
    _requestScrim.Take(_dispatchSystem.Get());
}

// `Shutdown` releases the scrim without asking whether a request is under way, so a release with
// nothing taken has to stay harmless.
void AccountLinkController::HideScrims() {
    _requestScrim.Release();
}

}  // namespace Taviolo

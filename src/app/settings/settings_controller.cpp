/*
 * Receives the view's actions and either opens another popup, enters another state or runs a flow
 * that waits for an answer: the e-mail check, the redemption of a code, the deletion of the
 * account. Each of these flows takes its own scrim before the call and releases it when the answer
 * arrives, and Shutdown releases them if the popup goes first. The code being typed is kept here
 * rather than in the view, and the guard made in Initialize decides whether it may be sent. A
 * successful deletion flow ends by tearing down the session and entering the initial state.
 */
#include "app/settings/settings_controller.h"

#include "app/email_connect/email_connect_controller.h"
#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/helpdesk_controller.h"
#include "app/services/player_authenticator.h"
#include "app/settings/settings_view.h"
#include "engine/core/strings.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/rpc/game_service_transport.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/procrastinator.h"
#include "home/model/alert_text_actions.h"
#include "net/services/player_service.h"
#include "player/model/player_actions.h"
#include "player/model/player_prefs_keys.h"
#include "proto/serverproto.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/pvp/model/social_pvp_actions.h"
#include "store/model/store_actions.h"
#include "store/pack_opening/pack_opening_game_state.h"

namespace Taviolo {

class AboutGameController;
class AccountLinkController;
class CCPAController;
class InitialGameState;
class PlayerDeletionController;
class PrivacySettingsController;
class StandaloneIntroCinematicGameState;
class TimeSettingsController;

REGISTER_TYPE(SettingsController);

namespace {

constexpr const char* CODE_REDEMPTION = "CODE_REDEMPTION";
constexpr int64_t SERVER_ERROR = Serverproto::Error;

}  // namespace

void SettingsController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // A code whose answer never came may have been redeemed: the record read again holds its gift.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // Each path calls completed exactly once per answer: at once when the e-mail button is hidden,
    // otherwise after the verify state has come back. Until then the popup's initialization is not
    // reported as finished.
    LoadView<SettingsView>({this, [this, completed](const Ref<SettingsView>& view) {
                                const bool showEmailConnect =
                                    _featureLockController->IsUnlocked(
                                        Gamedata::LockableFeature::EmailConnect, false) &&
                                    !_kelvoSdkController->DoesAadcApply();
                                if (!showEmailConnect) {
                                    view->HideEmailConnect();
                                    completed();
                                    return;
                                }
                                view->ShowEmailConnectPending();
                                const auto answered = [this, completed](const EVSResult& result) {
                                    // The view may be gone when the answer comes, so it is fetched
                                    // again instead of captured. The initialization is still
                                    // reported as completed without it.
                                    if (const auto settings = GetView<SettingsView>()) {
                                        settings->ShowEmailConnectState(result.State);
                                    }
                                    completed();
                                };
                                _kelvoSdkController->GetEmailVerifyState({this, answered});
                            }});
}

void SettingsController::Shutdown() {
    // The guard exists only after Initialize, so a shutdown before that finds none.
    if (_guard) {
        _guard->Shutdown();
    }
    // The e-mail check's answer no longer comes to a popup that has gone.
    _emailScrim.Release();
    // The answers that would release these holds may not come after the popup has gone, and a hold
    // left behind would keep blocking taps.
    _redeemScrim.Release();
    _deletionScrim.Release();
    APopupController::Shutdown();
}

void SettingsController::HandleDispatchAction(DSettingsViewAction action) {
    using enum DSettingsViewAction::Type;
    switch (action.ActionType) {
        case OpenSupport:
            return _helpdeskController->ShowFaqs(false);
        case OpenCredits:
            return OpenPopup(TypeOf<AboutGameController>());
        case OpenCCPAView:
            return OpenPopup(TypeOf<CCPAController>());
        case AccountLink:
            return OpenPopup(TypeOf<AccountLinkController>());
        case OpenTimeSettings:
            return OpenPopup(TypeOf<TimeSettingsController>());
        case OpenDeletePlayerConfirmation:
            return OpenPopup(TypeOf<PlayerDeletionController>());
        case OpenPrivacySettings:
            return OpenPopup(TypeOf<PrivacySettingsController>());
        case WatchIntroCinematic:
            return EnterState<StandaloneIntroCinematicGameState>();
        case OpenEmailConnect:
            return StartEmailConnect();
        // A missing code counts as an empty one, which clears the kept code and turns the button
        // off.
        case EditRedemptionCode:
            return KeepRedemptionCode(action.Code.value_or(""));
        case ApplyRedemptionCode:
            return Redeem();
        case DeletePlayerAccount:
            return DeleteAccount();
        case SocialPvpAvailableToggle:
            return _dispatchSystem->Dispatch(
                DSocialPvpPlayerAvailabilityStatus{action.SocialPvpStatus, true});
        case SocialPvpOnlineNotifsToggle:
            return _dispatchSystem->Dispatch(DSocialPvpPlayerOnlineNotifstatus{action.SocialPvpOnlineNotifs});
    }
}

void SettingsController::OpenPopup(Type controller) {
    _dispatchSystem->Dispatch(DPopupRequestAction{controller});
}

// Checks the address again instead of reusing the answer from Initialize, since the player may
// have verified it meanwhile. The scrim is taken before the call: an answer that came at once
// would otherwise release it first and leave it held.
void SettingsController::StartEmailConnect() {
    _emailScrim.Take(_dispatchSystem.Get());
    const auto answered = [this](const EVSResult& result) {
        _emailScrim.Release();
        _dispatchSystem->Dispatch(DPopupRequestAction{
            TypeOf<EmailConnectController>(), New<EmailConnectController::EmailConnectContext>(result)});
    };
    _kelvoSdkController->GetEmailVerifyState({this, answered});
}

// Runs on each edit, so Redeem sends the text as last typed. A code of blanks alone is kept too,
// but leaves the button off.
void SettingsController::KeepRedemptionCode(const std::string& code) {
    _pendingRedemptionCode = code;
    if (const auto view = GetView<SettingsView>()) {
        view->SetRedemptionButtonInteractable(!Strings::IsBlank(code));
    }
}

void SettingsController::Redeem() {
    // The button is off until a code is typed, and a tap on it then says what it waits for.
    if (Strings::IsBlank(_pendingRedemptionCode)) {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("SETTINGS_REDEMPTION_CODE_EMPTY")});
        return;
    }
    // Comes before the scrim is taken, so that turning back here leaves nothing to release.
    if (!_guard->IsSure()) {
        return;
    }
    _redeemScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    const auto request = NewMessage<Serverproto::RedeemRedemptionCodeRequest>();
    request->set_code(_pendingRedemptionCode);
    // A copy, so the failure's record names the code that was sent, whatever the input holds by
    // then.
    const std::string sentCode = _pendingRedemptionCode;
    _playerService->RedeemRedemptionCode(
        request,
        {.success = {this, &SettingsController::RedemptionCodeRedeemed},
         .failure = {this, [this, sentCode](int64_t code) { RedemptionCodeFailed(sentCode, code); }}});
}

// Records the redemption, hands the gift to the rest of the game and opens it as a pack. An answer
// without an inventory delta has nothing to show, so only the scrim goes.
void SettingsController::RedemptionCodeRedeemed(
    const Message<Serverproto::RedeemRedemptionCodeResponse>& response) {
    if (!response->has_inventory_delta()) {
        _redeemScrim.Release();
        return;
    }
    const Message<Serverproto::InventoryDelta> delta = Share(response->inventory_delta());
    // The event and the inventory record share this id and the campaign's number as their name,
    // which ties the gift to the redemption in analytics.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const std::string name = std::to_string(response->campaign_id());
    AnalyticsData data;
    data["ITEM"] = response->code();
    data["ITEM_CATEGORY"] = "Code";
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{referenceId, name, "PROG", "VALID", CODE_REDEMPTION,
                                                      response->player_claim_count(), data});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{referenceId, name, CODE_REDEMPTION, delta});
    // The gift is announced before the state changes, so these dispatches are made while this
    // popup is still in charge.
    _dispatchSystem->Dispatch(DInventoryDeltaAction{delta});
    _dispatchSystem->Dispatch(DBuyStoreItemInventoryDeltaAction{delta});
    EnterState<PackOpeningGameState>(New<PackOpeningGameState::Context>(delta, CODE_REDEMPTION));
    // The change of state covers the screen from here.
    _redeemScrim.Release();
}

// Tells the guard first, since its view of this failure decides whether Redeem may send again. The
// kept code is not cleared, so the player need not type it anew. A server error is sent to
// analytics and has its own text; other codes go to the log and share a general one.
void SettingsController::RedemptionCodeFailed(const std::string& sentCode, int64_t code) {
    _guard->Failed(code);
    if (code == SERVER_ERROR) {
        AnalyticsData data;
        data["ITEM"] = sentCode;
        data["ITEM_CATEGORY"] = "Code";
        _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{DKelvoSdkLogEventAction::GenerateReferenceId(), "",
                                                          "PROG", "ERROR", CODE_REDEMPTION, 0, data});
        _systemDialogManager->Alert(_lm->Localize("CODE_REDEMPTION_SERVER_ERROR"));
    } else {
        Log::Error(LogCategory::Service, "redeem redemption code failed with unknown error, code: {0}", code);
        _systemDialogManager->Alert(_lm->Localize("CODE_REDEMPTION_UNKNOWN_ERROR"));
    }
    _redeemScrim.Release();
}

// As with the other flows, the scrim is held before the call so that the answer finds it to
// release.
void SettingsController::DeleteAccount() {
    _deletionScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    _kelvoSdkController->DeletePlayerAccount({this, &SettingsController::AccountDeletionAnswered});
}

void SettingsController::AccountDeletionAnswered(const KelvoSdkController::AccountStatus& status) {
    _deletionScrim.Release();
    LogInfo("ZarvoCentralService Account Status: {0} {1}", status.Status, status.Error);
    // These three statuses restart the game. INVALID shows an alert, with the service's error text
    // in it, if its code is an error; the popup stays open then.
    if (status.Status == KelvoSdkController::ACCOUNT_DELETION_STATUS_DELETED ||
        status.Status == KelvoSdkController::ACCOUNT_DELETION_STATUS_PENDING ||
        status.Status == KelvoSdkController::ACCOUNT_DELETION_STATUS_FAILED) {
        // Delayed because the restart shuts down the SDK controller, which is still in the middle
        // of calling this method.
        _procrastinator->Delay({this, &SettingsController::StartOverAsNewInstall});
    } else if (status.Status == KelvoSdkController::ACCOUNT_DELETION_STATUS_INVALID &&
               status.Code != KelvoSdkController::AccountStatus::ErrorCode::Success) {
        _systemDialogManager->Alert(_lm->Localize("PLAYER_ACCOUNT_DELETION_ERROR", status.Error));
    }
}

/// The anonymous id would sign the device in to the deleted account again, so it goes with the preferences,
/// and nothing else of the account outlasts it on the device.
void SettingsController::StartOverAsNewInstall() {
    // The order matters: the account is forgotten while the authenticator is still running, and
    // the transport closes before the authenticator does. The SDK is shut down and initialized
    // again before the initial state is entered, so that state starts with a fresh one.
    _playerAuthenticator->ForgetAccount();
    _gameServiceTransport->Shutdown();
    _playerAuthenticator->Shutdown();
    _kelvoSdkController->Shutdown();
    _kelvoSdkController->Initialize();
    _gameStateMachine->EnterState<InitialGameState>();
}

}  // namespace Taviolo

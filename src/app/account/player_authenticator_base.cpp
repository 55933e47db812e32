/*
 * Takes an identity all the way to a loaded player: it sends the token request, opens the game
 * transport with the token it gets, loads the player and last checks whether the account has been
 * deleted. Each step starts from the answer to the one before, and the caller's `completed` is
 * handed down the chain. The anonymous route first makes sure that a device id is stored. Apart
 * from this, a countdown driven by the tick gives up a platform sign-in that takes too long.
 */
#include "app/account/player_authenticator_base.h"

#include "app/services/helpdesk_controller.h"

#include "app/model/sign_in_actions.h"
#include "app/services/device_id_store.h"
#include "app/services/notification_controller.h"
#include "engine/core/enum.h"
#include "engine/core/guid.h"
#include "engine/core/strings.h"
#include "engine/device/application.h"
#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "engine/device/secret_store.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/game_language_manager.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/rpc/game_service_transport.h"
#include "framework/states/game_state_actions.h"
#include "framework/time/chronos.h"
#include "framework/time/procrastinator.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/core.h"
#include "net/services/player_service.h"
#include "player/model/player_actions.h"
#include "player/model/player_prefs_keys.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/pvp/services/multiplayer_recovery.h"

namespace Taviolo {
namespace {

using FatalReason = DFatalAction::ReasonType;
using PlayerPrefsKeys::CACHED_DEVICE_ID;

/// A device that withholds its identifier gives zeros.
bool IsValidIdentifier(std::string_view id) {
    // Zeros and dashes are removed, and an id with nothing left is invalid: "0000-0000" leaves
    // nothing and fails, while "0000-0010" leaves "1" and passes. An empty id fails too.
    return !Strings::IsBlank(Strings::Replace(Strings::Replace(id, "0", ""), "-", ""));
}

bool IsTooShort(std::string_view id) {
    // Counted in UTF-16 units: a length of 7 is too short, 8 is enough.
    return Strings::Utf16Length(id) < APlayerAuthenticator::ANON_ID_MIN_LENGTH;
}

}  // namespace

void APlayerAuthenticator::Shutdown() {
    _doAnonAuth = false;
    // Moves the counter on, so that a platform answer still under way no longer matches its number
    // and is dropped.
    ++_signInAttempt;
}

void APlayerAuthenticator::StartTimeout() {
    ClearTimeout();
    // With this flag set no countdown starts: `_autoAuthTimeout` stays empty, `TickUpdate` returns
    // early, and the platform may take as long as it needs.
    if (_sharedPrefs->GetBool(PlayerPrefsKeys::HAS_EVER_USED_SOCIAL_AUTH)) {
        return;
    }
    const uint32_t configuredS = OrEmpty(_gamedataDC->GetConstants()).PlatformAuthTimeoutS();
    // A configured 0 means the default of 10 seconds; a configured 15 gives 15.0f.
    _autoAuthTimeout = configuredS != 0 ? static_cast<float>(configuredS) : AUTO_AUTH_TIMEOUT_DURATION_S;
}

void APlayerAuthenticator::TickUpdate() {
    if (!_autoAuthTimeout) {
        return;
    }
    *_autoAuthTimeout -= Chronos::UnscaledDeltaTimeS();
    // With 10 seconds to run and ticks of 0.5 seconds, the twentieth tick brings the value to zero
    // and ends the wait.
    if (*_autoAuthTimeout <= 0.0f) {
        // The attempt is given up before anything else happens, so a late answer cannot get
        // through. The guest flag is set before the dispatch, so that a restart made in response
        // already takes the anonymous route.
        ++_signInAttempt;
        AutoAuthTimedOut();
        ClearTimeout();
        _doAnonAuth = true;
        _dispatch->Dispatch(DAutoAuthenticateTimedOutAction{});
    }
}

void APlayerAuthenticator::ForgetAccount() {
    _mpRecovery->ClearRecoveryData();
    Preferences::DeleteAll();
    // Saved at once, so that the removal does not wait for some later save.
    Preferences::Save();
    // An id that waited in the preferences for the secret store may be in a copy set aside too.
    Preferences::DeleteSetAside();
    // The device id is kept here as well, and it alone signs in to the account; clearing the
    // preferences would not be enough to forget it.
    SecretStore::DeleteAll();
}

void APlayerAuthenticator::Restart() {
    _dispatch->Dispatch(DRestartAutoAuthenticationAction{});
}

void APlayerAuthenticator::RestartAsGuest() {
    // Set before the restart is dispatched, because the next attempt reads the flag as it begins.
    _doAnonAuth = true;
    Restart();
}

// An id that is too short is deleted and reported as none, so the anonymous route goes on to
// obtain and store a new one.
std::string APlayerAuthenticator::GetCachedDeviceId() {
    const std::string id = DeviceIdStore::Read(*_sharedPrefs);
    if (!id.empty() && IsTooShort(id)) {
        // The id alone signs in to the account, so the line leaves it out.
        LogWarning("Clearing anon id, was too short: ");
        SecretStore::Delete(CACHED_DEVICE_ID);
        return {};
    }
    return id;
}

// Tries the analytics device id first and the platform's advertising id second. `finished` gets an
// empty string when neither is valid, and the caller then makes up an id. In the editor, or with a
// valid analytics id, it is called before this method returns.
void APlayerAuthenticator::RequestDeviceId(Callback<void(const std::string&)> finished) {
    if (Application::IsEditor()) {
        finished("");
        return;
    }
    if (const std::string id = _kelvoSdkController->AnalyticsDeviceId(); IsValidIdentifier(id)) {
        finished(id);
        return;
    }
    const auto answered = [this, finished](const std::string& id, bool, const std::string& error) {
        const bool isValid = IsValidIdentifier(id);
        if (!isValid) {
            LogInfo("Advertising id failure ({0}): {1}", id, error);
        }
        finished(isValid ? id : "");
    };
    // False is taken to mean that no answer will come, so `finished` has to be called here or the
    // sign-in would stop.
    if (!Device::AdvertisingId().Request({this, answered})) {
        LogInfo("Advertising id fetch not supported on this device");
        finished("");
    }
}

void APlayerAuthenticator::RequestPlayerRecordViaAnonymousId(Completed completed) {
    const auto request = NewMessage<Serverproto::AuthTokenRequest>();
    request->set_auth_type(AnonymousAuthType());
    // A stored id is kept as it is: replacing it would cut the device off from the account that it
    // signs in to.
    if (!GetCachedDeviceId().empty()) {
        RequestPlayerRecord(request, completed);
        return;
    }
    const auto keepId = [this, request, completed](const std::string& id) {
        const bool isUsable = DeviceIdStore::IsUsable(id);
        if (SecretStore::HasLostSecrets()) {
            // Only when no copy of the old id could be read: the old account is out of reach on this device.
            LogError("The stored anonymous id was damaged beyond repair; signing in with a new one");
        }
        // Stored before the request is made, because `RequestPlayerRecord` reads the id back from
        // the store instead of being given it. An unusable id is replaced by "noad:" and a new
        // GUID, so that devices without an identifier do not share one account.
        DeviceIdStore::Keep(*_sharedPrefs, isUsable ? id : "noad:" + NewGuid());
        RequestPlayerRecord(request, completed);
    };
    RequestDeviceId({this, keepId});
}

void APlayerAuthenticator::RequestPlayerRecord(const Request& request, Completed completed) {
    _dispatch->Dispatch(DPlayerChangeAction{});
    // Sent with a platform sign-in too, not just an anonymous one; it is empty when the device has
    // no stored id.
    request->set_anon_id(GetCachedDeviceId());
    request->set_client_app_version(Application::Version());
    request->set_language(EnumToString(_gameLanguageManager->Language()));
    if (const std::string& token = _notificationController->PushTokenCloud(); !token.empty()) {
        LogInfo("Sending push tokens");
        request->set_push_notification_token(token);
        request->set_push_notification_provider(Serverproto::FCM);
    }
    request->set_timezone(Chronos::GetSystemTimeZone());

    const auto received = [this, request,
                           completed](const Message<Serverproto::AuthTokenResponse>& response) {
        TokenReceived(request, *response, completed);
    };
    const auto refused = [this, completed](int64_t code) { TokenRefused(code, completed); };
    _core->AuthToken(request, {.success = {this, received}, .failure = {this, refused}});
}

void APlayerAuthenticator::TokenReceived(const Request& request,
                                         const Serverproto::AuthTokenResponse& response,
                                         Completed completed) {
    // Set ahead of the ban check, so that the helpdesk knows the player's id even when the sign-in
    // is refused for a ban.
    _helpdeskController->SetPlayerId(response.public_id());
    const bool isBannedForGood = response.account_status() == Serverproto::PERM_BAN;
    if (isBannedForGood || response.account_status() == Serverproto::TEMP_BAN) {
        completed(AutoAuthenticateResult::FailurePlayerBan);
        _dispatch->Dispatch(
            DFatalAction{isBannedForGood ? FatalReason::PermanentBan : FatalReason::TemporaryBan});
        return;
    }
    // A response can count as a success and still carry no token. The transport is opened with
    // that token, so the attempt ends here.
    if (response.auth_token().empty()) {
        LogError("empty auth token in success response");
        completed(AutoAuthenticateResult::FailureEmptyAuthToken);
        return;
    }
    _kelvoSdkController->ReportToZarvoId(request);
    const auto started = [this, completed](bool success) {
        if (success) {
            LoadPlayer(completed);
        } else {
            completed(AutoAuthenticateResult::FailureGameServiceTransportInitialize);
        }
    };
    _transport->Initialize(request->auth_type(), response.auth_token(), request->timezone(), {this, started});
}

void APlayerAuthenticator::TokenRefused(int64_t code, Completed completed) {
    LogError("auth failed: {0}", code);
    completed(AutoAuthenticateResult::FailureAuthToken);
    const bool isOutdated = code == Serverproto::InvalidClientVersion;
    _dispatch->Dispatch(DFatalAction{
        isOutdated ? FatalReason::InvalidClientVersion : FatalReason::GeneralFailure, "auth_fail"});
}

// Runs only once the transport has started. The response is read just for the log line; what
// matters here is that it succeeded, which lets the deletion check follow.
void APlayerAuthenticator::LoadPlayer(Completed completed) {
    const auto loaded = [this, completed](const Message<Serverproto::PlayerResponse>& response) {
        LogInfo("Player Request Successful for player: {0}", response->player().id());
        _procrastinator->Delay({this, [this, completed] { CheckAccountDeletion(completed); }});
    };
    const auto failed = [this, completed](int64_t code) {
        LogError("get player failed: {0}", code);
        completed(AutoAuthenticateResult::FailurePlayerServicePlayer);
    };
    _playerService->Player(NewMessage<Serverproto::PlayerRequest>(),
                           {.success = {this, loaded}, .failure = {this, failed}});
}

// "Not found" is the good answer: no deletion is on record, and it alone leads to `completed`. The
// other statuses dispatch a fatal action directly and leave `completed` uncalled; one that is not
// recognized, as when the check itself fails, counts as an invalid token.
void APlayerAuthenticator::CheckAccountDeletion(Completed completed) {
    const auto checked = [this, completed](const KelvoSdkController::AccountStatus& account) {
        const std::string& status = account.Status;
        LogInfo("ZarvoCentralService Account Status: {0} and Error: {1}", status, account.Error);
        if (status == KelvoSdkController::ACCOUNT_DELETION_STATUS_NOTFOUND) {
            completed(AutoAuthenticateResult::Success);
        } else if (status == KelvoSdkController::ACCOUNT_DELETION_STATUS_DELETED ||
                   status == KelvoSdkController::ACCOUNT_DELETION_STATUS_PENDING ||
                   status == KelvoSdkController::ACCOUNT_DELETION_STATUS_FAILED) {
            // Deleted for good, as from another device or by a deletion whose start-over this device did not
            // live to make, the account would be refused at every later start, and the game never played
            // here again: the next start is a new install's. One whose deletion is pending or failed stays.
            if (status == KelvoSdkController::ACCOUNT_DELETION_STATUS_DELETED) {
                LogWarning("The account of this device has been deleted; the next start begins anew");
                // Done before the fatal action goes out, so that the account's data is already
                // gone when its handlers run.
                ForgetAccount();
            }
            _dispatch->Dispatch(DFatalAction{FatalReason::AccountDeletedOrPendingDeletion});
        } else {
            _dispatch->Dispatch(DFatalAction{FatalReason::InvalidAuthToken});
        }
    };
    _kelvoSdkController->GetAccountDeletionStatus({this, checked});
}

}  // namespace Taviolo

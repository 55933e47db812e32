#pragma once

#include "framework/tessark.h"

namespace Taviolo {

enum class AutoAuthenticateResult {
    INVALID,
    Success,
    FailureEmptyAuthToken,
    FailureAuthToken,
    FailureGameServiceTransportInitialize,
    FailurePlayerServicePlayer,
    FailurePlayerBan,
    FailureAndroidPlayGamesEmptyAuthCode,
    FailureIosGameCenterIdvs,
    FailureIosAuthAlreadyPending,
};

/// Signs the device in, opens the connection and loads the player's record. The anonymous identity is the
/// secret `PlayerPrefsKeys::CACHED_DEVICE_ID` of the `SecretStore`.
class IPlayerAuthenticator {
public:
    using Completed = Callback<void(AutoAuthenticateResult)>;

    virtual ~IPlayerAuthenticator() = default;

    /// `completed` is not called when the attempt ends in a restart, a time-out or a deleted account.
    virtual void AutoAuthenticate(Completed completed) = 0;
    virtual void TickUpdate() = 0;

    /// The next attempt tries the platform's account again.
    virtual void Shutdown() = 0;

    /// Erases what the device keeps of the signed-in account, so that the next start is a new install's: the
    /// preferences, the anonymous id, the damaged copies of both that may still hold it, and a kept battle's
    /// files, which hold the player's token for it. For an account that is deleted.
    virtual void ForgetAccount() = 0;
};

}  // namespace Taviolo

#pragma once

#include <optional>
#include <string>

#include "app/services/player_authenticator.h"
#include "framework/logging/log.h"
#include "proto/serverproto.h"

namespace Serverproto {
class Core;
class PlayerService;
}  // namespace Serverproto

namespace Tessark {
class DispatchSystem;
class GameLanguageManager;
class IGameServiceTransport;
class Procrastinator;
class SharedPrefs;
}  // namespace Tessark

namespace Taviolo {

class ANotificationController;
class GamedataDomainController;
class HelpdeskController;
class KelvoSdkController;
class MultiplayerRecovery;

/// What signing in is like on every platform: the anonymous identity, the time-out of the platform's own
/// sign-in, and the way from an identity to the player's record.
class APlayerAuthenticator : public Object, public IPlayerAuthenticator, public Loggable<LogCategory::Auth> {
public:
    static constexpr float AUTO_AUTH_TIMEOUT_DURATION_S = 10.0f;
    static constexpr int ANON_ID_MIN_LENGTH = 8;

    void Shutdown() override;
    void TickUpdate() override;
    void ForgetAccount() override;

protected:
    using Request = Message<Serverproto::AuthTokenRequest>;

    virtual void AutoAuthTimedOut() {}

    /// Empty when there is none.
    virtual std::string GetCachedDeviceId();
    virtual Serverproto::AuthType AnonymousAuthType() const = 0;

    void StartTimeout();
    void ClearTimeout() { _autoAuthTimeout.reset(); }
    /// Numbers a platform sign-in. One that times out, or whose start has gone, is given up: it answers too
    /// late, and would sign the device in a second time, over the account that the start went on with.
    uint64_t BeginSignIn() { return ++_signInAttempt; }
    bool IsGivenUp(uint64_t signIn) const { return signIn != _signInAttempt; }
    void Restart();
    void RestartAsGuest();
    void RequestPlayerRecordViaAnonymousId(Completed completed);
    void RequestPlayerRecord(const Request& request, Completed completed);

    Inject<SharedPrefs> _sharedPrefs{this};
    Inject<Procrastinator> _procrastinator{this};
    bool _doAnonAuth = false;

private:
    void RequestDeviceId(Callback<void(const std::string& id)> finished);
    void TokenReceived(const Request& request, const Serverproto::AuthTokenResponse& response,
                       Completed completed);
    void TokenRefused(int64_t code, Completed completed);
    void LoadPlayer(Completed completed);
    void CheckAccountDeletion(Completed completed);

    Inject<DispatchSystem> _dispatch{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<IGameServiceTransport> _transport{this};
    Inject<KelvoSdkController> _kelvoSdkController{this};
    Inject<Serverproto::Core> _core{this};
    Inject<HelpdeskController> _helpdeskController{this};
    Inject<ANotificationController> _notificationController{this};
    Inject<GameLanguageManager> _gameLanguageManager{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<MultiplayerRecovery> _mpRecovery{this};

    /// The seconds that the platform's sign-in has left.
    std::optional<float> _autoAuthTimeout;
    /// The number of the platform sign-in that is still awaited.
    uint64_t _signInAttempt = 0;
};

/// Always signs in anonymously.
class EditorPlayerAuthenticator final : public APlayerAuthenticator {
public:
    void AutoAuthenticate(Completed completed) override { RequestPlayerRecordViaAnonymousId(completed); }

private:
    Serverproto::AuthType AnonymousAuthType() const override { return Serverproto::EDITOR; }
};

}  // namespace Taviolo

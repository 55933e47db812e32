#pragma once

#include "app/account/player_authenticator_base.h"

namespace Engine {
struct IdentityVerification;
}

namespace Tessark {
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class SystemDialogManager;

/// Signs in with the platform's signed proof of identity. Only the production app can have one, and a
/// sign-in that has failed is not tried again in this run.
class IosPlayerAuthenticator final : public APlayerAuthenticator {
public:
    static constexpr std::string_view PRODUCTION_IDENTIFIER = "com.example.taviolo";

    void AutoAuthenticate(Completed completed) override;
    void Shutdown() override;

private:
    void AutoAuthTimedOut() override { _authCompleteCallback = nullptr; }
    Serverproto::AuthType AnonymousAuthType() const override { return Serverproto::ANON_IOS; }

    void SignInEnded(uint64_t signIn, bool success, const std::string& error, Completed completed);
    void RequestIdentityVerification(Completed completed);
    void IdentityVerified(const IdentityVerification& result);
    void PresentGuestConfirmation();

    Inject<SystemDialogManager> _systemDialogManager{this};
    Inject<LocalizationManager> _lm{this};

    /// Set while a verification is under way.
    Completed _authCompleteCallback;
    bool _gameCenterFailed = false;
};

}  // namespace Taviolo

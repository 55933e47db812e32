#pragma once

#include "app/account/player_authenticator_base.h"
#include "engine/core/time_span.h"

namespace Tessark {
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class SystemDialogManager;

/// Signs in with the games-services account, or as a guest when the player prefers that.
class AndroidPlayerAuthenticator final : public APlayerAuthenticator {
public:
    /// How long the choice to play as a guest holds.
    static constexpr TimeSpan GUEST_DIALOG_COOLDOWN = TimeSpan::FromDays(7);

    AndroidPlayerAuthenticator();

    void AutoAuthenticate(Completed completed) override;
    void Shutdown() override;
    void TickUpdate() override;

private:
    void AutoAuthTimedOut() override { _mainThreadCallback = nullptr; }
    Serverproto::AuthType AnonymousAuthType() const override { return Serverproto::ANON_ANDROID; }

    bool IsGuestModeForced() const;
    void SignInEnded(uint64_t attempt, bool success, const std::string& error, Completed completed);
    void UseServerAuthCode(const std::string& code, Completed completed);
    void PresentGuestConfirmation();
    void GuestChosen();
    void PresentNoAccountNotice();
    void NoAccountNoticeRead();

    Inject<SystemDialogManager> _systemDialogManager{this};
    Inject<LocalizationManager> _lm{this};

    /// Takes the server auth code on at the next tick, unless the attempt has been given up by then.
    Action _mainThreadCallback;
};

}  // namespace Taviolo

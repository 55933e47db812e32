#pragma once

#include <optional>
#include <string>

#include "app/account_link/account_link_view.h"
#include "app/model/account_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class AJobExecutor;
class LocalizationManager;
class SharedPrefs;
}  // namespace Tessark

namespace Taviolo {

class DialogManager;

/// Moves an account to a second device by two codes. The device that keeps the account gives a link code;
/// the other types it and is shown a verification code, which the first device types back. The server then
/// sends the second device the account's anonymous id, which it signs in with.
class AccountLinkController final
    : public APopupController,
      public Handles<DAccountLinkViewAction, DAccountLinkCodeEnteredDynamicMessageAction,
                     DAccountLinkCodeVerifiedDynamicMessageAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;

    /// The key of the alert for a failed enter or verify.
    static std::string LinkErrorKey(int64_t code);

private:
    void HandleDispatchAction(DAccountLinkViewAction action) override;
    void HandleDispatchAction(DAccountLinkCodeEnteredDynamicMessageAction action) override;
    void HandleDispatchAction(DAccountLinkCodeVerifiedDynamicMessageAction action) override;
    void HandleBackButton(const Ref<AView>& view) override;

    void Generate();
    void Enter(const std::string& code);
    void Verify(const std::string& verifyCode);
    void PromptCancel();
    void Reset();
    void StopCountdowns();
    void CheckExpiry();
    void Alert(std::string_view key);
    void ShowLinkError(int64_t code);
    /// Every request hides it again when it is done, unless the popup has gone.
    void ShowScrim();
    void HideScrims();

    Inject<DialogManager> _dialogManager{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<LocalizationManager> _lm{this};
    Inject<SharedPrefs> _sharedPrefs{this};
    /// Holds the player's taps from a code's request, entry or check to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
    Ref<AJobExecutor> _initJobs;
    Ref<AccountLinkView> _accountLinkView;
    DateTime _generatedCodeExpirationTime = DateTime::Max();
    DateTime _generatedVerificationCodeExpirationTime = DateTime::Max();
    std::optional<std::string> _generatedAccountLinkCode;
};

}  // namespace Taviolo

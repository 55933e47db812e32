#pragma once

#include "app/model/settings_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"

namespace Serverproto {
class PlayerService;
}

namespace Taviolo {

class EmailConnectView;
class GamedataDomainController;
class KelvoSdkController;
class PlayerDomainController;
struct DEmailConnectViewAction;

/// Attaches an e-mail address to the account: the player asks for a PIN at an address and types it back. The
/// server keeps how far the player got.
class EmailConnectController final : public APopupController, public Handles<DEmailConnectViewAction> {
public:
    struct EmailConnectContext : ITransitionContext {
        explicit EmailConnectContext(EVSResult initResult) : InitResult(std::move(initResult)) {}

        /// Where the verification stood before the popup opened.
        EVSResult InitResult;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }
    /// A link finished and followed to the inbox is done with: the way back opens the settings without it.
    bool ShouldBeRestoredFromHistory() const override { return !_leftForInbox; }

private:
    void HandleDispatchAction(DEmailConnectViewAction action) override;

    void PinRequested(const EVSResult& result);
    void PinVerified(const EVSResult& result);
    void SetLastKnownState(Serverproto::EmailConnectState state, Action done);

    Inject<KelvoSdkController> _kelvoSdkController{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Ref<EmailConnectContext> _context;
    Ref<EmailConnectView> _emailConnectView;
    /// Holds the player's taps from a pin's request or check to its answer, whatever opens meanwhile.
    ScrimHold _pinScrim;
    EVSResult _initResult{};
    bool _hasPreviouslyLinkedEmail = false;
    bool _leftForInbox = false;
};

}  // namespace Taviolo

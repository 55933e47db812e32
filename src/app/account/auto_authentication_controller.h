/*
 * Stands between the dispatch system and the platform's authenticator: a restart action begins
 * another attempt, and the tick is passed on because the authenticator counts down its time-out
 * there. Initialize has to come first, since it both registers the handlers and starts the
 * sign-in.
 */
#pragma once

#include "app/model/sign_in_actions.h"
#include "app/services/player_authenticator.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"

namespace Tessark {
class DispatchSystem;
class SharedPrefs;
}  // namespace Tessark

namespace Taviolo {

class KelvoSdkController;

/// Runs the sign-in of one start. It ends in `DAutoAuthenticationCompletedAction` or in a fatal action.
class AutoAuthenticationController final
    : public Object,
      public Loggable<LogCategory::Feature>,
      public Handles<DRestartAutoAuthenticationAction, DAutoAuthenticateTimedOutAction> {
public:
    void Initialize();
    void TickUpdate() { _authenticator->TickUpdate(); }
    void Shutdown();

private:
    // The same authenticator is used again, so a choice it holds, such as going on as a guest,
    // carries over.
    void HandleDispatchAction(DRestartAutoAuthenticationAction) override { Authenticate(); }
    void HandleDispatchAction(DAutoAuthenticateTimedOutAction) override;

    void Authenticate();
    void AutoAuthenticateCompleted(AutoAuthenticateResult result);

    Inject<DispatchSystem> _dispatch{this};
    Inject<IPlayerAuthenticator> _authenticator{this};
    Inject<KelvoSdkController> _kelvoSdkController{this};
    Inject<SharedPrefs> _sharedPrefs{this};
};

}  // namespace Taviolo

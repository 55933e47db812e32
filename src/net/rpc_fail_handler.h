#pragma once

#include <string_view>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "engine/di/inject.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/tessark.h"
#include "net/rpc_actions.h"

namespace Tessark {
class DispatchSystem;
class GameStateMachine;
class GameStateRoles;
class ISystemDialogManager;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

/// Answers the one failure that no caller can mend, energy that is out of step with the server's, with a
/// dialog that starts the game again.
class RpcFailHandler final : public Object, public Handles<DRpcFailAction> {
public:
    void Initialize();
    void Shutdown();

    void HandleDispatchAction(DRpcFailAction action) override;

private:
    void ShowSystemErrorDialog(std::string_view titleKey, std::string_view textKey,
                               std::string_view confirmKey, Action confirmed);

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<LocalizationManager> _lm{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<GameStateRoles> _roles{this};
    Inject<ISystemDialogManager> _systemDialog{this};
};

}  // namespace Taviolo

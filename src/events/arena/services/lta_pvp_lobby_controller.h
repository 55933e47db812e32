#pragma once

#include "events/arena/model/lta_actions.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Tessark {
class DispatchSystem;
}

namespace Tessark::UI {
class ViewController;
}

namespace Taviolo {

class LtaPvpLobbyView;

/// A limited-time arena's lobby over its squad and celebration screens: the title, the countdown, and the
/// buttons to its units, rewards, mutators and emotes. The screen under it answers those buttons, apart
/// from the mutators, which it shows itself.
class LtaPvpLobbyController final : public Object,
                                    public Loggable<LogCategory::Popup>,
                                    public Handles<DLtaPvpLobbyViewAction, DLtaFooterViewAction> {
public:
    /// Calls `completed` once the view has loaded and holds the arena.
    void Initialize(const Message<Serverproto::LimitedTimeArena>& ltaData, Action completed);
    void FinishFeatureInitialization();
    /// `reachedTopPlacementMode` hides the lobby while the podium has the screen.
    void SetCelebrateData(bool reachedTopPlacementMode);
    void TickUpdate();
    void Shutdown();
    bool IsShutdown() const { return _isShutdown; }

private:
    void HandleDispatchAction(DLtaPvpLobbyViewAction action) override;
    void HandleDispatchAction(DLtaFooterViewAction action) override;

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<ViewController> _viewController{this};
    Ref<LtaPvpLobbyView> _view;
    Message<Serverproto::LimitedTimeArena> _ltaData;
    bool _isShutdown = false;
};

}  // namespace Taviolo

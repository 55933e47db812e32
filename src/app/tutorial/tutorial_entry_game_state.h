#pragma once

#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state_machine.h"

namespace Serverproto {
class BattleService;
}

namespace Taviolo {

class GamedataDomainController;

/// Asks the server for a new player's first battle, while the title screen still shows.
class TutorialEntryGameState final : public AGameState {
public:
    void Entering(const Ref<ITransitionContext>& context) override;

    bool CanBeNavigatedBackInto() const override { return false; }
    bool CanBeDeepLinkedAwayFrom() const override { return false; }
    bool ShowGlobalBackdrop() const override { return false; }

private:
    Inject<DispatchSystem> _dispatch{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<Serverproto::BattleService> _battleService{this};
    Inject<GameStateMachine> _gameStateMachine{this};
};

}  // namespace Taviolo

#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

class LtaPvpLobbyController;

/// The rewards and the top ranks of an arena, with its lobby in its celebration form.
class LtaCelebrateEventGameState : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        Context(Message<Serverproto::LimitedTimeArena> arena, bool reachedTopPlacement)
            : LimitedTimeArena(std::move(arena)), ReachedTopPlacement(reachedTopPlacement) {}

        Message<Serverproto::LimitedTimeArena> LimitedTimeArena;
        /// True while the screen shows the podium that a battle has just reached.
        bool ReachedTopPlacement;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    void Exiting() override;
    void TickUpdate() override;

private:
    Ref<LtaPvpLobbyController> _ltaPvpLobbyController;
};

}  // namespace Taviolo

#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The arena's lobby: its season, rank and the way into a match.
class PvpModeGameState : public AGameState {
public:
    /// The last arena and battle-select sections of the home reply; either may be null.
    struct TransitionContext : GameStateTransitionContext {
        TransitionContext(Message<Serverproto::HomePvpResponse> homePvpResponse,
                          Message<Serverproto::HomeBattleSelectResponse> homeBattleSelectResponse)
            : HomePvpResponse(std::move(homePvpResponse)),
              HomeBattleSelectResponse(std::move(homeBattleSelectResponse)) {}

        Message<Serverproto::HomePvpResponse> HomePvpResponse;
        Message<Serverproto::HomeBattleSelectResponse> HomeBattleSelectResponse;
    };
};

}  // namespace Taviolo

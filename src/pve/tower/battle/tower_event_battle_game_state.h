#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A battle of a tower event.
class TowerEventBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::TowerEventBattleStartResponse> StartBattleResponse;
        Message<Serverproto::TowerIdentifier> TowerId;
    };
};

}  // namespace Taviolo

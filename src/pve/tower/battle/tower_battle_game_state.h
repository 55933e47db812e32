#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A battle of a standard tower.
class TowerBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::TowerBattleStartResponse> StartBattleResponse;
        Message<Serverproto::TowerIdentifier> TowerId;
    };
};

}  // namespace Taviolo

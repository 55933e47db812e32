#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A practice fight against another player's defence on the hill.
class KothChallengeBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::KothChallengeBattleStartResponse> StartBattleResponse;
    };
};

}  // namespace Taviolo

#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// An attack on a place of the hill.
class KothBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::KothBattleStartResponse> StartBattleResponse;
        Message<Serverproto::BattleLib_Bootstrap> BattleData;
        bool IsReconnect = false;
    };
};

}  // namespace Taviolo

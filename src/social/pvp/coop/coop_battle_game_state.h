#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// An event battle fought beside another player.
class CoopBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::CoopFindMatchResponse> FindMatchResponse;
        Message<Serverproto::BattleLib_Bootstrap> BattleData;
    };
};

}  // namespace Taviolo

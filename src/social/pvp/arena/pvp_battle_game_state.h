#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A battle of the ranked arena.
class PvpBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::PvpFindMatchResponse> FindMatchResponse;
        Message<Serverproto::BattleLib_Bootstrap> BattleData;
        bool IsReconnect = false;
    };
};

}  // namespace Taviolo

#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A battle of a limited-time arena.
class LtaPvpBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::LimitedTimeArenaBattleStartResponse> FindMatchResponse;
        Message<Serverproto::BattleLib_Bootstrap> BattleData;
        bool IsReconnect = false;
        /// A resumed battle may have none.
        Message<Serverproto::LimitedTimeArena> LimitedTimeArenaData;
    };
};

}  // namespace Taviolo

#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A friendly challenge.
class SocialPvpBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::SocialPvpMatchResponse> FindMatchResponse;
        Message<Serverproto::BattleLib_Bootstrap> BattleData;
        bool IsReconnect = false;
    };
};

}  // namespace Taviolo

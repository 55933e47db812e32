#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A battle in the club's dungeon.
class ClubDungeonBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::ClubDungeonBattleStartResponse> StartBattleResponse;
    };
};

}  // namespace Taviolo

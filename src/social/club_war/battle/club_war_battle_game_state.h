#pragma once

#include "battle/flow/battle_game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// An attack on one defence squad of a club war's node.
class ClubWarBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::ClubWarBattleStartResponse> StartBattleResponse;
        Message<Serverproto::BattleLib_Bootstrap> BattleData;
        bool IsReconnect = false;
        // Both are empty in a resumed battle.
        std::string GdNodeId;
        std::string OpponentClubWarTelemetryId;
    };
};

}  // namespace Taviolo

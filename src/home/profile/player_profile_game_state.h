#pragma once

#include "framework/states/game_state.h"

namespace Taviolo {

/// The player's profile, or another player's.
class PlayerProfileGameState : public AGameState {
public:
    struct RemotePlayerTransitionContext : GameStateTransitionContext {
        explicit RemotePlayerTransitionContext(std::string playerId, bool isClubMate = false)
            : PlayerId(std::move(playerId)), IsClubMate(isClubMate) {}

        std::string PlayerId;
        bool IsClubMate;
    };
};

}  // namespace Taviolo

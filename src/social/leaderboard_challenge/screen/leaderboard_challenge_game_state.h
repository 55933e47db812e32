#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The screen of one leaderboard challenge.
class LeaderboardChallengeGameState : public AGameState {
public:
    struct LeaderboardChallengeTransitionContext : GameStateTransitionContext {
        Message<Serverproto::LeaderboardChallengeDefinition> Definition;
        /// May be null.
        Message<Serverproto::LeaderboardChallengeStatus> Status;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo

#pragma once

#include <string>

#include "framework/localization/localization_manager.h"
#include "framework/states/game_state.h"
#include "framework/states/game_state_envelope.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Plays a battle's cinematic on its stage, outside any battle, and then goes on to another state.
class ShowCinematicGameState final : public AGameState {
public:
    struct TransitionContext final : GameStateTransitionContext {
        /// The film of a completed raid.
        TransitionContext(const Serverproto::PendingRaidReward& reward, LocalizationManager& lm,
                          DGameStateEnvelope nextState);

        std::string EnvironmentPath;
        std::string CinematicPath;
        DGameStateEnvelope NextState;
        std::string Heading;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo

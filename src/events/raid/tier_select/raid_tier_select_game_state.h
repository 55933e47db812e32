#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Where a club officer chooses the tier of a raid that has not begun, and starts it for the club.
class RaidTierSelectGameState final : public AGameState {
public:
    struct TransitionContext : GameStateTransitionContext {
        TransitionContext(Message<Serverproto::RaidDefinition> raidDefinition,
                          Message<Serverproto::RaidStatus> raidStatus)
            : RaidDefinition(std::move(raidDefinition)), RaidStatus(std::move(raidStatus)) {}

        Message<Serverproto::RaidDefinition> RaidDefinition;
        /// May be null.
        Message<Serverproto::RaidStatus> RaidStatus;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo

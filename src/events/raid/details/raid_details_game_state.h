#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// One raid, in tabs.
class RaidDetailsGameState : public AGameState {
public:
    enum class Tabs { Summary, Details, Rewards, Units };

    struct RaidDetailsTransitionContext : GameStateTransitionContext {
        RaidDetailsTransitionContext(Message<Serverproto::RaidDefinition> raidDefinition, Tabs tab)
            : Tab(tab), RaidDefinition(std::move(raidDefinition)) {}

        Tabs Tab;
        Message<Serverproto::RaidDefinition> RaidDefinition;
    };
};

}  // namespace Taviolo

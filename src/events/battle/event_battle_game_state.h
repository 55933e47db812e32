#pragma once

#include "battle/flow/battle_game_state.h"
#include "events/model/event_contexts.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A battle of an event's tier.
class EventBattleGameState : public ABattleGameState {
public:
    struct TransitionContext : ATransitionContext {
        Message<Serverproto::EventBattleStartResponse> StartBattleResponse;
        Message<Serverproto::EventIdentifier> EventId;
        EventGameStateContext::EventType EventType{};
        bool IsLastTier = false;
    };
};

}  // namespace Taviolo

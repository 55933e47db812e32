#pragma once

#include "events/model/event_contexts.h"
#include "framework/states/game_state.h"

namespace Taviolo {

/// The event groups of the schedule, their events, challenges and arenas.
class ScheduledEventGameState final : public AGameState {
public:
    void Entering(const Ref<ITransitionContext>& context) override;
    bool ShowGlobalBackdrop() const override { return false; }
};

}  // namespace Taviolo

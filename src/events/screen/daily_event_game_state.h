#pragma once

#include "events/model/event_contexts.h"
#include "framework/states/game_state.h"

namespace Taviolo {

/// The day's battle events, in one group.
class DailyEventGameState final : public AGameState {
public:
    void Entering(const Ref<ITransitionContext>& context) override;
    bool ShowGlobalBackdrop() const override { return false; }
};

}  // namespace Taviolo

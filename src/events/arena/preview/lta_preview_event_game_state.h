#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

class LtaPreviewEventController;

/// An arena that has not started yet: its stage, and its units and rewards with the footer's count-down.
class LtaPreviewEventGameState : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        explicit Context(Message<Serverproto::LimitedTimeArena> arena) : LimitedTimeArena(std::move(arena)) {}

        Message<Serverproto::LimitedTimeArena> LimitedTimeArena;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    /// A preview that ended is not gone back to.
    bool CanBeNavigatedBackInto() const override;

private:
    Ref<LtaPreviewEventController> _previewEventController;
};

}  // namespace Taviolo

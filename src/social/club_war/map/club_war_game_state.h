#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The map of the club's current war, entered by a member of a club.
class ClubWarGameState : public AGameState {
public:
    /// Carries the player's club, so that coming back needs no club request.
    struct TransitionContext : GameStateTransitionContext {
        explicit TransitionContext(Message<Serverproto::Club> club) : Club(std::move(club)) {}

        Message<Serverproto::Club> Club;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    bool ShowGlobalBackdrop() const override { return false; }
};

}  // namespace Taviolo

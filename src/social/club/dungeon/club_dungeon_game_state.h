#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The club dungeon's map of floors, entered by a member of a club.
class ClubDungeonGameState final : public AGameState {
public:
    /// Carries the club when the caller has it, so the screen need not fetch it again.
    struct Context : GameStateTransitionContext {
        explicit Context(Message<Serverproto::Club> club) : Club(std::move(club)) {}

        Message<Serverproto::Club> Club;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    /// The maps fill the screen.
    bool ShowGlobalBackdrop() const override { return false; }
};

}  // namespace Taviolo

#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The hub of battle modes: a tile that asks which campaign mode to play, and one into the
/// player-versus-player modes. It carries the home screen's cached replies on to either.
class BattleModeSelectionGameState final : public AGameState {
public:
    /// Either reply may be null.
    struct TransitionContext : GameStateTransitionContext {
        TransitionContext(Message<Serverproto::HomePvpResponse> cachedPvpResponse,
                          Message<Serverproto::HomeBattleSelectResponse> cachedBattleSelectResponse)
            : CachedPvpResponse(std::move(cachedPvpResponse)),
              CachedBattleSelectResponse(std::move(cachedBattleSelectResponse)) {}

        Message<Serverproto::HomePvpResponse> CachedPvpResponse;
        Message<Serverproto::HomeBattleSelectResponse> CachedBattleSelectResponse;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo

#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The arena hub: the ranked arena first, then every limited-time arena that is in preview, running or being
/// celebrated.
class PvpModeGameState final : public AGameState {
public:
    /// The last arena and battle-select sections of the home reply; either may be null.
    struct TransitionContext : GameStateTransitionContext {
        TransitionContext(Message<Serverproto::HomePvpResponse> homePvpResponse,
                          Message<Serverproto::HomeBattleSelectResponse> homeBattleSelectResponse)
            : HomePvpResponse(std::move(homePvpResponse)),
              HomeBattleSelectResponse(std::move(homeBattleSelectResponse)) {}

        Message<Serverproto::HomePvpResponse> HomePvpResponse;
        Message<Serverproto::HomeBattleSelectResponse> HomeBattleSelectResponse;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo

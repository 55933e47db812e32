#pragma once

#include "framework/states/game_state.h"

namespace Taviolo {

/// The king of the hill's lobby: the player's shard, rank and opponents.
class KothLobbyGameState : public AGameState {
protected:
    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo

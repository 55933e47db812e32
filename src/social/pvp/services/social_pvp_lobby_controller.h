#pragma once

#include "battle/squad/squad_select_game_state.h"

namespace Taviolo {

/// The friendly challenge's lobby over the squad screen: its count-downs and the bolster.
class SocialPvpLobbyController : public Object {
public:
    virtual void Initialize(const Ref<SquadSelectGameState::SocialPvpContext>& context, Action completed) = 0;
    virtual void FinishFeatureInitialization() = 0;
    virtual void TickUpdate() = 0;
    virtual void Shutdown() = 0;
};

}  // namespace Taviolo

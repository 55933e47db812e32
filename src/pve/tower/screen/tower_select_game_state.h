#pragma once

#include "framework/states/game_state.h"

namespace Taviolo {

/// The list of towers that the player can climb.
class TowerSelectGameState : public AGameState {};

}  // namespace Taviolo

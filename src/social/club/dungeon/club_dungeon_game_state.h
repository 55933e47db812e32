#pragma once

#include "framework/states/game_state.h"

namespace Taviolo {

/// The club dungeon's map of floors, entered by a member of a club.
class ClubDungeonGameState : public AGameState {};

}  // namespace Taviolo

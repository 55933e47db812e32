#pragma once

#include "framework/states/game_state.h"

namespace Taviolo {

/// The map of the club's current war, entered by a member of a club.
class ClubWarGameState : public AGameState {};

}  // namespace Taviolo

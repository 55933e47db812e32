#pragma once

#include "battle/squad/squad_select_controller.h"

namespace Taviolo {

/// The squad screen of an expedition's room, shared with the club.
class ExpSquadSelectController : public SquadSelectController {
public:
    /// The screen is being left because another member already fights the room.
    virtual bool IsLeavingForBusyBattle() const = 0;
};

}  // namespace Taviolo

#pragma once

#include "battle/squad/squad_select_controller.h"

namespace Taviolo {

/// The squad screen of a limited-time arena, whose units tire between battles.
class LtaSquadSelectController : public SquadSelectController {
public:
    /// The arena has changed its phase, and the screen is being left for it.
    virtual bool IsLeavingForPhaseChange() const = 0;
};

}  // namespace Taviolo

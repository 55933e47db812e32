#pragma once

#include "framework/tessark.h"

namespace Taviolo {

/// The pings and reticles of units.
class BattleWorldController final : public Object {
public:
    void Initialize(Action finished);
    void TickUpdate();
    void Shutdown();
};

}  // namespace Taviolo

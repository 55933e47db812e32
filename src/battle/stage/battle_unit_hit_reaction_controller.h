#pragma once

#include "framework/tessark.h"

namespace Taviolo {

/// Makes units react to the hits that they take.
class BattleUnitHitReactionController final : public Object {
public:
    void Initialize();
    void TickUpdate();
    void Shutdown();
};

}  // namespace Taviolo

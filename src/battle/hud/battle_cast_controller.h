#pragma once

#include "framework/tessark.h"

namespace Taviolo {

/// Turns taps on cards and units into casts.
class BattleCastController final : public Object {
public:
    void Initialize();
    void TickUpdate();
    void Shutdown();
};

}  // namespace Taviolo

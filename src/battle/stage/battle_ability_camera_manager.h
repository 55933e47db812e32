#pragma once

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Runs the camera shots of abilities. It has a scene object of its own.
class BattleAbilityCameraManager final : public Component {
public:
    void Initialize();
    void Shutdown();
};

}  // namespace Taviolo

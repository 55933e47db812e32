#pragma once

#include <vector>

#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"
#include "framework/tessark.h"

namespace Taviolo {

/// How some widgets pop in when the title gives way to home.
struct TitleTween {
    void Play() const;

    SERIALIZED(float, Duration, 0.4f);
    SERIALIZED(float, StartAlpha);
    SERIALIZED(float, StartScale, 0.6f);
    SERIALIZED(float, Delay);
    /// Each element waits up to this much longer.
    SERIALIZED(float, ExtraRandomDelay);
    SERIALIZED(Engine::Ease, Ease, Engine::Ease::OutCubic);
    SERIALIZED(std::vector<Ref<CanvasGroup>>, UiElements);
};

}  // namespace Taviolo

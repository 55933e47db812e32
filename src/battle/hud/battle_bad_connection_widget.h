#pragma once

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/tessark.h"

namespace Taviolo {

/// A blinking sign that slides in while the connection to the battle server is bad.
class BattleBadConnectionWidget final : public Component {
public:
    void Initialize();
    void Show(bool show);
    void Shutdown();

private:
    SERIALIZED(Ref<CanvasGroup>, _badConnectionCanvas);
    SERIALIZED(Ref<Image>, _badConnectionIcon);
    SERIALIZED(float, _showDurationS, 1.0f);
    SERIALIZED(float, _blinkDurationS, 0.5f);
    SERIALIZED(float, _blinkFadeAlpha, 0.6f);

    /// Faces backwards while the sign is hidden.
    Ref<TweenSequence> _showSequence;
    Ref<Tween> _blinkTween;
};

}  // namespace Taviolo

#pragma once

#include <optional>

#include "engine/animation/animated_property.h"
#include "engine/animation/curve.h"
#include "engine/core/serialized.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Engine {

/// A tween of one property of its object, authored in a template.
class TweenAnimation final : public Component {
public:
    /// Plays from the start, the delay included.
    void Restart();

    /// Built paused on first use; null when the object lacks the property.
    const Ref<Tween>& GetTween();

    SERIALIZED(AnimatedProperty, Property);
    /// Without it, the value as it first finds it.
    SERIALIZED(std::optional<TweenValue>, From);
    SERIALIZED(TweenValue, To);
    SERIALIZED(bool, Relative, false);
    SERIALIZED(float, Duration, 0.3f);
    SERIALIZED(float, Delay, 0);
    SERIALIZED(Engine::Ease, Ease, Engine::Ease::OutQuad);
    /// -1 for ever.
    SERIALIZED(int, Loops, 1);
    SERIALIZED(bool, Yoyo, false);
    SERIALIZED(bool, Unscaled, false);
    /// Restarts whenever it is enabled.
    SERIALIZED(bool, PlayOnWake, false);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Tween> _tween;
};

}  // namespace Engine

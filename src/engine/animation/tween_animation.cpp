/*
 * Plays one authored tween with its component. The tween is built from the fields on first use and
 * then kept, so later changes to the fields do not reach it.
 */
#include "engine/animation/tween_animation.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/value_tween.h"

namespace Engine {

REGISTER_TYPE(TweenAnimation);

void TweenAnimation::Restart() {
    if (const Ref<Tween>& tween = GetTween()) {
        tween->Restart();
    }
}

const Ref<Tween>& TweenAnimation::GetTween() {
    // Left empty when a tween exists or the property cannot be bound, so the early return covers
    // both. A failed binding is tried again at the next call.
    const std::optional<TweenProperty> property = _tween ? std::nullopt : Property.Bind(Host());
    if (!property) {
        return _tween;
    }
    const Ref<ValueTween> tween = New<ValueTween>(this, *property, To, Duration);
    tween->Reusable()->SetEase(Ease)->SetDelay(Delay)->SetLoops(Loops,
                                                                Yoyo ? LoopType::Yoyo : LoopType::Restart);
    if (From) {
        tween->From(*From);
    }
    if (Relative) {
        tween->Relative();
    }
    if (Unscaled) {
        tween->Unscaled();
    }
    _tween = tween;
    return _tween;
}

void TweenAnimation::OnEnable() {
    if (PlayOnWake) {
        Restart();
    }
}

void TweenAnimation::OnDisable() {
    // Disabling pauses the tween but never builds one.
    if (_tween) {
        _tween->Pause();
    }
}

}  // namespace Engine

/*
 * Passes each call straight on to the engine's Tweens, arguments unchanged, and returns the tween
 * that it gets back.
 */
#include "framework/util/tween_extensions.h"

#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"

namespace Tessark::TweenExtensions {

Ref<ValueTween> DOAlpha(const Ref<Graphic>& graphic, float endValue, float duration) {
    return Tweens::FadeTint(graphic, endValue, duration);
}

Ref<ValueTween> DoColor(const Ref<Graphic>& graphic, Color endValue, float duration) {
    return Tweens::Tint(graphic, endValue, duration);
}

}  // namespace Tessark::TweenExtensions

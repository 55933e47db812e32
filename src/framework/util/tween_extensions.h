#pragma once

#include "engine/core/color.h"
#include "framework/tessark.h"

namespace Engine {
class Graphic;
class ValueTween;
}  // namespace Engine

/// Fades and tints of a UI graphic through the tint that its renderer multiplies with the graphic's own
/// colour, which stays as it is. Each tween is made for the graphic, so killing the graphic's tweens stops
/// it.
namespace Tessark::TweenExtensions {

/// The tint's alpha from where it stands to `endValue`.
Ref<ValueTween> DOAlpha(const Ref<Graphic>& graphic, float endValue, float duration);
/// The whole tint, alpha included, from where it stands to `endValue`.
Ref<ValueTween> DoColor(const Ref<Graphic>& graphic, Color endValue, float duration);

}  // namespace Tessark::TweenExtensions

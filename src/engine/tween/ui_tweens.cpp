/*
 * Makes the tweens of UI widgets by pairing a getter with a setter of the target. Whole values
 * mostly go through To, while single axes and punches need the property itself and build their
 * ValueTween from AnchorPosOf. The caller gets the new tween back and can chain further settings
 * to it.
 */
#include "engine/tween/swings.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Engine::Tweens {

namespace {

TweenProperty AnchorPosOf(const Ref<RectTransform>& target) {
    return TweenProperty::Of(target, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
}

}  // namespace

Ref<ValueTween> AnchorPos(const Ref<RectTransform>& target, Vector2 end, float seconds) {
    return New<ValueTween>(target, AnchorPosOf(target), end, seconds);
}

Ref<ValueTween> AnchorPosX(const Ref<RectTransform>& target, float end, float seconds) {
    // Each set reads the present position and replaces x alone, so a tween of y can run on the
    // same target at once.
    return New<ValueTween>(target, AnchorPosOf(target).Part(&Vector4::x), end, seconds);
}

Ref<ValueTween> AnchorPosY(const Ref<RectTransform>& target, float end, float seconds) {
    return New<ValueTween>(target, AnchorPosOf(target).Part(&Vector4::y), end, seconds);
}

Ref<ValueTween> PunchAnchorPos(const Ref<RectTransform>& target, Vector2 punch, float seconds,
                               Vibration vibration) {
    // The swings carry three numbers, but the setter reads back only x and y.
    return New<ValueTween>(target, AnchorPosOf(target), PunchSwings(Vector3(punch), seconds, vibration),
                           seconds);
}

Ref<ValueTween> SizeDelta(const Ref<RectTransform>& target, Vector2 end, float seconds) {
    return To(target, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, end, seconds);
}

Ref<ValueTween> Fade(const Ref<CanvasGroup>& target, float alpha, float seconds) {
    // The one number fills all four of the TweenValue, and the setter takes the first.
    return To(target, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds);
}

Ref<ValueTween> Fade(const Ref<Graphic>& target, float alpha, float seconds) {
    return To(target, &Graphic::Alpha, &Graphic::SetAlpha, alpha, seconds);
}

Ref<ValueTween> Recolor(const Ref<Graphic>& target, Color end, float seconds) {
    // The alpha of the end colour is driven too, so this competes with a Fade of the same graphic.
    return To(target, &Graphic::GetColor, &Graphic::SetColor, end, seconds);
}

Ref<ValueTween> FadeTint(const Ref<Graphic>& target, float alpha, float seconds) {
    return To(target, &Graphic::TintAlpha, &Graphic::SetTintAlpha, alpha, seconds);
}

Ref<ValueTween> Tint(const Ref<Graphic>& target, Color end, float seconds) {
    return To(target, &Graphic::Tint, &Graphic::SetTint, end, seconds);
}

Ref<ValueTween> Fill(const Ref<Image>& target, float amount, float seconds) {
    return To(target, &Image::FillAmount, &Image::SetFillAmount, amount, seconds);
}

}  // namespace Engine::Tweens

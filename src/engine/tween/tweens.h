#pragma once

#include "engine/tween/tween_sequence.h"
#include "engine/tween/value_tween.h"

namespace Engine {
class Camera;
class CanvasGroup;
class Graphic;
class Image;
class Light;
class Material;
class RectTransform;
class Transform;
struct PropertyKey;
}  // namespace Engine

/// Makes tweens. Each takes its target, the end value and the seconds, and dies with that target.
///
///     Tweens::Fade(_group, 0, 0.2f)->OnComplete({this, &Toast::Close});
///
///     _popIn = Tweens::Sequence(this)->Reusable()->Unscaled();
///     _popIn->Append(Tweens::Fade(_group, 1, 0.5f)->From(0.0f)->SetEase(Ease::OutExpo))
///           ->Join(Tweens::Scale(_root, 1, 0.5f)->From(0.8f)->SetEase(Ease::OutElastic));
///     _popIn->Restart();
namespace Engine::Tweens {

/// How a punch or a shake swings: `Vibrato` times a second, ever less far.
struct Vibration {
    int Vibrato = 10;
    /// For a punch: how far it swings back past the start, from 0 to 1.
    float Elasticity = 1;
    /// For a shake: by how many degrees a swing may stray from the opposite of the one before.
    float Randomness = 90;
    /// For a shake: false keeps its strength to the end.
    bool FadesOut = true;
};

/// An empty sequence that dies with `owner`.
Ref<TweenSequence> Sequence(Weak<Object> owner);
/// Calls back once, after `seconds`, unless `owner` has gone by then.
Ref<TweenSequence> After(Weak<Object> owner, float seconds, Action callback);

/// Kills, or pauses, the tweens made for `target` and the sequences that it owns.
void KillAll(const Weak<Object>& target, bool complete = false);
void PauseAll(const Weak<Object>& target);
bool IsTweening(const Weak<Object>& target);

// Any value: through a getter and a setter of an object, through callbacks, or as a plain count.

template <class T, class Getter, class Setter>
    requires std::is_invocable_v<Getter, T&>
Ref<ValueTween> To(const Ref<T>& target, Getter get, Setter set, TweenValue end, float seconds) {
    return New<ValueTween>(target, TweenProperty::Of(target, get, set), end, seconds);
}
Ref<ValueTween> To(Callback<float()> get, Callback<void(float)> set, float end, float seconds);
Ref<ValueTween> To(Callback<Vector2()> get, Callback<void(Vector2)> set, Vector2 end, float seconds);
Ref<ValueTween> To(Callback<Vector3()> get, Callback<void(Vector3)> set, Vector3 end, float seconds);
Ref<ValueTween> To(Callback<Color()> get, Callback<void(Color)> set, Color end, float seconds);
Ref<ValueTween> Count(float start, float end, float seconds, Callback<void(float)> set);
Ref<ValueTween> Shake(Callback<Vector3()> get, Callback<void(Vector3)> set, Vector3 strength, float seconds,
                      Vibration vibration = {});

// Transforms. Rotations go the shortest way.

Ref<ValueTween> Move(const Ref<Transform>& target, Vector3 end, float seconds);
Ref<ValueTween> MoveX(const Ref<Transform>& target, float end, float seconds);
Ref<ValueTween> MoveY(const Ref<Transform>& target, float end, float seconds);
Ref<ValueTween> MoveZ(const Ref<Transform>& target, float end, float seconds);
Ref<ValueTween> LocalMove(const Ref<Transform>& target, Vector3 end, float seconds);
Ref<ValueTween> LocalMoveX(const Ref<Transform>& target, float end, float seconds);
Ref<ValueTween> LocalMoveY(const Ref<Transform>& target, float end, float seconds);
Ref<ValueTween> LocalMoveZ(const Ref<Transform>& target, float end, float seconds);
Ref<ValueTween> Rotate(const Ref<Transform>& target, Quaternion end, float seconds);
Ref<ValueTween> LocalRotate(const Ref<Transform>& target, Quaternion end, float seconds);
/// Adds `degrees` about the world's axes, any number of turns, on top of whatever else turns the target.
Ref<ValueTween> Spin(const Ref<Transform>& target, Vector3 degrees, float seconds);
Ref<ValueTween> Scale(const Ref<Transform>& target, Vector3 end, float seconds);
Ref<ValueTween> Scale(const Ref<Transform>& target, float end, float seconds);
Ref<ValueTween> ScaleX(const Ref<Transform>& target, float end, float seconds);
Ref<ValueTween> ScaleY(const Ref<Transform>& target, float end, float seconds);
Ref<ValueTween> PunchScale(const Ref<Transform>& target, Vector3 punch, float seconds,
                           Vibration vibration = {});
Ref<ValueTween> PunchPosition(const Ref<Transform>& target, Vector3 punch, float seconds,
                              Vibration vibration = {});

// Rects: the anchored position and the size delta.

Ref<ValueTween> AnchorPos(const Ref<RectTransform>& target, Vector2 end, float seconds);
Ref<ValueTween> AnchorPosX(const Ref<RectTransform>& target, float end, float seconds);
Ref<ValueTween> AnchorPosY(const Ref<RectTransform>& target, float end, float seconds);
Ref<ValueTween> SizeDelta(const Ref<RectTransform>& target, Vector2 end, float seconds);
Ref<ValueTween> PunchAnchorPos(const Ref<RectTransform>& target, Vector2 punch, float seconds,
                               Vibration vibration = {});

// Widgets. `Fade` and `Recolor` change a graphic's colour; `FadeTint` and `Tint` the tint that multiplies it.

Ref<ValueTween> Fade(const Ref<CanvasGroup>& target, float alpha, float seconds);
Ref<ValueTween> Fade(const Ref<Graphic>& target, float alpha, float seconds);
Ref<ValueTween> Recolor(const Ref<Graphic>& target, Color end, float seconds);
Ref<ValueTween> FadeTint(const Ref<Graphic>& target, float alpha, float seconds);
Ref<ValueTween> Tint(const Ref<Graphic>& target, Color end, float seconds);
Ref<ValueTween> Fill(const Ref<Image>& target, float amount, float seconds);

// The 3D scene.

Ref<ValueTween> MaterialFloat(const Ref<Material>& target, PropertyKey property, float end, float seconds);
Ref<ValueTween> MaterialColor(const Ref<Material>& target, PropertyKey property, Color end, float seconds);
Ref<ValueTween> Recolor(const Ref<Light>& target, Color end, float seconds);
Ref<ValueTween> Intensity(const Ref<Light>& target, float end, float seconds);
Ref<ValueTween> FieldOfView(const Ref<Camera>& target, float degrees, float seconds);

}  // namespace Engine::Tweens

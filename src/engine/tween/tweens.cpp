/*
 * Builds tweens from getter and setter callbacks, and looks up existing ones by target. A tween
 * made from callbacks takes the owner of its setter as its target, so that owner decides how long
 * it lives and whether KillAll, PauseAll and IsTweening find it. Those three ask TweenRunner,
 * which leaves out the steps of sequences.
 */
#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/scene/component.h"
#include "engine/tween/swings.h"
#include "engine/tween/tween_runner.h"

namespace Engine::Tweens {

namespace {

// A component shakes by numbers of its own, so that its shake goes the same way whatever was drawn before.
Random& DiceOf(const Object* owner) {
    // A null owner fails the cast as well and gets the shared numbers.
    const auto* component = dynamic_cast<const Component*>(owner);
    return component != nullptr ? component->OwnRandom() : Random::Shared();
}

template <class T>
TweenProperty PropertyOf(const Callback<T()>& get, const Callback<void(T)>& set) {
    return {get, {Unowned, [set](const TweenValue& value) { set(value.As<T>()); }}};
}

template <class T>
Ref<ValueTween> ToCallbacks(const Callback<T()>& get, const Callback<void(T)>& set, T end, float seconds) {
    return New<ValueTween>(set.GetOwner(), PropertyOf(get, set), end, seconds);
}

}  // namespace

Ref<TweenSequence> Sequence(Weak<Object> owner) {
    return New<TweenSequence>(std::move(owner));
}

Ref<TweenSequence> After(Weak<Object> owner, float seconds, Action callback) {
    // The callback alone stretches the empty sequence to its full length, so the sequence ends
    // where the callback runs.
    return Sequence(std::move(owner))->InsertCallback(seconds, std::move(callback));
}

void KillAll(const Weak<Object>& target, bool complete) {
    // TweensOf returns a list of its own, so callbacks run by Kill may add tweens without
    // disturbing this loop.
    for (const Ref<Tween>& tween : TweenRunner::TweensOf(target)) {
        tween->Kill(complete);
    }
}

void PauseAll(const Weak<Object>& target) {
    for (const Ref<Tween>& tween : TweenRunner::TweensOf(target)) {
        tween->Pause();
    }
}

bool IsTweening(const Weak<Object>& target) {
    return std::ranges::any_of(TweenRunner::TweensOf(target), &Tween::IsPlaying);
}

Ref<ValueTween> To(Callback<float()> get, Callback<void(float)> set, float end, float seconds) {
    return ToCallbacks(get, set, end, seconds);
}

Ref<ValueTween> To(Callback<Vector2()> get, Callback<void(Vector2)> set, Vector2 end, float seconds) {
    return ToCallbacks(get, set, end, seconds);
}

Ref<ValueTween> To(Callback<Vector3()> get, Callback<void(Vector3)> set, Vector3 end, float seconds) {
    return ToCallbacks(get, set, end, seconds);
}

Ref<ValueTween> To(Callback<Color()> get, Callback<void(Color)> set, Color end, float seconds) {
    return ToCallbacks(get, set, end, seconds);
}

Ref<ValueTween> Count(float start, float end, float seconds, Callback<void(float)> set) {
    // The getter always answers with the start, so no variable has to hold the count.
    return To({Unowned, [start] { return start; }}, std::move(set), end, seconds);
}

Ref<ValueTween> Shake(Callback<Vector3()> get, Callback<void(Vector3)> set, Vector3 strength, float seconds,
                      Vibration vibration) {
    // Linear keeps the swings evenly spaced; an ease such as OutQuad would hurry the early ones
    // and stretch the late ones.
    return New<ValueTween>(set.GetOwner(), PropertyOf(get, set),
                           ShakeSwings(strength, seconds, vibration, DiceOf(set.GetOwner())), seconds)
        ->SetEase(Ease::Linear);
}

}  // namespace Engine::Tweens

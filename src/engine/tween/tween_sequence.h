#pragma once

#include <vector>

#include "engine/tween/tween.h"

namespace Engine {

/// Tweens and callbacks placed on one timeline. A tween that is added belongs to the sequence from then on:
/// its delay moves its place, and its own clock and play state no longer count.
///
/// A step of no length sets its value as soon as the playhead stands on it, so rewinding applies those at 0.
/// Callbacks run whenever playing crosses them, in either direction. The sequence dies with its owner, or
/// when the targets of all its steps have gone.
class TweenSequence final : public ChainedTween<TweenSequence> {
public:
    explicit TweenSequence(Weak<Object> owner);

    /// After everything so far.
    Ref<TweenSequence> Append(const Ref<Tween>& step);
    /// Together with the step appended last.
    Ref<TweenSequence> Join(const Ref<Tween>& step);
    Ref<TweenSequence> Insert(float seconds, const Ref<Tween>& step);
    Ref<TweenSequence> AppendInterval(float seconds);
    Ref<TweenSequence> AppendCallback(Action callback);
    Ref<TweenSequence> InsertCallback(float seconds, Action callback);

    float Duration() const override { return _duration; }

private:
    struct Step {
        float start = 0;
        float end = 0;
        /// Null for a callback.
        Ref<Tween> tween;
        Action callback;
        bool isReached = false;
    };

    void Show(float time, Move move) override;
    bool HasTarget() const override;
    void OnKilled() override;

    void Add(Step step);
    void ShowForward(float from, float to, bool runsCallbacks);
    void ShowBackwards(float from, float to, bool runsCallbacks);
    void ApplyInstantStepsAt(float time);

    /// In order of their starts.
    std::vector<Step> _steps;
    float _duration = 0;
    float _lastAppendedAt = 0;
    float _shownTime = 0;
};

}  // namespace Engine

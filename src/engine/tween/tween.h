#pragma once

#include "engine/core/callback.h"
#include "engine/tween/ease.h"

namespace Engine {

enum class LoopType { Restart, Yoyo };

/// A playhead over something that changes with time: one value (`ValueTween`) or timed steps
/// (`TweenSequence`). Make them with `Tweens` in tweens.h, and hold either kind as a `Ref<Tween>`.
///
/// A new tween plays from the next update on, in scaled time, and is killed when it completes. It also dies
/// with its target. A killed tween stays a valid object that ignores every call.
class Tween : public Object {
public:
    static constexpr int FOREVER = -1;

    /// Survives its completion, so that it can be played again.
    Ref<Tween> Keep();
    /// Keeps and pauses: the shape of an animation that a view builds once and replays.
    Ref<Tween> Reusable();
    /// Ignores the time scale.
    Ref<Tween> Unscaled();
    /// The default is `OutQuad` for a value and `Linear` for a sequence.
    Ref<Tween> SetEase(Ease ease);
    /// Waits before it starts. Also starts the wait anew.
    Ref<Tween> SetDelay(float seconds);
    /// Plays `count` times in all, or `FOREVER`. With `Yoyo` every second pass runs back.
    Ref<Tween> SetLoops(int count, LoopType type = LoopType::Restart);
    /// Called whenever it leaves its start, after the delay.
    Ref<Tween> OnStart(Action callback);
    Ref<Tween> OnUpdate(Action callback);
    Ref<Tween> OnComplete(Action callback);
    /// Called when playing backwards has brought it to its start.
    Ref<Tween> OnRewound(Action callback);
    Ref<Tween> Pause();
    /// An endless tween whose art needs no more, as a slow pulse, shows itself only on the ticks of
    /// `Time::IsTickOf` at `posesASecond`: its time runs on at every frame, and the frames between change
    /// nothing. A tween that ends shows every frame.
    Ref<Tween> AtRate(float posesASecond);

    /// Goes on from where it stands, in the direction it faces.
    void Play();
    void PlayForward();
    /// Pauses at the start; it is not killed there.
    void PlayBackwards();
    /// Turns round without starting or stopping.
    void Flip();
    /// Jumps to the start and plays forward.
    void Restart(bool includeDelay = true);
    /// Jumps to the start and pauses, still facing the same way. Calls nothing.
    void Rewind(bool includeDelay = true);
    /// Jumps to `seconds`, counted over all loops without the delay, and pauses. Calls nothing.
    void Seek(float seconds);
    /// Jumps to the end and calls `OnComplete`; the callbacks on the way only when asked. An endless tween
    /// ignores it.
    void Complete(bool withCallbacks = false);
    /// Stops for good, where it stands unless told to complete first.
    void Kill(bool complete = false);

    /// False once it has been killed or has lost its target.
    bool IsAlive() const { return !_isKilled && HasTarget(); }
    bool IsPlaying() const { return _isPlaying && IsAlive(); }
    bool IsBackwards() const { return _isBackwards; }
    bool IsComplete() const { return _isComplete; }

    /// Of one pass, without the delay.
    virtual float Duration() const = 0;
    /// Of all passes; infinite for an endless tween.
    float FullDuration() const;
    float Elapsed() const { return static_cast<float>(_time); }
    /// How long it plays on from here, its delay included, before it ends or, played backwards, pauses at its
    /// start; infinite for an endless tween, and zero for one that is not playing.
    float TimeLeft() const;
    /// What it was made for, with which it dies.
    const Weak<Object>& Target() const { return _target; }

protected:
    /// How the playhead came to a place.
    struct Move {
        bool isBackwards = false;
        bool runsCallbacks = false;
    };

    Tween(Weak<Object> target, Ease ease);

    /// Puts everything in the state that it has `time` seconds into one pass.
    virtual void Show(float time, Move move) = 0;
    virtual bool HasTarget() const;
    virtual void OnKilled() {}

    Ease GetEase() const { return _ease; }

    /// Changes with every jump of the playhead, so that a move can tell that a callback has overtaken it.
    int Jumps() const { return _jumps; }

private:
    friend class TweenRunner;
    friend class TweenSequence;

    void Advance(float seconds);
    /// False when a callback has moved or killed the tween meanwhile.
    bool MoveTo(double time, Move move);
    bool ShowPasses(double time, Move move);
    void Finish();
    int64_t PassAt(double time) const;
    bool IsMirrored(int64_t pass) const;

    Weak<Object> _target;
    Ease _ease;
    LoopType _loopType = LoopType::Restart;
    int _loops = 1;
    float _delay = 0;
    float _delayLeft = 0;
    float _posesASecond = 0;
    double _time = 0;
    int _jumps = 0;

    bool _isKept = false;
    bool _isUnscaled = false;
    bool _isNested = false;
    bool _isPlaying = true;
    bool _isBackwards = false;
    bool _hasStarted = false;
    bool _isComplete = false;
    bool _isKilled = false;

    Action _onStart;
    Action _onUpdate;
    Action _onComplete;
    Action _onRewound;
};

/// Lets a chain of settings keep the kind of tween that it began with.
template <class Self>
class ChainedTween : public Tween {
public:
    Ref<Self> Keep() { return Chain(Tween::Keep()); }
    Ref<Self> Reusable() { return Chain(Tween::Reusable()); }
    Ref<Self> Unscaled() { return Chain(Tween::Unscaled()); }
    Ref<Self> SetEase(Ease ease) { return Chain(Tween::SetEase(ease)); }
    Ref<Self> SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
    Ref<Self> SetLoops(int count, LoopType type = LoopType::Restart) {
        return Chain(Tween::SetLoops(count, type));
    }
    Ref<Self> OnStart(Action callback) { return Chain(Tween::OnStart(std::move(callback))); }
    Ref<Self> OnUpdate(Action callback) { return Chain(Tween::OnUpdate(std::move(callback))); }
    Ref<Self> OnComplete(Action callback) { return Chain(Tween::OnComplete(std::move(callback))); }
    Ref<Self> OnRewound(Action callback) { return Chain(Tween::OnRewound(std::move(callback))); }
    Ref<Self> Pause() { return Chain(Tween::Pause()); }
    Ref<Self> AtRate(float posesASecond) { return Chain(Tween::AtRate(posesASecond)); }

protected:
    using Tween::Tween;

private:
    static Ref<Self> Chain(const Ref<Tween>& self) { return static_cast<Self*>(self.Get()); }
};

/// Kills the tween that a member holds, if any, and forgets it.
template <std::derived_from<Tween> T>
void KillTween(Ref<T>& tween, bool complete = false) {
    if (const Ref<T> held = std::exchange(tween, nullptr)) {
        held->Kill(complete);
    }
}

}  // namespace Engine

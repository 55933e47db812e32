#pragma once

#include <optional>

#include "framework/sequencer/bound_field.h"

namespace Tessark::Sequencer {

/// One timed step of a sequence. Each sequencer plays its own copy, injected from the sequencer's container.
/// An action goes on ticking after its duration until it is exited, and does nothing where an object is
/// missing.
class ASequenceAction : public Asset {
public:
    /// When it plays: at the start, `PlayTime` after the start, at the end, or `PlayTime` before the end.
    enum class PlayMode { Start, Time, End, FromEnd };
    enum class State { Playing, Exiting, Exited };

    PlayMode Mode() const { return _playMode; }
    float PlayTime() const { return _playTime; }
    State CurrentState() const { return _state; }

    /// What the action counts for in the sequence's length.
    virtual float Duration() const { return 0.0f; }
    /// Initializes each bound field.
    virtual void Initialize(const BindingList& bindings) = 0;
    /// Asked just after `Play`: how long from now the main phase is to last.
    virtual std::optional<float> GetOverrideSequenceDuration() const { return std::nullopt; }
    /// `object`, with all below it, is about to go.
    virtual void InvalidateSceneObject(const Ref<SceneObject>& object) {}

    void Play();
    void TickUpdate(float deltaTime);
    void BeginExiting();
    void Exit();

protected:
    virtual void InternalPlay() = 0;
    virtual void InternalTickUpdate(float deltaTime) {}
    virtual void InternalExit() {}
    virtual bool ShouldTickUpdate() const { return true; }

    template <class... Fields>
    static void InitializeFields(const BindingList& bindings, Fields&... fields) {
        (fields.Initialize(bindings), ...);
    }

    float TimeActive() const { return _timeActive; }
    /// From 0 to 1; 1 when the run time is not positive.
    float Progress(float runTime) const;

private:
    SERIALIZED(PlayMode, _playMode);
    SERIALIZED(float, _playTime);
    State _state = State::Playing;
    float _timeActive = 0.0f;
};

/// An action whose author chooses on which ticks it updates.
class ATickableSequenceAction : public ASequenceAction {
public:
    enum class TickRate { EveryFrame, EveryFrameBeforeExit, Never };

protected:
    bool ShouldTickUpdate() const override;

private:
    SERIALIZED(TickRate, _updateRate);
};

}  // namespace Tessark::Sequencer

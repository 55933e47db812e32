#pragma once

#include "framework/logging/log.h"
#include "framework/sequencer/sequence_action.h"

namespace Tessark::Sequencer {

/// A short presentation as a data asset: timed actions, and the slots that they read.
class Sequence final : public Asset {
public:
    SERIALIZED(std::vector<Ref<ASequenceAction>>, Actions);
    SERIALIZED_OPTIONAL(std::vector<Ref<BindingDefinition>>, BindingDefinitions);
};

/// Plays a sequence with its own values in the slots: a main phase of a given length, then an exit phase. A
/// subclass chooses the length and the clock. Its owner calls `Stop` and `Shutdown` before destroying it.
class Sequencer : public Component, public Loggable<LogCategory::Animation> {
public:
    using ActionCallback = Callback<void(const Ref<ASequenceAction>&)>;

    /// Once, before the first play. The callback sees each copied action before that is initialized.
    virtual void Initialize(const ActionCallback& actionPreInitializeCallback = nullptr);
    void Stop();
    void Shutdown();

    bool IsPlaying() const { return _isPlaying; }
    /// Whether every action of the current play has started, so that stopping now leaves what its end does.
    bool HasStartedEveryAction() const { return _nextActionIndex == _actions.size(); }
    bool IsExiting() const { return _playTime > _duration && _playTime < _duration + _exitDuration; }
    float RemainingTime() const { return _duration - _playTime; }
    float ExitDurationS() const { return _exitDuration; }
    float CalculateTotalDuration() const;

    /// The values may be changed at any time.
    std::span<Binding> Bindings() { return _bindings; }
    /// Call it before a bound object is destroyed or hidden for good.
    void InvalidateSceneObject(const Ref<SceneObject>& object);
    void Rebind(const Ref<SceneObject>& oldObject, const Ref<SceneObject>& newObject);

protected:
    void PlayFor(float duration);
    void Advance(float deltaTime);
    /// An override may set slots first, and calls this one.
    virtual void PlayAction(const Ref<ASequenceAction>& action);

private:
    Ref<ASequenceAction> CloneAction(ASequenceAction& authored) const;
    void ResolveSubObjects();
    void PlayActions(ASequenceAction::PlayMode mode, float currentTime);
    void PlayEndOfSequenceActions();
    void BeginExiting();

    SERIALIZED_OPTIONAL(Ref<Sequence>, _sequence);
    SERIALIZED(BindingList, _bindings);
    SERIALIZED(float, _exitDuration);

    /// In the order in which they play; those before `_nextActionIndex` have started.
    std::vector<Ref<ASequenceAction>> _actions;
    size_t _nextActionIndex = 0;
    bool _isInitialized = false;
    bool _isPlaying = false;
    bool _isExiting = false;
    float _playTime = 0.0f;
    float _duration = 0.0f;
};

}  // namespace Tessark::Sequencer

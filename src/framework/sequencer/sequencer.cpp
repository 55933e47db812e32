/*
 * Runs copies of a sequence's actions along one sorted list, in which a single index parts the
 * started from the waiting. `Initialize` makes and sorts the copies and must come before
 * `PlayFor`, which resets the clock and starts the first ones. `Advance` ticks what has started,
 * starts what has come due and, at the end of the main phase, starts the rest and begins the exit.
 * `Stop` exits the started ones, and `Shutdown` destroys the copies.
 */
#include "framework/sequencer/sequencer.h"

#include <limits>

#include "engine/core/lists.h"
#include "engine/core/reflection.h"

namespace Tessark::Sequencer {

REGISTER_TYPE(Sequence);

namespace {

using PlayMode = ASequenceAction::PlayMode;

constexpr float END_OF_TIME = std::numeric_limits<float>::max();

/// Start, Time, FromEnd and End, and within each by the moment of play.
std::pair<int, float> ExecutionOrderOf(const Ref<ASequenceAction>& action) {
    switch (action->Mode()) {
        case PlayMode::Start:
            return {0, 0.0f};
        case PlayMode::Time:
            return {1, action->PlayTime()};
        case PlayMode::FromEnd:
            // Negated so that the longer lead comes first: 3 before the end sorts as -3, ahead of
            // 1 before the end as -1.
            return {2, -action->PlayTime()};
        default:
            return {3, 0.0f};
    }
}

}  // namespace

void Sequencer::Initialize(const ActionCallback& actionPreInitializeCallback) {
    _isInitialized = true;
    for (Binding& binding : _bindings) {
        binding.Initialize(GetTransform());
    }
    if (!_sequence) {
        LogError("No sequence set for sequencer: {0}", Name());
        return;
    }
    for (const Ref<ASequenceAction>& authored : _sequence->Actions) {
        if (!authored) {
            LogError("Null action found for sequence: {0}", Name());
            continue;
        }
        const Ref<ASequenceAction> action = _actions.emplace_back(CloneAction(*authored));
        actionPreInitializeCallback(action);
        action->Initialize(_bindings);
    }
    Lists::SortBy(_actions, ExecutionOrderOf);
}

void Sequencer::Stop() {
    for (size_t index = 0; index < _nextActionIndex; ++index) {
        At(_actions, index)->Exit();
    }
    _isPlaying = false;
}

void Sequencer::Shutdown() {
    // The list is emptied and the index reset, so a `Stop` after this exits nothing; it has to
    // come first.
    for (const Ref<ASequenceAction>& action : std::exchange(_actions, {})) {
        action->Destroy();
    }
    _nextActionIndex = 0;
}

// With a Time action at 2 lasting 3 and a FromEnd action at 1 lasting 4, forward is max(5, 4) = 5
// and overhang is 4 - 1 = 3, so the total is 8.
float Sequencer::CalculateTotalDuration() const {
    float forward = 0.0f;
    float overhang = 0.0f;
    for (const Ref<ASequenceAction>& action : _actions) {
        const float duration = action->Duration();
        forward =
            std::max(forward, action->Mode() == PlayMode::Time ? action->PlayTime() + duration : duration);
        if (action->Mode() == PlayMode::FromEnd) {
            overhang = std::max(overhang, duration - action->PlayTime());
        } else if (action->Mode() == PlayMode::End) {
            overhang = std::max(overhang, duration);
        }
    }
    return forward + overhang;
}

void Sequencer::InvalidateSceneObject(const Ref<SceneObject>& object) {
    for (const Ref<ASequenceAction>& action : _actions) {
        action->InvalidateSceneObject(object);
    }
    for (Binding& binding : _bindings) {
        if (IsSelfOrChildOf(binding.GetObject<SceneObject>(), object)) {
            binding.ObjectValue = nullptr;
        }
    }
}

void Sequencer::Rebind(const Ref<SceneObject>& oldObject, const Ref<SceneObject>& newObject) {
    for (const Ref<ASequenceAction>& action : _actions) {
        action->InvalidateSceneObject(oldObject);
    }
    for (Binding& binding : _bindings) {
        // Only an exact match is swapped, unlike in `InvalidateSceneObject`, which also clears
        // slots that hold a child.
        if (binding.ObjectValue == oldObject) {
            binding.ObjectValue = newObject;
        }
    }
    ResolveSubObjects();
}

void Sequencer::PlayFor(float duration) {
    if (!_isInitialized) {
        return;
    }
    if (_isPlaying) {
        Stop();
    }
    ResolveSubObjects();
    _playTime = 0.0f;
    _nextActionIndex = 0;
    _isExiting = false;
    // Set before the Start actions play, since one of them may override it.
    _duration = std::max(0.0f, duration);
    _exitDuration = std::max(0.0f, _exitDuration);
    _isPlaying = true;
    PlayActions(PlayMode::Start, END_OF_TIME);
}

void Sequencer::Advance(float deltaTime) {
    if (!_isPlaying) {
        return;
    }
    _playTime += deltaTime;
    // Ticking comes before starting, so an action started below gets its first tick on the next
    // call.
    for (size_t index = 0; index < _nextActionIndex; ++index) {
        At(_actions, index)->TickUpdate(deltaTime);
    }
    if (_playTime < _duration) {
        PlayActions(PlayMode::Time, _playTime);
        PlayActions(PlayMode::FromEnd, _playTime);
    } else if (!_isExiting) {
        PlayEndOfSequenceActions();
        BeginExiting();
    }
    // One long tick can start the End actions above and exit them again here.
    if (_playTime > _duration + _exitDuration) {
        Stop();
    }
}

void Sequencer::PlayAction(const Ref<ASequenceAction>& action) {
    action->Play();
    if (const std::optional<float> remaining = action->GetOverrideSequenceDuration()) {
        // At 1.5 with 2 remaining, the main phase now ends at 3.5, which also moves the moments of
        // the waiting FromEnd actions.
        _duration = _playTime + *remaining;
    }
}

Ref<ASequenceAction> Sequencer::CloneAction(ASequenceAction& authored) const {
    const Ref<ASequenceAction> copy = Cast<ASequenceAction>(authored.GetType().Create(OwnScope()));
    const std::vector<Field> from = FieldsOf(authored);
    // Both objects have the same type, so their fields pair up by index.
    const std::vector<Field> to = FieldsOf(*copy);
    for (size_t index = 0; index < from.size(); ++index) {
        to[index].value.CopyFrom(from[index].value);
    }
    return copy;
}

void Sequencer::ResolveSubObjects() {
    for (Binding& binding : _bindings) {
        binding.ResolveSubObject(_bindings, Name());
    }
}

void Sequencer::PlayActions(PlayMode mode, float currentTime) {
    while (_nextActionIndex < _actions.size()) {
        const Ref<ASequenceAction> action = _actions[_nextActionIndex];
        const float moment = mode == PlayMode::FromEnd ? _duration - action->PlayTime() : action->PlayTime();
        // With a duration of 10, a FromEnd action at 3 has its moment at 7 and starts on the first
        // tick past 7 at the earliest, not at 7 itself. The first action that is not due, or is of
        // another mode, ends the walk, so callers must go through the modes in their sorted order.
        if (action->Mode() != mode || currentTime <= moment) {
            return;
        }
        // Counted before it plays, so that a `Stop` called from within the play exits this action
        // too.
        ++_nextActionIndex;
        PlayAction(action);
    }
}

void Sequencer::PlayEndOfSequenceActions() {
    for (const PlayMode mode : {PlayMode::Time, PlayMode::FromEnd, PlayMode::End}) {
        PlayActions(mode, END_OF_TIME);
    }
}

void Sequencer::BeginExiting() {
    for (size_t index = 0; index < _nextActionIndex; ++index) {
        _actions[index]->BeginExiting();
    }
    _isExiting = true;
}

}  // namespace Tessark::Sequencer

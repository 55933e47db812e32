/*
 * Keeps a component's hooks in step with its object's state and its own enabled flag. A change
 * sets a flag and calls `SyncState`, which compares the flags with what has already run and calls
 * the hooks that are due. Destruction has two halves: `BeginDestroy` runs the last hooks while the
 * component is still attached, and `FinishDestroy` runs none and expires it.
 */
#include "engine/scene/component.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/scene/component_scheduler.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene_object.h"

namespace Engine {

Ref<SceneObject> Component::GetSceneObject() const {
    return _host;
}

Ref<Transform> Component::GetTransform() const {
    return Host().GetTransform();
}

const std::string& Component::Name() const {
    return Host().Name();
}

Random& Component::OwnRandom() const {
    if (!_ownRandom) {
        Random::Name name;
        name.Add(typeid(*this).name());
        for (Ref<Transform> place = GetTransform(); place; place = place->Parent()) {
            name.Add(place->Name()).Add(place->SiblingIndex());
        }
        _ownRandom = Random::For(name);
    }
    return *_ownRandom;
}

SceneObject& Component::Host() const {
    return Require(_host);
}

void Component::SetEnabled(bool enabled) {
    if (_isEnabled == enabled) {
        return;
    }
    _isEnabled = enabled;
    if (_host != nullptr) {
        _host->_transform->MarkTreeChanged();
        SyncState();
    }
}

void Component::DestroyComponent() {
    ComponentScheduler::DestroyLater(*this);
}

void Component::DestroyComponentNow() {
    if (_isDying) {
        return;
    }
    if (Host()._transform == this) {
        LogError(fmt::format("The transform of {} cannot be destroyed without its object", Name()));
        return;
    }
    BeginDestroy();
    // The hooks just run may have destroyed the whole object and this component with it, which
    // leaves nothing to detach.
    if (!IsExpired()) {
        _host->Detach(*this);
        FinishDestroy();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_isDying || !Host().IsActiveInHierarchy()) {
        LogWarning(fmt::format("A routine cannot start on the inactive object {}", Name()));
        return {};
    }
    // Set before the start, because the routine runs at once up to its first wait and may call
    // `StopAllRoutines`, which does nothing without this flag.
    _hasRoutines = true;
    return RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (std::exchange(_hasRoutines, false)) {
        RoutineScheduler::StopAllOf(*this);
    }
}

void Component::OnUpdate() {
    // Reached only without an override. The scheduler then drops the component from this hook's
    // list, and `Enlist` does not add it again.
    _unusedTicks |= BitOf(Tick::Update);
}

void Component::OnLateUpdate() {
    _unusedTicks |= BitOf(Tick::LateUpdate);
}

void Component::OnFixedStep() {
    _unusedTicks |= BitOf(Tick::FixedStep);
}

void Component::RunHook(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (const std::exception& error) {
        LogException(error, fmt::format("{} on {}", GetType().Name(), Name()));
    }
}

// Any hook may change the state again, so it is read afresh at every step.
void Component::SyncState() {
    const auto isLive = [this] { return _host->_isActiveInHierarchy && !_isDying; };
    if (!isLive()) {
        // Disabling the component alone does not come here, so its routines go on.
        StopAllRoutines();
    } else if (!std::exchange(_isAwake, true)) {
        RunHook(&Component::OnWake);
    }

    // If `OnWake` calls `SetEnabled(false)`, the nested call finds nothing running and returns;
    // back here `shouldRun` is false, so `OnEnable` is not called.
    const bool shouldRun = isLive() && _isEnabled;
    if (std::exchange(_isRunning, shouldRun) == shouldRun) {
        return;
    }
    if (shouldRun) {
        ComponentScheduler::Enlist(*this);
    }
    RunHook(shouldRun ? &Component::OnEnable : &Component::OnDisable);
}

void Component::BeginDestroy() {
    if (std::exchange(_isDying, true)) {
        return;
    }
    // With `_isDying` set this counts as not live, so a running component gets `OnDisable` before
    // `OnDestroy`.
    SyncState();
    if (_isAwake) {
        RunHook(&Component::OnDestroy);
    }
}

void Component::FinishDestroy() {
    _isDying = true;
    _isRunning = false;
    StopAllRoutines();
    Expire();
}

}  // namespace Engine

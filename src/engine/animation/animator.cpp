/*
 * Runs a state machine over animation clips and blends two of them while a transition lasts. Each
 * frame Advance notifies behaviours, takes at most one transition, moves the playheads of the
 * current and the leaving state, poses the object and fires events. Prepare has to come before any
 * use of the running controller, because it carries out a forgetting that is due and picks up a
 * changed Controller. Retire clears a playhead and queues its exit, which NotifyBehaviours
 * delivers later.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/scene/active_list.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/still_objects.h"
#include "engine/scene/time.h"

namespace Engine {

REGISTER_TYPE(Animator);

const FrameStep Animator::STEP{FramePhase::Animation, [] {
                                   ActiveList<Animator>::ForEach([](Animator& animator) {
                                       if (!StillObjects::Holds(animator)) {
                                           animator.Advance();
                                       }
                                   });
                               }};

float Animator::Playhead::Length() const {
    return state->Clip ? state->Clip->Length() : 0;
}

AnimatorStateInfo Animator::Playhead::Info() const {
    if (state == nullptr) {
        return {};
    }
    const float length = Length();
    // Three seconds into a clip of 2 s give 1.5. A state without a clip, or with an empty one,
    // reports 1 and so counts as finished at once.
    return {StringToHash(state->Name), length > 0 ? static_cast<float>(playedS / length) : 1, length};
}

void Animator::Play(AnimatorKey name, std::optional<float> normalizedTime) {
    const State* state = Prepare() ? _running->FindState(name) : nullptr;
    if (state == nullptr || (state == _current.state && !normalizedTime)) {
        return;
    }
    // Ends a running blend, even when the jump is to the current state. That state keeps its
    // playhead and is not entered again, while a different one starts from a cleared playhead and
    // will be.
    Retire(_leaving);
    if (state != _current.state) {
        Retire(_current);
        _current.state = state;
    }
    // The state must be set by now, since Length reads its clip: 0.25 of a clip of 4 s starts at 1
    // s.
    _current.playedS = std::max(0.0f, normalizedTime.value_or(0)) * _current.Length();
    // Makes the next Advance pose the object even if the clip's rate has no tick on that frame.
    _current.isPosed = false;
}

bool Animator::HasState(AnimatorKey state) const {
    return Controller && Controller->FindState(state) != nullptr;
}

AnimatorStateInfo Animator::CurrentState() const {
    return IsInTransition() ? _leaving.Info() : _current.Info();
}

AnimatorStateInfo Animator::NextState() const {
    return IsInTransition() ? _current.Info() : AnimatorStateInfo{};
}

void Animator::SetTrigger(AnimatorKey name) {
    // The value of 1 lets conditions read a trigger like any other parameter; once it is reset, it
    // reads as 0.
    SetParameter({name.id, 1, true});
}

void Animator::ResetTrigger(AnimatorKey name) {
    // A plain parameter with the same id is left alone, which TakeFirstOf relies on when it resets
    // the ids of all its conditions.
    std::erase_if(_parameters,
                  [=](const Parameter& known) { return known.isTrigger && known.id == name.id; });
}

void Animator::ResetAllTriggers() {
    std::erase_if(_parameters, [](const Parameter& known) { return known.isTrigger; });
}

void Animator::SetBool(AnimatorKey name, bool value) {
    SetFloat(name, value ? 1 : 0);
}

void Animator::SetInteger(AnimatorKey name, int value) {
    SetFloat(name, static_cast<float>(value));
}

void Animator::SetFloat(AnimatorKey name, float value) {
    SetParameter({name.id, value});
}

bool Animator::GetBool(AnimatorKey name) const {
    return GetFloat(name) != 0;
}

int Animator::GetInteger(AnimatorKey name) const {
    return Math::RoundToInt(GetFloat(name));
}

float Animator::GetFloat(AnimatorKey name) const {
    const auto found = std::ranges::find(_parameters, name.id, &Parameter::id);
    return found != _parameters.end() ? found->value : 0;
}

void Animator::SetParameter(Parameter parameter) {
    // Must come first, or a forgetting still due would later wipe the value set here.
    Prepare();
    // Keeps one entry for an id and puts the latest at the back, so TakeTransition tries triggers
    // in the order they were last set.
    std::erase_if(_parameters, [&](const Parameter& known) { return known.id == parameter.id; });
    _parameters.push_back(parameter);
}

void Animator::OnEnable() {
    ActiveList<Animator>::Add(this);
    Prepare();
}

// Forgetting waits for the next use, so that the object's other components can still read the state as they
// are disabled.
void Animator::OnDisable() {
    ActiveList<Animator>::Remove(this);
    _mustForget = !KeepsStateWhileDisabled;
}

// Brings the machine into a state, and tells whether it has any.
bool Animator::Prepare() {
    const bool mustForget = std::exchange(_mustForget, false);
    if (mustForget) {
        _parameters.clear();
    }
    // The playheads and the exit list point into the old controller's states, so they are dropped
    // with it. Parameters survive a mere change of controller.
    if (mustForget || _running != Controller) {
        _running = Controller;
        _current = _leaving = {};
        _exited.clear();
        _parameters.reserve(PARAMETER_ROOM);
    }
    if (!_running || _running->States.empty()) {
        return false;
    }
    // The first state in the list is where a machine starts.
    if (_current.state == nullptr) {
        _current.state = &_running->States.front();
    }
    return true;
}

void Animator::Advance() {
    if (!Prepare()) {
        return;
    }
    if (!_pose.Root()) {
        _pose = Pose(GetSceneObject(), Pose::Undriven::Rests);
        for (const State& state : _running->States) {
            _pose.Prepare(state.Clip);
        }
    }

    // Delivers what Play has queued since the last frame, so that parameters set by the hooks
    // already count for the transition below.
    NotifyBehaviours();
    if (const State* next = TakeTransition()) {
        Retire(_leaving);
        // The old playhead moves over whole, with its clock and entered flag, so its clip plays on
        // while it fades and its exit is told once it retires.
        _leaving = std::exchange(_current, {.state = next});
        _fadedS = 0;
    }

    const float seconds = std::max(0.0f, Speed) * (Unscaled ? Time::UnscaledDeltaS() : Time::DeltaS());
    _fadedS += seconds;
    // With a fade of 0 this holds at once and the change is a cut. It also keeps the division by
    // Fade below to fades above zero.
    if (_fadedS >= _current.state->Fade) {
        Retire(_leaving);
    }
    NotifyBehaviours();

    const Playhead before = _current;
    // Halfway through the fade, as 0.2 s of 0.4 s, both states weigh 0.5.
    const float weight = IsInTransition() ? Math::SmoothStep(0, 1, _fadedS / _current.state->Fade) : 1;
    // A blend poses at every frame; a state alone, once posed, at the rate that its clip's art needs.
    const float rate = _current.state->Clip ? _current.state->Clip->PosesASecond : 0;
    const bool poses = IsInTransition() || !_current.isPosed || Time::IsTickOf(rate);
    AdvanceAndPose(_leaving, seconds, 1 - weight, poses);
    AdvanceAndPose(_current, seconds, weight, poses);
    // Copied before events fire, since a receiver may call Play and move the playhead.
    const double playedS = _current.playedS;
    if (poses) {
        _current.isPosed = true;
        _pose.Apply();
    }
    // Events come from the current state alone, not from the one that fades out. A time parameter
    // that runs backwards leaves an empty span and fires none.
    if (before.state != nullptr && before.state->Clip) {
        before.state->Clip->FireEvents(_pose.Root(), before.playedS, playedS);
    }
}

void Animator::AdvanceAndPose(Playhead& playhead, float seconds, float weight, bool poses) {
    const State* state = playhead.state;
    if (state == nullptr || !state->Clip) {
        return;
    }
    if (!state->TimeParameter.empty()) {
        // The parameter sets the clock outright and speed plays no part: 0.5 in a clip of 3 s
        // stands at 1.5 s.
        playhead.playedS = Math::Clamp01(GetFloat(state->TimeParameter)) * playhead.Length();
    } else {
        // A speed parameter that has not been set reads as 0, so the clip stands still until it
        // is; a negative product is held at 0 too.
        const float factor = state->SpeedParameter.empty() ? 1 : GetFloat(state->SpeedParameter);
        playhead.playedS += seconds * std::max(0.0f, state->Speed * factor);
    }
    if (poses) {
        _pose.Add(state->Clip, state->Clip->TimeAfter(playhead.playedS), weight);
    }
}

// Behaviours run here rather than inside Play, because they call Play themselves.
void Animator::NotifyBehaviours() {
    // A hook may cause the controller to be replaced, and this reference keeps the states being
    // notified alive until the end.
    const Ref<AnimatorController> keepAlive = _running;
    const auto notify = [this](const State& state, void (StateBehaviour::*hook)(Animator&)) {
        for (const Ref<StateBehaviour>& behaviour : state.Behaviours) {
            Guarded([&] { ((*behaviour).*hook)(*this); }, state.Name);
        }
    };
    // The hooks may retire states again. The lists swap, so that neither loses its room.
    std::vector<const State*> exited = std::exchange(_spareExited, {});
    // Hooks now add to the emptied member list, while the loop walks a local one that they cannot
    // change.
    exited.swap(_exited);
    for (const State* state : exited) {
        notify(*state, &StateBehaviour::OnStateExit);
    }
    exited.clear();
    if (exited.capacity() > _spareExited.capacity()) {
        _spareExited.swap(exited);
    }
    // Exits are told before the entry. The flag is set before the hook runs, so a hook that plays
    // another state has this one queued for its exit; the new state's entry waits for the next
    // call.
    if (_current.state != nullptr && !std::exchange(_current.isEntered, true)) {
        notify(*_current.state, &StateBehaviour::OnStateEnter);
    }
}

void Animator::Retire(Playhead& playhead) {
    // A state that was replaced before its entry was told gets no exit either.
    if (playhead.isEntered) {
        _exited.push_back(playhead.state);
    }
    playhead = {};
}

const Animator::State* Animator::TakeTransition() {
    const State& state = Require(_current.state);
    // Transitions of the whole controller come before the state's own, and may not lead to the
    // state that is already current.
    if (const State* next = TakeFirstOf(_running->Transitions, &state)) {
        return next;
    }
    // With null as the exception a state may lead back to itself, and a target that is not found
    // is skipped.
    if (const State* next = TakeFirstOf(state.Transitions, nullptr)) {
        return next;
    }
    for (const Parameter& parameter : _parameters) {
        if (const State* named = parameter.isTrigger ? _running->FindState(parameter.id) : nullptr) {
            // A trigger that bears a state's name leads there without a listed transition.
            // Resetting it erases from the list being walked, so the loop has to end here.
            ResetTrigger(parameter.id);
            return named;
        }
    }
    // Tried last. A looping clip moves on as well, once its first pass is complete.
    const bool isOver = !state.Next.empty() && _current.Info().NormalizedTime >= 1;
    return isOver ? _running->FindState(state.Next) : nullptr;
}

const Animator::State* Animator::TakeFirstOf(const std::vector<Transition>& transitions,
                                             const State* except) {
    const auto holds = [this](const AnimatorConditions::Condition& condition) {
        return condition.HoldsFor(GetFloat(condition.parameter));
    };
    for (const Transition& transition : transitions) {
        // With no conditions the time alone decides: an After of 0.75 opens a clip of 2 s to the
        // transition from 1.5 s on.
        if (!std::ranges::all_of(transition.When.all, holds) ||
            _current.Info().NormalizedTime < transition.After) {
            continue;
        }
        if (const State* next = _running->FindState(transition.To); next != except) {
            // Uses up the triggers among the conditions, so that each leads to one transition;
            // numbers and flags keep their values.
            std::ranges::for_each(
                transition.When.all, [this](int id) { ResetTrigger(id); },
                &AnimatorConditions::Condition::parameter);
            return next;
        }
    }
    return nullptr;
}

}  // namespace Engine

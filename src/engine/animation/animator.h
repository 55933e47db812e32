#pragma once

#include <optional>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/pose.h"
#include "engine/scene/component.h"

namespace Engine {

struct FrameStep;

struct AnimatorStateInfo {
    /// 0 for no state.
    int NameHash = 0;
    /// Passes of the clip played so far; it goes on past 1.
    float NormalizedTime = 0;
    float Length = 0;

    bool Is(AnimatorKey name) const { return NameHash == name.id; }
};

/// Runs a controller's state machine, of one layer, and poses its object after the frame's updates. Any
/// parameter may be set, whether the controller reads it or not. Disabling it forgets the state and the
/// parameters, unless it is told to keep them.
class Animator final : public Component {
public:
    static constexpr int StringToHash(std::string_view name) { return AnimatorKey(name).id; }

    /// Jumps to the state, without blending. An unknown state is ignored. Without a time, the state that is
    /// already playing goes on.
    void Play(AnimatorKey state, std::optional<float> normalizedTime = std::nullopt);
    bool HasState(AnimatorKey state) const;

    /// During a transition, the state that is being left.
    AnimatorStateInfo CurrentState() const;
    bool IsInTransition() const { return _leaving.state != nullptr; }
    /// The state that a transition leads to; none outside one.
    AnimatorStateInfo NextState() const;

    /// A trigger stays set until a transition takes it.
    void SetTrigger(AnimatorKey name);
    void ResetTrigger(AnimatorKey name);
    void ResetAllTriggers();
    void SetBool(AnimatorKey name, bool value);
    void SetInteger(AnimatorKey name, int value);
    void SetFloat(AnimatorKey name, float value);
    bool GetBool(AnimatorKey name) const;
    int GetInteger(AnimatorKey name) const;
    float GetFloat(AnimatorKey name) const;

    SERIALIZED_OPTIONAL(Ref<AnimatorController>, Controller);
    SERIALIZED(float, Speed, 1);
    SERIALIZED(bool, Unscaled, false);
    SERIALIZED(bool, KeepsStateWhileDisabled, false);

private:
    using State = AnimatorController::State;
    using Transition = AnimatorController::Transition;

    struct Playhead {
        const State* state = nullptr;
        double playedS = 0;
        /// The state's behaviours have been told of the entry.
        bool isEntered = false;
        /// The object stands as the state has it, since it was entered or jumped to.
        bool isPosed = false;

        float Length() const;
        AnimatorStateInfo Info() const;
    };

    struct Parameter {
        int id = 0;
        float value = 0;
        bool isTrigger = false;
    };

    void OnEnable() override;
    void OnDisable() override;

    bool Prepare();
    void Advance();
    void AdvanceAndPose(Playhead& playhead, float seconds, float weight, bool poses);
    void NotifyBehaviours();
    void Retire(Playhead& playhead);
    const State* TakeTransition();
    const State* TakeFirstOf(const std::vector<Transition>& transitions, const State* except);
    void SetParameter(Parameter parameter);

    static const FrameStep STEP;
    /// Room for the parameters that a machine is commonly given, taken as it starts so that setting one
    /// does not allocate while it runs.
    static constexpr size_t PARAMETER_ROOM = 8;

    Pose _pose;
    /// Keeps the states alive that the playheads point to.
    Ref<AnimatorController> _running;
    Playhead _current;
    Playhead _leaving;
    float _fadedS = 0;
    std::vector<const State*> _exited;
    std::vector<const State*> _spareExited;
    std::vector<Parameter> _parameters;
    bool _mustForget = false;
};

}  // namespace Engine

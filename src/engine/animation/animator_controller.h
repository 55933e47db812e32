#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/render/material_property_block.h"

namespace Engine {

class Animator;

/// Names a state or a parameter, by its text or by its `Animator::StringToHash`.
using AnimatorKey = PropertyKey;

/// Code that runs when an animator enters or leaves a state. All animators of a controller share one
/// instance.
class StateBehaviour : public Asset {
public:
    virtual void OnStateEnter([[maybe_unused]] Animator& animator) {}
    virtual void OnStateExit([[maybe_unused]] Animator& animator) {}
};

/// Tests of parameters that must all hold, written "attack !damaged Speed>0.1 pick=2".
struct AnimatorConditions {
    enum class Test { IsSet, IsClear, Above, Below, Equals };

    struct Condition {
        int parameter = 0;
        Test test = Test::IsSet;
        float operand = 0;

        bool HoldsFor(float value) const;
    };

    std::vector<Condition> all;
};

bool ParseValue(std::string_view text, AnimatorConditions& conditions);

/// The states of an animator and the ways between them. The first state is the default. Parameters need no
/// declaring, and a trigger that is named like a state leads there from anywhere, unless a transition takes
/// it.
class AnimatorController final : public Asset {
public:
    struct Transition {
        SERIALIZED(std::string, To);
        SERIALIZED(AnimatorConditions, When);
        /// Not before this share of the clip has played.
        SERIALIZED(float, After, 0);
    };

    struct State {
        SERIALIZED(std::string, Name);
        SERIALIZED_OPTIONAL(Ref<AnimationClip>, Clip);
        SERIALIZED(float, Speed, 1);
        /// A float parameter that multiplies the speed.
        SERIALIZED(std::string, SpeedParameter);
        /// A float parameter, from 0 to 1, that holds the position in the clip in place of the clock.
        SERIALIZED(std::string, TimeParameter);
        /// Seconds over which a transition blends into this state.
        SERIALIZED(float, Fade, 0.1f);
        /// The state that follows once the clip has played.
        SERIALIZED(std::string, Next);
        SERIALIZED(std::vector<Transition>, Transitions);
        SERIALIZED_OPTIONAL(std::vector<Ref<StateBehaviour>>, Behaviours);
    };

    /// Null when there is none.
    const State* FindState(AnimatorKey name) const;

    /// Throws when a transition or a `Next` names no state.
    void OnFieldsLoaded() override;

    SERIALIZED(std::vector<State>, States);
    /// Taken from any other state, before that state's own.
    SERIALIZED(std::vector<Transition>, Transitions);
};

}  // namespace Engine

#pragma once

#include "framework/states/transition_context.h"

namespace Taviolo {

/// The loading screen through which battles are entered and left.
class BattleStateTransitionController final : public Object {
public:
    /// Enters the state once the screen is covered.
    void EnterState(Type state, const Ref<ITransitionContext>& context);
    void Show(Action shown);
};

}  // namespace Taviolo

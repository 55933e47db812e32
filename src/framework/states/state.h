#pragma once

#include "framework/states/transition_context.h"

namespace Tessark {

/// One state of a `Machine`.
class AState : public Object {
public:
    /// `context` may be null.
    virtual void Entering(const Ref<ITransitionContext>& context) = 0;
    virtual void Exiting() = 0;
};

}  // namespace Tessark

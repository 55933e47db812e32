#pragma once

#include "engine/core/date_time.h"
#include "framework/states/transition_context.h"

namespace Taviolo {

/// A context that tells how old its data is, so that its receiver can refuse what has been replaced since.
struct TimeSensitiveContext : ITransitionContext {
    explicit TimeSensitiveContext(DateTime timestamp) : Timestamp(timestamp) {}

    DateTime Timestamp;
};

}  // namespace Taviolo

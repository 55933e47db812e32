#pragma once

#include "engine/core/date_time.h"
#include "engine/core/time_span.h"
#include "framework/tessark.h"

namespace Taviolo::Sandbox {

/// The server's clock: the engine's, run apart from it by a set span, as a server keeps its own time whatever
/// the device's says. Every time the sandbox tells or judges by is read here. Any thread may ask.
namespace ServerClock {

DateTime UtcNow();
/// From now on the server's clock runs `apart` ahead of the engine's (behind it, when negative). 0 again once
/// the sandbox that set it has ended.
void SetApart(TimeSpan apart);
TimeSpan Apart();

}  // namespace ServerClock

}  // namespace Taviolo::Sandbox

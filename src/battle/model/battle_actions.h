#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The server has started a campaign, event or tower battle. Comes before the delta of its cost.
struct DBattleStartedAction {};

}  // namespace Taviolo

#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

struct DPvpScoreUpdateAction {
    Message<Serverproto::PvpScore> PvpScore{};
};

/// The daily reward of the arena was tapped, or its count-down has run out.
struct DDailyPvpRewardAction {
    enum class Type { Claim, Refresh };

    Type ActionType{};
};

}  // namespace Taviolo

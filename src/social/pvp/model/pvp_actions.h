#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

struct DPvpScoreUpdateAction {
    Message<Serverproto::PvpScore> PvpScore{};
};

}  // namespace Taviolo

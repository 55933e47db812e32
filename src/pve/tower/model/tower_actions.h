#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

struct DTowerStatusUpdatedAction {
    Message<Serverproto::TowerStatus> Status{};
};

}  // namespace Taviolo

#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A whole new player record has come from the server.
struct DPlayerChangeAction {
    Message<Serverproto::Player> Player{};
};

}  // namespace Taviolo

#pragma once

#include <vector>
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

struct DFriendsListFetchedAction {
    std::vector<Message<Serverproto::Friend>> Friends{};
};

}  // namespace Taviolo

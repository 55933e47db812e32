#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

struct DTowerStatusUpdatedAction {
    Message<Serverproto::TowerStatus> Status{};
};

/// A new run has begun on that map.
struct DTowerMapRefreshedAction {
    Message<Serverproto::TowerIdentifier> TowerId{};
};

/// A new run has begun on every map of that tower event.
struct DTowerEventMapRefreshedAction {
    Message<Serverproto::TowerIdentifier> TowerId{};
};

}  // namespace Taviolo

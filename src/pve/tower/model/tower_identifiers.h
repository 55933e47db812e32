#pragma once

#include "proto/serverproto.h"

namespace Taviolo::TowerIdentifiers {

/// The value equality of two map identifiers: both ids equal.
inline bool Equal(const Serverproto::TowerIdentifier& left, const Serverproto::TowerIdentifier& right) {
    return left.tower_id() == right.tower_id() && left.map_id() == right.map_id();
}

}  // namespace Taviolo::TowerIdentifiers

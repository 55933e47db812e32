#pragma once

#include <cstdint>
#include <string>

namespace Taviolo {

/// A finger is down on a stat row: what the stat is called and what it does.
struct DUnitStatListItemAction {
    std::string StatName;
    std::string StatDescription;
};

/// A finger is down on a unit's role.
struct DUnitRoleDetailAction {
    uint64_t UnitDefId = 0;
};

}  // namespace Taviolo

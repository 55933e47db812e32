#pragma once

#include <cstdint>

namespace Taviolo {

/// Follows every failed call, silenced or not.
struct DRpcFailAction {
    /// The number that the caller's failure callback received.
    int64_t ErrorCode = 0;
};

}  // namespace Taviolo

#pragma once

#include <cstdint>

#include "engine/core/callback.h"
#include "engine/core/message.h"
#include "framework/tessark.h"

namespace Tessark {

/// What the caller of an RPC wants to hear. Each may be left out; name the others in this order:
///
///     _playerService->ClaimGift(request, {.success = {this, &Gifts::OnClaimed},
///                                         .silence = {this, &Gifts::IsShutdown}});
template <class TResponse>
struct RpcCallbacks {
    Callback<void(const Message<TResponse>& response)> success;
    /// The server's response code if it answered, otherwise the transport's. A code of 0 is still a failure.
    Callback<void(int64_t errorCode)> failure;
    /// Runs after either of the two.
    Action done;
    /// Asked once the outcome is known. True keeps the other three from running.
    Predicate silence;
};

}  // namespace Tessark

#pragma once

#include <string>

namespace Tessark {

/// Drops the cached replies of one RPC.
struct DExpireRpcCacheAction {
    std::string RpcName;
};

/// All pushed messages of one envelope have been handled.
struct DFinishedProcessingDynamicMessages {};

/// Asks for the connection-failure dialog.
struct DServiceNetworkFailureAction {
    /// "connectivity", "connectivity_assets", "rpc_timeout" or none.
    std::string Reason;
};

/// The player asked to try again.
struct DServiceNetworkRetryAction {};

}  // namespace Tessark

#pragma once

#include <string_view>

namespace Taviolo::ProtoMethodUtil {

/// Whether the RPC travels over HTTP instead of the socket. Agrees with the schema's `http` option.
inline bool IsHttp(std::string_view rpcName) {
    return rpcName == "meta" || rpcName == "auth_token" || rpcName == "cancel_matchmaking";
}

}  // namespace Taviolo::ProtoMethodUtil

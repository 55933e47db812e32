/*
 * Puts an RPC's name behind the configured service address and leaves the login call to the core
 * client.
 */
#include "net/http_game_service_transport.h"

#include "app/services/bootstrap_config.h"
#include "net/services/core.h"

namespace Taviolo {

std::string HttpGameServiceTransport::GetRpcUrl(const std::string& rpcName) {
    const std::string& base = _bootstrapConfig->ServiceUrl;
    // "host" and "host/" both give "host/meta" for the RPC "meta".
    return base.ends_with('/') ? base + rpcName : base + '/' + rpcName;
}

void HttpGameServiceTransport::Auth(const Message<Serverproto::AuthRequest>& request,
                                    RpcCallbacks<Serverproto::AuthResponse> callbacks) {
    _coreService->Auth(request, std::move(callbacks));
}

}  // namespace Taviolo

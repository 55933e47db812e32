#pragma once

#include "framework/rpc/http_game_service_transport.h"

namespace Serverproto {
class Core;
}

namespace Taviolo {

class BootstrapConfig;

/// The game's HTTP calls: each goes to the service address and its RPC's name.
class HttpGameServiceTransport final : public AHttpGameServiceTransport {
public:
    std::string GetRpcUrl(const std::string& rpcName) override;

private:
    void Auth(const Message<Serverproto::AuthRequest>& request,
              RpcCallbacks<Serverproto::AuthResponse> callbacks) override;

    Inject<BootstrapConfig> _bootstrapConfig{this};
    Inject<Serverproto::Core> _coreService{this};
};

}  // namespace Taviolo

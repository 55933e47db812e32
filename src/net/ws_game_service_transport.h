#pragma once

#include "framework/rpc/websocket_game_service_transport.h"

namespace Taviolo {

class BootstrapConfig;
class GamedataManager;
class IAnalyticsIds;

/// The game's socket: the service address, with the login in its query.
class WsGameServiceTransport final : public AWebsocketGameServiceTransport {
public:
    std::string BuildWebSocketConnectionString(Serverproto::AuthType authType,
                                               const std::string& authToken) override;

private:
    Inject<BootstrapConfig> _bootstrapConfig{this};
    Inject<GamedataManager> _gamedataManager{this};
    Inject<IAnalyticsIds> _kelvoSdk{this};
};

}  // namespace Taviolo

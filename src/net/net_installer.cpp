#include "net/net_installer.h"

#include "engine/di/container.h"
#include "net/game_service_manager.h"
#include "net/http_game_service_transport.h"
#include "net/rpc_fail_handler.h"
#include "net/services/core.h"
#include "net/ws_game_service_transport.h"

namespace Taviolo {
namespace {

/// The service manager starts and stops the clients that are bound like this.
template <class... Services>
void BindServices(Container& container) {
    (container.Bind<Services>().template AlsoAs<AServiceClient>(), ...);
}

}  // namespace

void InstallNet(Container& container) {
    container.Bind<IGameServiceTransport, HttpGameServiceTransport>().WithId("http");
    container.Bind<IGameServiceTransport, WsGameServiceTransport>();
    container.Bind<GameServiceManager>().AlsoAs<IServiceManager>();
    container.Bind<RpcFailHandler>();
    BindServices<Serverproto::Core>(container);
}

}  // namespace Taviolo

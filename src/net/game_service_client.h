#pragma once

#include "framework/rpc/service_client.h"

namespace Taviolo {

class BootstrapConfig;
class GamedataDomainController;
class GamedataManager;
class RpcFailHandler;

/// The base of every service stub. It picks each RPC's transport and time-out, supplies the versions for the
/// envelope, and follows every failure with a `DRpcFailAction`.
class AGameServiceClient : public AServiceClient {
public:
    void Initialize() override;
    void Shutdown() override;

protected:
    IGameServiceTransport& GetTransportForRpc(std::string_view rpcName) override;
    std::string GetClientVersion() override;
    std::string GetGamedataVersion() override;
    uint32_t GetRpcTimeoutOverride(std::string_view rpcName) override;
    void HandleFailure(const Callback<void(int64_t)>& callback, int64_t errorCode,
                       const Serverproto::ResponseEnvelope* responseEnvelope) override;

    // What the reply hooks of several services do. An absent delta is passed over.

    void HandleInventoryDelta(const Serverproto::InventoryDelta& delta);
    /// Applies and announces what the server granted for milestone tables that ran out.
    void HandleResolvedMilestoneRewards(const Serverproto::InventoryDelta& delta,
                                        const Serverproto::ExpiredMilestoneRewards& rewardsByTable);
    /// For after a purchase or a claim, which changes where items can be had.
    void ClearItemFindCache();
    /// Tells the app of one event status that a reply carries.
    void UpdateEventStatus(const Serverproto::EventStatus& status);

private:
    Inject<BootstrapConfig> _bootstrapConfig{this};
    Inject<GamedataManager> _gamedataManager{this};
    Inject<RpcFailHandler> _rpcFailHandler{this};
    Inject<GamedataDomainController> _gameDataDC{this};
    Inject<IGameServiceTransport> _httpTransport{this, "http"};
};

}  // namespace Taviolo

// What the stubs and the service classes are written in.
namespace Serverproto {
using Engine::Inject;
using Engine::Message;
using Tessark::RpcCallbacks;
}  // namespace Serverproto

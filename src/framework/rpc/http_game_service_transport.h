#pragma once

#include "engine/core/object.h"
#include "engine/di/inject.h"
#include "framework/logging/log.h"
#include "framework/rpc/game_service_transport.h"
#include "framework/rpc/rpc_callbacks.h"

namespace Tessark {

class HttpService;

/// Carries each envelope as the body of a POST. A call that cannot connect waits behind the network-failure
/// dialog, and none has a time-out of its own.
class AHttpGameServiceTransport : public Object,
                                  public IGameServiceTransport,
                                  public Loggable<LogCategory::Service> {
public:
    const std::string& AuthToken() const override { return _authToken; }
    Serverproto::AuthType AuthType() const override { return _authType; }

    /// Logs in by the "auth" RPC.
    void Initialize(Serverproto::AuthType authType, const std::string& authId, const std::string& timezone,
                    Callback<void(bool success)> completed) override;
    void Reconnect() override {}
    void Shutdown() override {}
    void TickUpdate() override {}
    void Call(const Message<Serverproto::RequestEnvelope>& requestEnvelope, Success success, Failure failure,
              uint32_t timeoutOverrideS) override;
    void CheckNetworkConnection() override {}

protected:
    virtual std::string GetRpcUrl(const std::string& rpcName) = 0;
    /// Makes the call on the core service, which is the game's.
    virtual void Auth(const Message<Serverproto::AuthRequest>& request,
                      RpcCallbacks<Serverproto::AuthResponse> callbacks) = 0;

private:
    void HandleBody(const std::string& body, const Success& success, const Failure& failure);

    Inject<HttpService> _httpService{this};
    std::string _authToken;
    Serverproto::AuthType _authType = Serverproto::INVALID;
};

}  // namespace Tessark

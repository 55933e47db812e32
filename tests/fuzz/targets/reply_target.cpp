#include <string>
#include <utility>

#include "engine/di/container.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/rpc/game_service_transport.h"
#include "framework/rpc/service_client.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/quiet_log.h"
#include "net/game_service_manager.h"

namespace Taviolo::Fuzz {

using Serverproto::ResponseEnvelope;

namespace {

/// Answers the call that is waiting with the envelope under test, on the tick after the call, as the socket
/// transport does.
class ReplyingTransport final : public Object, public IGameServiceTransport {
public:
    Message<ResponseEnvelope> Reply;

    const std::string& AuthToken() const override { return _authToken; }
    Serverproto::AuthType AuthType() const override { return Serverproto::INVALID; }
    void Initialize(Serverproto::AuthType, const std::string&, const std::string&,
                    Callback<void(bool)> completed) override {
        completed(true);
    }
    void Reconnect() override {}
    void Shutdown() override {}
    void TickUpdate() override { _replied.CallOnce(Reply); }
    void Call(const Message<Serverproto::RequestEnvelope>&, Success success, Failure, uint32_t) override {
        _replied = std::move(success);
    }
    void CheckNetworkConnection() override {}

private:
    std::string _authToken = "token";
    Success _replied;
};

/// The client of the combined home request, whose reply holds the most.
class HomeClient final : public AServiceClient {
public:
    void Home() {
        Call("home", NewMessage<Serverproto::HomeRequest>(), &HomeClient::OnHome,
             RpcCallbacks<Serverproto::HomeResponse>{}, false);
    }

private:
    void OnHome(const Message<Serverproto::HomeResponse>& response, bool isCached) {
        if (!response || isCached) {
            __builtin_trap();  // a reply that did not parse was handed on, or one that never came
        }
    }
};

}  // namespace

// A binary frame from the game server. Out of band, only what it pushes counts; otherwise it is the reply to
// the one call that waits, which is read as a service client reads a reply, and what it pushes is turned into
// actions as the game does.
void ReplyEnvelope(std::string_view input) {
    const QuietLog quiet(LogCategory::Service);
    const Message<ResponseEnvelope> envelope = ParseMessage<ResponseEnvelope>(input);
    if (!envelope) {
        return;
    }
    const auto scope = New<Container>();
    scope->Bind<DispatchSystem>();
    scope->Bind<GameServiceManager>().AlsoAs<IServiceManager>();
    scope->Bind<ReplyingTransport>().AlsoAs<IGameServiceTransport>();
    scope->Bind<HomeClient>().AlsoAs<AServiceClient>();
    const Ref<GameServiceManager> manager = scope->Resolve<GameServiceManager>();
    manager->Initialize();
    if (envelope->out_of_band()) {
        manager->ProcessDynamicMessages(*envelope);
    } else {
        const Ref<ReplyingTransport> transport = scope->Resolve<ReplyingTransport>();
        transport->Reply = envelope;
        scope->Resolve<HomeClient>()->Home();
        manager->TickUpdate();
        transport->TickUpdate();
    }
    manager->Shutdown();
    scope->Dispose();
    CollectGarbage();
}

}  // namespace Taviolo::Fuzz

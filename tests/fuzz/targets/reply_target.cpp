#include <string>
#include <utility>
#include <vector>

#include "engine/di/container.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/rpc/game_service_transport.h"
#include "framework/rpc/service_client.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/quiet_log.h"
#include "fuzz/targets/replying_transport.h"
#include "net/game_service_manager.h"

namespace Taviolo::Fuzz {

using Serverproto::ResponseEnvelope;

namespace {

/// The client of the combined home request, whose reply holds the most. It checks that a call ends once, and
/// as its envelope says.
class HomeClient final : public AServiceClient {
public:
    void Home(const ResponseEnvelope& envelope, bool asFailure) {
        _expected = &envelope;
        _asFailure = asFailure;
        _succeeded = 0;
        _failedWith.clear();
        _done = 0;
        Call("home", NewMessage<Serverproto::HomeRequest>(), &HomeClient::OnHome,
             RpcCallbacks<Serverproto::HomeResponse>{.success = {this, &HomeClient::OnSuccess},
                                                     .failure = {this, &HomeClient::OnFailure},
                                                     .done = {this, &HomeClient::OnDone}},
             false);
    }

    void Check() const {
        const int32_t code = _expected->response_code();
        const bool endsPlay = code == Serverproto::InvalidAuthToken && !_asFailure;
        const int outcomes = _succeeded + static_cast<int>(_failedWith.size());
        if (_done != 1 || outcomes != (endsPlay ? 0 : 1)) {
            __builtin_trap();  // a call that ended twice, or never
        }
        if (_failedWith.empty()) {
            return;
        }
        // A failure never bears the code of a success, and bears the server's code whenever it sent one.
        const int64_t failedWith = _failedWith.front();
        if (failedWith == Serverproto::OK || (code != Serverproto::OK && failedWith != code)) {
            __builtin_trap();
        }
        if (_asFailure && code == Serverproto::OK && failedWith != CONNECTION_ERROR) {
            __builtin_trap();
        }
    }

private:
    void OnHome(const Message<Serverproto::HomeResponse>& response, bool isCached) {
        if (!response || isCached) {
            __builtin_trap();  // a reply that did not parse was handed on, or one that never came
        }
    }
    void OnSuccess(const Message<Serverproto::HomeResponse>& response) {
        if (!response || _asFailure || _expected->response_code() != Serverproto::OK) {
            __builtin_trap();
        }
        ++_succeeded;
    }
    void OnFailure(int64_t code) { _failedWith.push_back(code); }
    void OnDone() { ++_done; }

    const ResponseEnvelope* _expected = nullptr;
    bool _asFailure = false;
    int _succeeded = 0;
    std::vector<int64_t> _failedWith;
    int _done = 0;
};

}  // namespace

// A binary frame from the game server, or the body of a failed HTTP call. Out of band, only what it pushes
// counts; otherwise it is the reply to the one call that waits, which is read as a service client reads a
// reply and must end that call once, as its code says; what a successful reply pushes is turned into actions
// as the game does.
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
        const Ref<HomeClient> client = scope->Resolve<HomeClient>();
        transport->Reply = envelope;
        for (const bool asFailure : {false, true}) {
            transport->AsFailure = asFailure;
            client->ClearCaches();
            client->Home(*envelope, asFailure);
            manager->TickUpdate();
            transport->TickUpdate();
            manager->TickUpdate();
            client->Check();
        }
    }
    manager->Shutdown();
    scope->Dispose();
    CollectGarbage();
}

}  // namespace Taviolo::Fuzz

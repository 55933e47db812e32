/*
 * Runs a queued RPC at once and keeps the two callbacks of the call it makes, so that the test
 * decides when and how the answer comes. One pair of callbacks is held at a time, that of the
 * latest call, so a test answers a call before it lets the next one start. The other members of
 * both interfaces do nothing or return empty values.
 */
#pragma once

#include <limits>
#include <string>
#include <utility>

#include "framework/rpc/game_service_transport.h"
#include "framework/rpc/service_manager.h"

namespace Taviolo {

/// Takes the place of the RPC queue and the socket, and holds each call until the test answers it.
class HeldCalls final : public Object, public IServiceManager, public IGameServiceTransport {
public:
    void Reply(const google::protobuf::Message& response, bool mayBeCached = false) {
        const auto envelope = NewMessage<Serverproto::ResponseEnvelope>();
        envelope->set_payload(response.SerializeAsString());
        if (mayBeCached) {
            envelope->mutable_cache_settings()->set_expire_timestamp(std::numeric_limits<uint64_t>::max());
            envelope->mutable_cache_settings()->set_num_to_keep(1);
        }
        // The callback is moved out before it runs, so a new call made from inside it can store
        // its own callbacks. A call has to be waiting.
        std::exchange(_success, {})(envelope);
    }

    /// Without a code, as when the connection fails and no answer comes.
    void Fail(int64_t code = 1000) { std::exchange(_failure, {})(code, nullptr); }

    int CallCount = 0;

private:
    void Call(const Message<Serverproto::RequestEnvelope>&, Success success, Failure failure,
              uint32_t) override {
        ++CallCount;
        _success = std::move(success);
        _failure = std::move(failure);
    }
    void QueueRpc(SerialRpc rpc, bool) override {
        rpc({Unowned, [](bool) {}}, false);
    }
    void ProcessDynamicMessages(const Serverproto::ResponseEnvelope&) override {}
    const std::string& AuthToken() const override { return _token; }
    Serverproto::AuthType AuthType() const override { return {}; }
    void Initialize(Serverproto::AuthType, const std::string&, const std::string&,
                    Callback<void(bool)>) override {}
    void Reconnect() override {}
    void Shutdown() override {}
    void TickUpdate() override {}
    void CheckNetworkConnection() override {}

    std::string _token;
    Success _success;
    Failure _failure;
};

}  // namespace Taviolo

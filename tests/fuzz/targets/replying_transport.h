#pragma once

#include <string>
#include <utility>

#include "framework/rpc/game_service_transport.h"

namespace Taviolo::Fuzz {

/// The local code of a call over HTTP that failed with a body, such as a server's error page.
constexpr int64_t CONNECTION_ERROR = 1000;

/// Answers the call that is waiting with the envelope under test, on the tick after the call: as the reply
/// that the socket matched, or as the body of a failed HTTP call.
class ReplyingTransport final : public Object, public IGameServiceTransport {
public:
    Message<Serverproto::ResponseEnvelope> Reply;
    bool AsFailure = false;

    const std::string& AuthToken() const override { return _authToken; }
    Serverproto::AuthType AuthType() const override { return Serverproto::INVALID; }
    void Initialize(Serverproto::AuthType, const std::string&, const std::string&,
                    Callback<void(bool)> completed) override {
        completed(true);
    }
    void Reconnect() override {}
    void Shutdown() override {}
    /// Answers the call that waits, if one does.
    void TickUpdate() override {
        if (!_replied || !Reply) {
            return;
        }
        const Success replied = std::exchange(_replied, nullptr);
        const Failure failed = std::exchange(_failed, nullptr);
        if (AsFailure) {
            failed(CONNECTION_ERROR, Reply);
        } else {
            replied(Reply);
        }
    }

    bool IsCallWaiting() const { return static_cast<bool>(_replied); }
    void Call(const Message<Serverproto::RequestEnvelope>&, Success success, Failure failure,
              uint32_t) override {
        _replied = std::move(success);
        _failed = std::move(failure);
    }
    void CheckNetworkConnection() override {}

private:
    std::string _authToken = "token";
    Success _replied;
    Failure _failed;
};

}  // namespace Taviolo::Fuzz

#pragma once

#include <map>
#include <string>
#include <utility>

#include "framework/rpc/game_service_transport.h"

namespace Taviolo::Fuzz {

/// The local code of a call over HTTP that failed with a body, such as a server's error page.
constexpr int64_t CONNECTION_ERROR = 1000;

/// Answers the call that is waiting with the envelope under test, on the tick after the call: as the reply
/// that the socket matched, or as the body of a failed HTTP call. While there is none, a call that has a
/// standing reply gets that, and any other `Otherwise`, as a server answers the calls that the game makes on
/// its own.
class ReplyingTransport final : public Object, public IGameServiceTransport {
public:
    Message<Serverproto::ResponseEnvelope> Reply;
    bool AsFailure = false;
    /// By the name of the call.
    std::map<std::string, Message<Serverproto::ResponseEnvelope>, std::less<>> Standing;
    /// Null leaves such a call waiting.
    Message<Serverproto::ResponseEnvelope> Otherwise;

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
        if (!_replied) {
            return;
        }
        const auto standing = Standing.find(_waitingCall);
        Message<Serverproto::ResponseEnvelope> reply = Otherwise;
        if (Reply) {
            reply = Reply;
        } else if (standing != Standing.end()) {
            reply = standing->second;
        }
        if (!reply) {
            return;
        }
        const bool asFailure = Reply && AsFailure;
        const Success replied = std::exchange(_replied, nullptr);
        const Failure failed = std::exchange(_failed, nullptr);
        if (asFailure) {
            failed(CONNECTION_ERROR, reply);
        } else {
            replied(reply);
        }
    }

    bool IsCallWaiting() const { return static_cast<bool>(_replied); }
    void Call(const Message<Serverproto::RequestEnvelope>& request, Success success, Failure failure,
              uint32_t) override {
        _waitingCall = request->rpc_name();
        _replied = std::move(success);
        _failed = std::move(failure);
    }
    void CheckNetworkConnection() override {}

private:
    std::string _authToken = "token";
    std::string _waitingCall;
    Success _replied;
    Failure _failed;
};

}  // namespace Taviolo::Fuzz

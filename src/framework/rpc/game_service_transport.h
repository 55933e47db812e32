#pragma once

#include <cstdint>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/message.h"
#include "engine/core/time_span.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Tessark {

/// Carries envelopes to the game server and back.
class IGameServiceTransport {
public:
    using Success = Callback<void(const Message<Serverproto::ResponseEnvelope>& response)>;
    /// `response` is null unless the server sent one along with its failure.
    using Failure = Callback<void(int64_t errorCode, const Message<Serverproto::ResponseEnvelope>& response)>;

    /// How long a call waits for its answer unless it has a time-out of its own.
    static constexpr TimeSpan RPC_TIMEOUT = TimeSpan::FromSeconds(7);

    virtual ~IGameServiceTransport() = default;

    /// The time-out of a call that asks for `timeoutOverrideS`.
    static TimeSpan CallTimeout(uint32_t timeoutOverrideS) {
        return timeoutOverrideS != 0 ? TimeSpan::FromSeconds(timeoutOverrideS) : RPC_TIMEOUT;
    }

    virtual const std::string& AuthToken() const = 0;
    virtual Serverproto::AuthType AuthType() const = 0;

    /// Connects or authenticates.
    virtual void Initialize(Serverproto::AuthType authType, const std::string& authToken,
                            const std::string& timezone, Callback<void(bool success)> completed) = 0;
    /// Opens the connection again with the stored credentials.
    virtual void Reconnect() = 0;
    /// Closes, and fails all that is pending.
    virtual void Shutdown() = 0;
    virtual void TickUpdate() = 0;

    /// Exactly one of the callbacks runs, later and on the main thread: `success` for every reply, whatever
    /// its response code. A time-out of 0 means the transport's own.
    virtual void Call(const Message<Serverproto::RequestEnvelope>& requestEnvelope, Success success,
                      Failure failure, uint32_t timeoutOverrideS) = 0;

    /// Lets the transport react to a lost network.
    virtual void CheckNetworkConnection() = 0;
};

}  // namespace Tessark

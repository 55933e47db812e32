#pragma once

#include "engine/core/date_time.h"
#include "engine/core/message.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Tessark {

using AnyMessage = Message<google::protobuf::Message>;

/// A reply that may answer later equal requests. It holds the messages themselves, not copies.
class DCachedResponse {
public:
    DCachedResponse(uint64_t expireTimestamp, AnyMessage request, AnyMessage response);

    DateTime ExpiresAt() const { return _expiresAt; }
    const AnyMessage& Request() const { return _request; }
    const AnyMessage& Response() const { return _response; }

    /// By the server's clock.
    bool IsExpired() const;

private:
    DateTime _expiresAt;
    AnyMessage _request;
    AnyMessage _response;
};

}  // namespace Tessark

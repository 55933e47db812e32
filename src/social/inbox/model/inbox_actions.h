#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

enum class InboxMessageType { Newsletter, Inbox };

struct DUnreadMessagesResponse {
    InboxMessageType Type{};
    uint32_t Count = 0;
};

/// After a failure the messages are those of the last success.
struct DInboxFetchResponse {
    bool Success = false;
    std::vector<Message<Serverproto::InboxMessage>> Messages{};
};

/// How a request about one message has ended.
struct DInboxMessageResponse {
    enum class ActionType { MarkAsRead, MarkAsClaimed, MarkAsDeleted };

    std::string MessageId{};
    ActionType Type{};
    bool Success = false;
    /// Of a failure.
    int64_t Code = 0;
};

struct DInboxViewAction {
    enum class Type { OpenMessage, GoToNews };

    Type ActionType{};
    /// The message to open.
    std::string Id{};
};

/// A button of a message's popup.
struct DInboxMessagePopupViewAction {
    enum class Type { ClaimAttachments, DeleteMessage, FollowDeepLink };

    Type ActionType{};
};

}  // namespace Taviolo

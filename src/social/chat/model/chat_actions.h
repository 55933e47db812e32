#pragma once

#include <string>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The server has pushed a chat message.
struct DChatDynamicMessageAction {
    Message<Serverproto::ChatMessage> ChatMessage{};
};

/// Removes one message, or all those of one sender.
struct DChatDeleteMessageAction {
    std::string MessageId{};
    std::string PlayerId{};
};

}  // namespace Taviolo

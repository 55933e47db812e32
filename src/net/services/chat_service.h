#pragma once

#include "net/stubs/chat_service_stub.h"

namespace Serverproto {

/// Sends and reports messages, and blocks users. Replies go to the caller only.
class ChatService final : public AChatService {};

}  // namespace Serverproto

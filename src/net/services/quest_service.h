#pragma once

#include "net/stubs/quest_service_stub.h"

namespace Serverproto {

/// Claims the rewards of quest goals. Replies go to the caller only.
class QuestService final : public AQuestService {};

}  // namespace Serverproto

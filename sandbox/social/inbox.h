#pragma once

// What the inbox takes from the rest of the sandbox.

#include <cstdint>
#include <string>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// Puts a new unread message from the team in the player's inbox, sent now and kept for `daysToKeep` days,
/// its subject and body the texts "INBOX_SUBJECT_" and "INBOX_BODY_" followed by `topic`.
InboxMessage& SendToInbox(World& world, const std::string& id, const std::string& topic, uint64_t daysToKeep);

}  // namespace Taviolo::Sandbox

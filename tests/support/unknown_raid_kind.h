#pragma once

#include <cstdint>

#include "sandbox/server.h"

namespace Taviolo {

/// An answer change that gives the raid `raidId` the kind `kind` wherever home's raid statuses or the
/// scheduled raids define it, as a newer server may schedule a raid of a kind this client does not know.
Sandbox::Server::AnswerChange GiveRaidTheKind(uint64_t raidId, int kind);

}  // namespace Taviolo

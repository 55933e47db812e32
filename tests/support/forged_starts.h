#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sandbox/server.h"

namespace Taviolo {

/// A battle's start, or an invitation's acceptance, that no correct client could have sent: of a mode, run or
/// window that is closed, of an invitation never sent, run out or used. `Forge` readies the sandbox (a
/// player who may play the mode, the clock where it must be) and makes the request.
///
///     {.Mode = "limited-time arena", .Call = "limited_time_arena_battle_start",
///      .How = "after the run has ended", .Forge = [](Sandbox::Server& server) { ... }}
struct ForgedStart {
    std::string Mode;
    std::string Call;
    std::string How;
    std::function<std::unique_ptr<google::protobuf::Message>(Sandbox::Server& server)> Forge;
};

/// Forges the start and asks it of the sandbox, in a hostile client's place. A finding is a start that is
/// answered rather than refused, or one whose refusal left the player's record changed:
/// "limited-time arena: limited_time_arena_battle_start after the run has ended is answered".
std::optional<std::string> AskForged(Sandbox::Server& server, const ForgedStart& start);

/// Asks the same request twice, as a client does whose first answer was lost: the second must be answered
/// as the first was, with the same battle, and take nothing more. Findings name what differed.
std::vector<std::string> AskTwice(Sandbox::Server& server, const std::string& call,
                                  const google::protobuf::Message& request);

}  // namespace Taviolo

#pragma once

#include <cstdint>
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
    /// When set, a part of the reason that the refusal must give: for a row that forges one fault into a
    /// start that the sandbox would otherwise answer, so that a refusal for something else is no pass.
    std::string Because = {};
};

/// The start that `fair` makes, sent with `strayLeader` as its leader: a unit of the player's that its squad
/// leaves out, as from a client whose leader has left the squad. None for a call whose request names no
/// leader. For a table of fair starts of every mode.
std::optional<ForgedStart> WithALeaderOutsideTheSquad(
    const std::string& mode, const std::string& call, uint64_t strayLeader,
    std::function<std::unique_ptr<google::protobuf::Message>()> fair);

/// Forges the start and asks it of the sandbox, in a hostile client's place. A finding is a start that is
/// answered rather than refused, one refused for a reason other than its `Because`, or one whose refusal
/// left the player's record changed:
/// "limited-time arena: limited_time_arena_battle_start after the run has ended is answered".
std::optional<std::string> AskForged(Sandbox::Server& server, const ForgedStart& start);

/// Asks the request once, as a correct client makes it: the refusal's reason, or none when it is answered.
/// For the fair twin of a forged start, which must be answered.
std::optional<std::string> RefusalOf(Sandbox::Server& server, const std::string& call,
                                     const google::protobuf::Message& request);

/// Every call of the sandbox that starts a battle: one whose answer carries the battle's set-up
/// (`bootstrap_bytes`), sorted. For a table of starts, to find a mode that it leaves out.
std::vector<std::string> BattleStartCalls();

/// Asks the same request twice, as a client does whose first answer was lost: the second must be answered
/// as the first was, with the same battle, and take nothing more. Findings name what differed.
std::vector<std::string> AskTwice(Sandbox::Server& server, const std::string& call,
                                  const google::protobuf::Message& request);

}  // namespace Taviolo

#pragma once

#include <string>
#include <vector>

#include "sandbox/server.h"

namespace Taviolo {

/// Asks the sandbox again, in a hostile client's place, for the end of the battle that has just been
/// reported by `endCall`: once more by that call, word for word, and, for a battle that a battle server ran,
/// by the result call of every other mode with the battle's id. A finding is an answer to the same call that
/// grants anything or changes the player's record, or is refused as a client fault (the player's other
/// device, which ended the battle first, asks the same), or an answer of another mode's call that is not
/// refused: "limited_time_arena_battle_result answered for a battle of multiplayer_battle_result".
std::vector<std::string> AskForTheEndAgain(Sandbox::Server& server, const std::string& endCall);

}  // namespace Taviolo

#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/running_game.h"

namespace Taviolo::Fuzz {

// The reply to any call of the protocol, with what it pushes, handed to the real clients and dispatched to
// the real domain controllers and features of a running game. The first two bytes choose the call and
// whether the reply comes as the body of a failed HTTP call; the rest is the envelope. The fuzzer keeps one
// game running for all its inputs, as a player's game receives reply after reply; the tests start one for
// each input.
void RpcReplies(std::string_view input) {
    if (input.size() < 2) {
        return;
    }
    const auto choice = static_cast<uint8_t>(input[0]) | static_cast<uint8_t>(input[1]) << 8;
    const Serverproto::RpcCall& call = Serverproto::RPC_CALLS[(choice >> 1) % Serverproto::RPC_CALLS.size()];
    const Message<Serverproto::ResponseEnvelope> envelope =
        ParseMessage<Serverproto::ResponseEnvelope>(input.substr(2));
    if (!envelope) {
        return;
    }
    const LogHook quiet([](LogSeverity, std::string_view) {});
#ifdef TAVIOLO_FUZZING
    RunningGame::ForAllInputs().Answer(call, envelope, choice & 1);
#else
    RunningGame game;
    game.Answer(call, envelope, choice & 1);
#endif
}

}  // namespace Taviolo::Fuzz

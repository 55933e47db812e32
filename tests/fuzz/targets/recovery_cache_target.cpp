#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/loader_thread.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/running_game.h"
#include "social/pvp/services/multiplayer_recovery.h"

namespace Taviolo::Fuzz {

namespace {

using MpType = MultiplayerRecovery::MpType;

/// Frames for the battle's state to be entered and its engine to try to connect.
constexpr int RESUMING_FRAMES = 30;
/// Where the resumed battle connects: nothing listens there, so the attempt fails at once.
constexpr const char* CLOSED_ADDRESS = "127.0.0.1:1";

constexpr MpType MODES[] = {MpType::Pvp, MpType::Koth, MpType::ClubWar, MpType::SocialPvp,
                            MpType::LimitedTimeArena};

/// The start reply of the mode, sent to `CLOSED_ADDRESS`. The battle connects to the server that the reply
/// names, and a fuzzer must reach no host that its input makes up. Bytes that are no such reply stay as they
/// are: the recovery refuses them before it connects anywhere.
template <class TResponse>
std::string ToClosedAddress(std::string_view payload) {
    const Message<TResponse> response = ParseMessage<TResponse>(payload);
    if (!response) {
        return std::string(payload);
    }
    response->set_battle_server(CLOSED_ADDRESS);
    return response->SerializeAsString();
}

std::string ToClosedAddress(MpType mode, std::string_view payload) {
    switch (mode) {
        case MpType::Pvp:
            return ToClosedAddress<Serverproto::PvpFindMatchResponse>(payload);
        case MpType::Koth:
            return ToClosedAddress<Serverproto::KothBattleStartResponse>(payload);
        case MpType::ClubWar:
            return ToClosedAddress<Serverproto::ClubWarBattleStartResponse>(payload);
        case MpType::SocialPvp:
            return ToClosedAddress<Serverproto::SocialPvpMatchResponse>(payload);
        default:
            return ToClosedAddress<Serverproto::LimitedTimeArenaBattleStartResponse>(payload);
    }
}

void Resume(RunningGame& game, MpType mode, std::string_view payload,
            const std::optional<std::string>& extra) {
    const Ref<MultiplayerRecovery> recovery = game.Game().Resolve<MultiplayerRecovery>();
    recovery->CacheRecoveryData(mode, ToClosedAddress(mode, payload), extra);
    // The files are written on the loader thread, and the battle is noted in the frame that hears of it.
    if (!Engine::LoaderThread::Finish()) {
        __builtin_trap();
    }
    game.Step(1);
    if (!recovery->TryRecovery()) {
        // Refused before any battle began: nothing is left to play out, but the clearing of the files.
        recovery->ClearRecoveryData();
        game.Step(1);
        return;
    }
    game.Step(RESUMING_FRAMES);
    // The battle gives up once it has failed to connect, and does not come back.
    recovery->ClearRecoveryData();
    game.Step(RESUMING_FRAMES);
}

}  // namespace

// The recovery cache of an interrupted multiplayer battle, as a running game with a player signed in stores
// it and resumes the battle from it. The first byte names the mode. For a limited-time arena the next two
// give the length of the arena's record, which comes before the start reply; the other modes keep none.
void RecoveryCache(std::string_view input) {
    if (input.empty()) {
        return;
    }
    const MpType mode = MODES[static_cast<uint8_t>(input.front()) % std::size(MODES)];
    std::string_view payload = input.substr(1);
    std::optional<std::string> extra;
    if (mode == MpType::LimitedTimeArena) {
        if (payload.size() < 2) {
            return;
        }
        const size_t length = static_cast<uint8_t>(payload[0]) | static_cast<uint8_t>(payload[1]) << 8;
        payload.remove_prefix(2);
        const size_t extraLength = std::min(length, payload.size());
        extra = std::string(payload.substr(0, extraLength));
        payload.remove_prefix(extraLength);
    }
    const LogHook quiet([](LogSeverity, std::string_view) {});
#ifdef TAVIOLO_FUZZING
    Resume(RunningGame::ForAllInputs(), mode, payload, extra);
#else
    RunningGame game;
    Resume(game, mode, payload, extra);
#endif
}

}  // namespace Taviolo::Fuzz

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/loader_thread.h"
#include "framework/prefs/account_prefs.h"
#include "framework/states/game_state_machine.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/running_game.h"
#include "player/model/player_prefs_keys.h"
#include "social/pvp/services/multiplayer_recovery.h"

namespace Taviolo::Fuzz {

namespace {

using MpType = MultiplayerRecovery::MpType;

/// The most frames for the quiet screen to be entered, or for a resumed battle's state to be entered, for its
/// engine to fail to connect and for the game to be back: some five, as a rule.
constexpr int MAX_CHANGING_FRAMES = 60;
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

/// A screen with nothing on it, on which the game waits for each input. A resumed battle that gives up goes
/// back to the screen it was entered from, as it does to the arena's from a lost match: back at home, each
/// such input cost the thirty milliseconds of home's own start, which has nothing to do with the input.
class QuietGameState final : public AGameState {
public:
    void Entering(const Ref<ITransitionContext>&) override {}
    bool ShowGlobalBackdrop() const override { return false; }
};

REGISTER_TYPE(QuietGameState);

bool IsQuiet(const GameStateMachine& machine) {
    return Cast<QuietGameState>(machine.Current()) && !machine.IsTransitioning();
}

/// Steps until the game waits on the quiet screen, for so many frames at most.
void StepUntilQuiet(RunningGame& game) {
    const Ref<GameStateMachine> machine = game.Game().Resolve<GameStateMachine>();
    for (int frame = 0; frame < MAX_CHANGING_FRAMES && !IsQuiet(*machine); ++frame) {
        game.Step(1);
    }
}

/// A game that waits on the quiet screen.
RunningGame& Quiet(RunningGame& game) {
    game.Game().Resolve<GameStateMachine>()->EnterState<QuietGameState>();
    StepUntilQuiet(game);
    if (!IsQuiet(*game.Game().Resolve<GameStateMachine>())) {
        throw std::runtime_error("The game did not go to the quiet screen");
    }
    return game;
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
    const Ref<AccountPrefs> prefs = game.Game().Resolve<AccountPrefs>();
    if (!recovery->TryRecovery()) {
        // Refused before any battle began, and forgotten as it was refused: nothing is left to refuse again
        // at the next start. The files' deletion is heard of in the next input's first frame.
        if (prefs->HasPlayerKey(PlayerPrefsKeys::LAST_MP_TYPE)) {
            __builtin_trap();
        }
        return;
    }
    // The battle gives up once it has failed to connect, and forgets itself as it does.
    StepUntilQuiet(game);
    // One that is still up does not come back once its files are gone.
    if (prefs->HasPlayerKey(PlayerPrefsKeys::LAST_MP_TYPE)) {
        recovery->ClearRecoveryData();
    }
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
    static RunningGame& s_game = Quiet(RunningGame::ForAllInputs());
    Resume(s_game, mode, payload, extra);
#else
    RunningGame game;
    Resume(Quiet(game), mode, payload, extra);
#endif
}

}  // namespace Taviolo::Fuzz

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "framework/states/game_state_machine.h"
#include "fuzz/targets/frame_server.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/running_game.h"
#include "social/pvp/arena/pvp_battle_game_state.h"

namespace Taviolo::Fuzz {

namespace {

/// The most frames for the battle's state to load the stage, connect and say that it is ready.
constexpr int MAX_LOADING_FRAMES = 90;
/// Frames for the replay of what the server sent: the scene replays a batch of results once it has shown
/// the one before.
constexpr int REPLAY_FRAMES = 60;
/// Real time that one input may take, well inside the fuzzer's time-out: what is left of its frames, such as
/// the loading of a battle, goes on in the next input's, as the game does not care how its frames are
/// grouped.
constexpr std::chrono::seconds INPUT_BUDGET{4};

/// A running game in a ranked battle on the frame server. The battle goes on from one input to the next, as a
/// player's battle receives batch after batch; once it has ended or failed, the next input starts another.
class RankedBattles {
public:
    RankedBattles() {
        _start = ParseMessage<Serverproto::PvpFindMatchResponse>(Files::Read(RANKED_BATTLE_START));
        if (!_start) {
            throw std::runtime_error("The start reply of the battle does not parse");
        }
        _start->set_battle_server(_server.Address());
#ifdef TAVIOLO_FUZZING
        _game.KeepContentOpen();
#endif
    }

    void Play(std::vector<SocketFrame> frames) {
        const auto deadline = std::chrono::steady_clock::now() + INPUT_BUDGET;
        const auto hasTime = [deadline] { return std::chrono::steady_clock::now() < deadline; };
        const Ref<GameStateMachine> machine = _game.Game().Resolve<GameStateMachine>();
        const bool isFighting = machine->IsInBattle() && !machine->IsTransitioning();
        if (!isFighting || !_server.SendNow(frames)) {
            Begin(std::move(frames));
            for (int frame = 0; frame < MAX_LOADING_FRAMES && !_server.HasSent() && hasTime(); ++frame) {
                _game.Step(1);
            }
        }
        for (int frame = 0; frame < REPLAY_FRAMES && hasTime(); ++frame) {
            _game.Step(1);
        }
    }

private:
    void Begin(std::vector<SocketFrame> frames) {
        _server.SendWhenReady(std::move(frames));
        const auto context = New<PvpBattleGameState::TransitionContext>();
        context->FindMatchResponse = NewMessage<Serverproto::PvpFindMatchResponse>();
        context->FindMatchResponse->CopyFrom(*_start);
        context->BattleData = ProtoUtil::TryParseBattleData(_start->bootstrap_bytes());
        _game.Game().Resolve<GameStateMachine>()->EnterState<PvpBattleGameState>(context);
    }

    /// Outlives the game, whose battle connects to it.
    FrameServer _server;
    RunningGame _game;
    Message<Serverproto::PvpFindMatchResponse> _start;
};

}  // namespace

// The frames of the battle socket, binary batches of results and control texts, as a ranked battle of a
// running game receives them from its server and replays them into its stage and HUD. The fuzzer keeps one
// game and its battle for all its inputs; the tests start one for each input.
void BattleStage(std::string_view input) {
    const LogHook quiet([](LogSeverity, std::string_view) {});
#ifdef TAVIOLO_FUZZING
    // Never destroyed: at the program's exit the engine's own statics, which the game uses, go first.
    static RankedBattles& s_battles = *new RankedBattles;
    s_battles.Play(BattleFramesOf(input));
#else
    RankedBattles battles;
    battles.Play(BattleFramesOf(input));
#endif
}

}  // namespace Taviolo::Fuzz

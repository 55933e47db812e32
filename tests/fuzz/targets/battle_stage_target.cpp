#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "battle/model/battle_records.h"
#include "battle/services/remote_control_text.h"
#include "engine/core/files.h"
#include "engine/core/icu_text.h"
#include "engine/core/log.h"
#include "framework/states/game_state_machine.h"
#include "fuzz/targets/frame_server.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/running_game.h"
#include "net/proto_util.h"
#include "social/pvp/arena/pvp_battle_game_state.h"

namespace Taviolo::Fuzz {

namespace {

/// The most frames for the battle's state to load the stage, connect and say that it is ready.
constexpr int MAX_LOADING_FRAMES = 90;
/// Real time that one input may take, well inside the fuzzer's time-out: what is left of its replay goes on
/// in the next input's, as the game does not care how its frames are grouped.
constexpr std::chrono::seconds INPUT_BUDGET{4};
/// Each stage tick moves the battle's clock on by a frame of the game's.
constexpr float TICK_S = 1.0f / 30.0f;
/// The longest a batch of an input lasts once it is made to go on from where the battle stands: a batch
/// takes a stage tick a result, and one for each tick of its time.
constexpr float MAX_BATCH_SPAN_S = 0.2f;
/// Inputs after which the game runs a frame: a frame costs more than the ticks of an input, and tweens,
/// films and the layout reach as much when they move a frame every few inputs.
constexpr int INPUTS_PER_FRAME = 16;
/// The most stage ticks of one input.
constexpr int MAX_TICKS = 400;

/// Whether the bytes are well-formed UTF-8, as every text frame must be: the socket closes on one that is
/// not.
bool IsUtf8(const std::string& bytes) {
    return Engine::Detail::ToUtf8(Engine::Detail::ToIcu(bytes)) == bytes;
}

/// An input's frames as the battle server would send them in the battle that goes on: its batches of
/// results and its control texts, for the stage and the HUD to replay.
struct StageFrames {
    std::vector<SocketFrame> Frames;
    /// Of the stage, for every result and text to be taken in and replayed.
    int Ticks = 0;
};

/// A running game in a ranked battle on the frame server. The battle goes on from one input to the next, as a
/// player's battle receives batch after batch; once it has ended or failed, the next input starts another.
/// Between two game frames the stage is ticked as the battle's state ticks it in a frame, with its engine,
/// its controllers and its HUD, but nothing drawn or laid out, so that an input's results are replayed
/// without the game's frames, which come every few inputs and play what the ticks set going.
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
        StageFrames stage = GoingOn(std::move(frames));
        if (!IsFighting(*machine) || !_server.SendNow(stage.Frames)) {
            Begin(std::move(stage.Frames));
            for (int frame = 0; frame < MAX_LOADING_FRAMES && !_server.HasSent() && hasTime(); ++frame) {
                _game.Step(1);
            }
        }
        // Until the socket's thread has queued what was sent.
        _game.WaitForRest();
        const Ref<AGameState> battle = machine->Current();
        for (int tick = 0; tick < stage.Ticks && hasTime(); ++tick) {
            if (!IsFighting(*machine) || machine->Current() != battle) {
                break;
            }
            battle->TickUpdate();
        }
        // What the replay set going, such as tweens, the layout and what was posted to the main thread: after
        // the first input, which is the only one in the tests, and then every few.
        if (_inputs++ % INPUTS_PER_FRAME == 0) {
            _game.Step(1);
        }
    }

private:
    static bool IsFighting(const GameStateMachine& machine) {
        return machine.IsInBattle() && !machine.IsTransitioning();
    }

    /// The input's frames, going on from where the battle stands. A batch is made to begin where the last
    /// one ended, with its results as far apart as the input says, in order, and within `MAX_BATCH_SPAN_S`:
    /// the server's clock and its order are the engine's to judge, which the battle frame target searches,
    /// as it does the bytes that are no batch and the text of a failed socket. Here they would end the
    /// battle that the next inputs replay into.
    StageFrames GoingOn(std::vector<SocketFrame> frames) {
        StageFrames stage;
        for (SocketFrame& frame : frames) {
            if (frame.Kind == FrameKind::Text) {
                const std::optional<BattleLib::RemoteControlText> text =
                    BattleLib::RemoteControlText::Parse(frame.Bytes);
                if (!IsUtf8(frame.Bytes) || (text && text->Code == BattleBootstrap::ServerSocketFailure)) {
                    continue;
                }
                ++stage.Ticks;
                stage.Frames.push_back(std::move(frame));
                continue;
            }
            const auto batch = ParseMessage<Serverproto::BattleLib_UpdateResultList>(frame.Bytes);
            if (!batch) {
                continue;
            }
            stage.Ticks += 1 + ReTime(*batch);
            stage.Frames.push_back({FrameKind::Binary, batch->SerializeAsString()});
        }
        stage.Ticks = std::min(stage.Ticks, MAX_TICKS);
        return stage;
    }

    /// The ticks that the batch's replay takes.
    int ReTime(Serverproto::BattleLib_UpdateResultList& batch) {
        if (batch.results().empty()) {
            return 0;
        }
        const float firstS = batch.results(0).clock_s();
        const float startS = _clockS;
        float lastS = startS;
        for (BattleUpdate& result : *batch.mutable_results()) {
            const float afterS = result.clock_s() - firstS;
            const float clockS =
                std::isfinite(afterS) ? startS + std::clamp(afterS, 0.0f, MAX_BATCH_SPAN_S) : lastS;
            lastS = std::max(lastS, clockS);
            result.set_clock_s(lastS);
        }
        _clockS = lastS + TICK_S;
        return batch.results_size() + static_cast<int>(std::ceil((lastS - startS) / TICK_S));
    }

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
    /// Where the next batch begins on the battle's clock.
    float _clockS = 0.0f;
    int _inputs = 0;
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

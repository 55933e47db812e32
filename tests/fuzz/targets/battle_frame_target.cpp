#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/net/loopback_server.h"
#include "framework/states/game_state_machine.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/input_frames.h"
#include "fuzz/targets/running_game.h"
#include "social/pvp/arena/pvp_battle_game_state.h"

namespace Taviolo::Fuzz {

namespace {

/// The start reply of a ranked battle that the local battle server once sent, with its bootstrap.
constexpr const char* START_REPLY = TAVIOLO_SOURCE_DIR "/tests/fuzz/data/ranked_battle_start.bin";
/// The most frames for the battle's state to load the stage, connect and say that it is ready.
constexpr int MAX_LOADING_FRAMES = 90;
/// Frames for the replay of what the server sent: the scene replays a batch of results once it has shown
/// the one before.
constexpr int REPLAY_FRAMES = 60;
/// Real time that one input may take, well inside the fuzzer's time-out: what is left of its frames, such as
/// the loading of a battle, goes on in the next input's, as the game does not care how its frames are
/// grouped.
constexpr std::chrono::seconds INPUT_BUDGET{4};
/// The start of a control text of the client that is ready for results.
constexpr std::string_view CLIENT_READY = "rc:1";

struct Frame {
    FrameKind Kind;
    std::string Bytes;
};

/// The low bit of a frame's kind marks a control text.
std::vector<Frame> BattleFrames(std::string_view input) {
    std::vector<Frame> frames;
    for (InputFrame& frame : ReadFrames(input)) {
        frames.push_back(
            {(frame.Kind & 1) != 0 ? FrameKind::Text : FrameKind::Binary, std::move(frame.Bytes)});
    }
    return frames;
}

/// A battle server on the loopback that sends frames to the battle that is connected, as the battle server
/// sends a battle's results: those of an input at once, or, while no battle is connected, once the next one
/// says that it is ready.
class FrameServer {
public:
    FrameServer()
        : _server({.admits = [](std::string_view) { return true; },
                   .received = [this](const LoopbackServer::Socket& socket, FrameKind kind,
                                      std::string_view bytes) { Received(socket, kind, bytes); },
                   .closed = [this](const LoopbackServer::Socket& socket) { Closed(socket); }}) {}

    uint16_t Port() const { return _server.Port(); }

    /// False when no battle is connected.
    bool SendNow(const std::vector<Frame>& frames) {
        const std::lock_guard lock(_mutex);
        if (!_client) {
            return false;
        }
        for (const Frame& frame : frames) {
            _client->Send(frame.Bytes, frame.Kind);
        }
        return true;
    }

    void SendWhenReady(std::vector<Frame> frames) {
        const std::lock_guard lock(_mutex);
        _frames = std::move(frames);
        _hasSent = false;
    }

    bool HasSent() const { return _hasSent; }

private:
    void Received(const LoopbackServer::Socket& socket, FrameKind kind, std::string_view bytes) {
        if (kind != FrameKind::Text || !bytes.starts_with(CLIENT_READY)) {
            return;
        }
        const std::lock_guard lock(_mutex);
        _client = socket;
        for (const Frame& frame : _frames) {
            socket->Send(frame.Bytes, frame.Kind);
        }
        _hasSent = true;
    }

    void Closed(const LoopbackServer::Socket& socket) {
        const std::lock_guard lock(_mutex);
        if (_client == socket) {
            _client = nullptr;
        }
    }

    std::mutex _mutex;
    LoopbackServer::Socket _client;
    std::vector<Frame> _frames;
    std::atomic<bool> _hasSent = false;
    LoopbackServer _server;
};

/// A running game in a ranked battle on the frame server. The battle goes on from one input to the next, as a
/// player's battle receives batch after batch; once it has ended or failed, the next input starts another.
class RankedBattles {
public:
    RankedBattles() {
        _start = ParseMessage<Serverproto::PvpFindMatchResponse>(Files::Read(START_REPLY));
        if (!_start) {
            throw std::runtime_error("The start reply of the battle does not parse");
        }
        _start->set_battle_server("127.0.0.1:" + std::to_string(_server.Port()));
#ifdef TAVIOLO_FUZZING
        _game.KeepContentOpen();
#endif
    }

    void Play(std::vector<Frame> frames) {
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
    void Begin(std::vector<Frame> frames) {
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
void BattleFrame(std::string_view input) {
    const LogHook quiet([](LogSeverity, std::string_view) {});
#ifdef TAVIOLO_FUZZING
    // Never destroyed: at the program's exit the engine's own statics, which the game uses, go first.
    static RankedBattles& s_battles = *new RankedBattles;
    s_battles.Play(BattleFrames(input));
#else
    RankedBattles battles;
    battles.Play(BattleFrames(input));
#endif
}

}  // namespace Taviolo::Fuzz

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "app/boot/app.h"
#include "app/services/bootstrap_config.h"
#include "engine/core/log.h"
#include "engine/device/folders.h"
#include "engine/di/container.h"
#include "engine/scene/runtime.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/replying_transport.h"
#include "net/game_service_manager.h"

namespace Serverproto {

struct RpcCall {
    std::string_view Name;
    void (*Send)(Engine::Container& container);
};

/// In the stubs' generated rpc_calls.cpp.
extern const std::span<const RpcCall> RPC_CALLS;

}  // namespace Serverproto

namespace Taviolo::Fuzz {

namespace {

/// Frames of the game that a reply and what it pushes may take to settle.
constexpr int SETTLING_FRAMES = 3;
/// The most calls that one input answers: the one it makes, and those the game makes on the way.
constexpr int MAX_ANSWERS = 4;

/// The whole game, started as on a device, with a transport that answers every call with the input. Nothing
/// listens at its server's address, so the content never loads and the game waits at its start, with every
/// domain controller and service bound and listening.
class RunningGame {
public:
    RunningGame() {
        const std::filesystem::path root =
            std::filesystem::temp_directory_path() / ("taviolo-fuzz-game-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        Folders::SetRoot(root);
        _frames.emplace();
        const Ref<BootstrapConfig> config = BootstrapConfig::Create();
        config->ServiceUrl = "http://127.0.0.1:9";
        _app.emplace(config);
        Container& game = _app->Game();
        game.Bind<ReplyingTransport>().AlsoAs<IGameServiceTransport>();
        game.BindFactory<IGameServiceTransport>(
                {Unowned, [](Container& scope) { return Ref<Object>(scope.Resolve<ReplyingTransport>()); }})
            .WithId("http");
        _app->Start();
        for (int frame = 0; frame < SETTLING_FRAMES; ++frame) {
            _frames->Step();
        }
    }

    ~RunningGame() {
        _app.reset();
        _frames.reset();
        Folders::SetRoot({});
    }

    /// Makes the call, and answers it and whatever else waits with the envelope.
    void Answer(const Serverproto::RpcCall& call, const Message<Serverproto::ResponseEnvelope>& envelope,
                bool asFailure) {
        Container& game = _app->Game();
        const Ref<ReplyingTransport> transport = game.Resolve<ReplyingTransport>();
        transport->Reply = envelope;
        transport->AsFailure = asFailure;
        call.Send(game);
        for (int answer = 0; answer < MAX_ANSWERS; ++answer) {
            _frames->Step();
        }
        transport->Reply = nullptr;
        if (envelope->out_of_band()) {
            game.Resolve<GameServiceManager>()->ProcessDynamicMessages(*envelope);
        }
        for (int frame = 0; frame < SETTLING_FRAMES; ++frame) {
            _frames->Step();
        }
    }

private:
    std::optional<Runtime> _frames;
    std::optional<App> _app;
};

}  // namespace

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
    static RunningGame s_game;
    s_game.Answer(call, envelope, choice & 1);
#else
    RunningGame game;
    game.Answer(call, envelope, choice & 1);
#endif
}

}  // namespace Taviolo::Fuzz

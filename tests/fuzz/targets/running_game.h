#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/boot/app.h"
#include "engine/core/stepped_clock.h"
#include "engine/net/loopback_server.h"
#include "engine/scene/runtime.h"
#include "fuzz/targets/scratch_folder.h"
#include "net/proto_util.h"

namespace Serverproto {

struct RpcCall {
    std::string_view Name;
    void (*Send)(Engine::Container& container);
};

/// In the stubs' generated rpc_calls.cpp.
extern const std::span<const RpcCall> RPC_CALLS;

}  // namespace Serverproto

namespace Taviolo::Fuzz {

/// The whole game, started on a returning player's device and waiting at home. Its content comes from a
/// content server on the loopback that serves what the build made, as the local one of the journeys does; its
/// calls go to a transport that answers each with the envelope it is given, and otherwise as a quiet server
/// would: the player with their record, and every other call with an empty reply. Its clock moves a frame at
/// a time, and each frame waits for the game's connections and workers to come to rest, so that a run plays
/// alike every time.
class RunningGame {
public:
    /// The player that is signed in.
    static constexpr std::string_view PLAYER_ID = "fuzz-player";

    /// The one game of a fuzzer, for all its inputs: started at the first call, with its content held open,
    /// and never destroyed, since at the program's exit the engine's own statics, which the game uses, go
    /// first.
    static RunningGame& ForAllInputs();

    /// Throws when the game does not reach home.
    RunningGame();
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    Container& Game() const { return _app->Game(); }

    /// Makes the call, and answers it and whatever else waits with the envelope.
    void Answer(const Serverproto::RpcCall& call, const Message<Serverproto::ResponseEnvelope>& envelope,
                bool asFailure);

    /// Each frame waits for what is on its way.
    void Step(int frames);
    /// Waits for what is on its way, with the clock and the frames standing still.
    void WaitForRest();
    /// At home, and not on the way to another screen.
    bool IsAtHome() const;

    /// Holds every bundle of the content open until the game ends, so that a template is read once and a
    /// screen that comes back clones what it read before, as on a device that has just shown it. For a
    /// fuzzer, whose game enters the same screens input after input.
    void KeepContentOpen();

private:
    void BecomeReturningPlayer();
    void AnswerAsAQuietServer();
    void WaitForHome();

    /// The device's folders, a process's own.
    const std::filesystem::path _root = ScratchFolder("game");
    SteppedClock _clock;
    Engine::LoopbackServer _contentServer;
    std::optional<Runtime> _frames;
    std::optional<App> _app;
    std::vector<std::string> _openBundles;
};

}  // namespace Taviolo::Fuzz

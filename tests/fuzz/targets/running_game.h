#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "app/boot/app.h"
#include "engine/core/stepped_clock.h"
#include "engine/scene/runtime.h"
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

/// The whole game, started as on a device, with a transport that answers every call with the envelope it is
/// given. Nothing listens at its servers' addresses, so the content never downloads and the game waits at its
/// start, with every domain controller and service bound and listening. It has the sample game data loaded
/// from its cache on the device, as a returning player's game loads it, and a player signed in, so that the
/// features' handlers find what they look up. Its clock moves a frame at a time, and each frame waits for the
/// game's connections and workers to come to rest, so that a run plays alike every time.
class RunningGame {
public:
    /// The player that is signed in.
    static constexpr std::string_view PLAYER_ID = "fuzz-player";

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

private:
    void LoadSampleGamedata();
    void SignIn();

    SteppedClock _clock;
    std::optional<Runtime> _frames;
    std::optional<App> _app;
};

}  // namespace Taviolo::Fuzz

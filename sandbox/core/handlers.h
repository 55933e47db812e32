#pragma once

// How a feature plugs into the sandbox: from a source file of its own, with nothing to list anywhere else.
// Each handler says whether its RPC only reads the game or changes it.
//
//     void ClaimGift(World& world, const ClaimGiftRequest& request, ClaimGiftResponse& response) {
//         RefuseUnless(world.DailyNumber("gifts.claimed")++ == 0);
//         Grant(world, response.mutable_inventory_delta(), world.GoldId(), 500);
//     }
//     SANDBOX_CHANGE("claim_gift", ClaimGift);

#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/net/loopback_server.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/world.h"

/// `SANDBOX_READ("store", Store);` for an RPC that only reads: a call of it changes nothing that the sandbox
/// saves, as on a live server, whatever it finds absent or past. What the sandbox first makes up for one to
/// show is no change either (`World::Beforehand`).
#define SANDBOX_READ(name, function)                                                  \
    static const ::Taviolo::Sandbox::RpcRegistration ENGINE_JOIN(s_rpc, __COUNTER__)( \
        name, &function, ::Taviolo::Sandbox::RpcKind::Reads)

/// `SANDBOX_CHANGE("claim_gift", ClaimGift);` for an RPC that may change the game.
#define SANDBOX_CHANGE(name, function)                                                \
    static const ::Taviolo::Sandbox::RpcRegistration ENGINE_JOIN(s_rpc, __COUNTER__)( \
        name, &function, ::Taviolo::Sandbox::RpcKind::Changes)

/// `SANDBOX_FEATURE(Clubs, "create_club", "update_club");` for RPCs that only the screens of one lockable
/// feature send. Each is refused as a client fault while that feature is not open to the player, before its
/// handler runs, whoever asks it. A call whose feature depends on what it names judges that in its handler.
#define SANDBOX_FEATURE(feature, ...)                                                         \
    static const ::Taviolo::Sandbox::FeatureRegistration ENGINE_JOIN(s_feature, __COUNTER__)( \
        ::Gamedata::LockableFeature::feature, {__VA_ARGS__})

/// `SANDBOX_ON(NewDay, RefillTickets);` with `void RefillTickets(World&)`.
#define SANDBOX_ON(moment, function)                                                    \
    static const ::Taviolo::Sandbox::HookRegistration ENGINE_JOIN(s_hook, __COUNTER__)( \
        ::Taviolo::Sandbox::Moment::moment, &function)

namespace Taviolo::Sandbox {

enum class RpcKind {
    /// Changes nothing that the sandbox saves.
    Reads,
    Changes,
};

/// Answers one RPC, whatever its message types.
struct RpcHandler {
    template <class Request, class Response>
    static RpcHandler Of(std::function<void(World&, const Request&, Response&)> function,
                         RpcKind kind = RpcKind::Changes) {
        const auto answer = [function](World& world, const ProtoMessage& request, ProtoMessage& response) {
            function(world, static_cast<const Request&>(request), static_cast<Response&>(response));
        };
        return {&Request::default_instance(), &Response::default_instance(), answer, kind};
    }

    const ProtoMessage* RequestType = nullptr;
    const ProtoMessage* ResponseType = nullptr;
    std::function<void(World&, const ProtoMessage& request, ProtoMessage& response)> Answer;
    RpcKind Kind = RpcKind::Changes;
};

/// Every registered handler, by RPC name.
std::multimap<std::string, RpcHandler>& RpcHandlers();

/// The handler of an RPC, the first where several answer it; throws, naming the RPC, where none does.
const RpcHandler& HandlerOf(const std::string& rpcName);

/// The RPCs whose handlers say that they only read the game (`SANDBOX_READ`).
std::set<std::string, std::less<>> ReadingRpcs();
/// Whether the RPC's handler says that it only reads.
bool IsReading(std::string_view rpcName);

/// Lets one handler use another, as a combined request does: what the other throws undoes only its own
/// changes. False when the RPC has no handler.
bool Answer(World& world, const std::string& rpcName, const ProtoMessage& request, ProtoMessage& response);

struct RpcRegistration {
    template <class Request, class Response>
    RpcRegistration(const char* name, void (*function)(World&, const Request&, Response&), RpcKind kind) {
        RpcHandlers().emplace(name, RpcHandler::Of<Request, Response>(function, kind));
    }
};

/// The lockable feature that each RPC named by `SANDBOX_FEATURE` belongs to.
const std::map<std::string, Gamedata::LockableFeature, std::less<>>& CallFeatures();
/// The feature that the RPC belongs to as a whole; `INVALID` for one that belongs to none.
Gamedata::LockableFeature FeatureOfCall(std::string_view rpcName);
/// Refuses the RPC as a client fault while the feature that it belongs to as a whole is not open to the
/// player, as the device judges it. Every answer of a registered handler passes through here first.
void CallOutUnlessCallOpen(World& world, std::string_view rpcName);

struct FeatureRegistration {
    FeatureRegistration(Gamedata::LockableFeature feature, std::initializer_list<const char*> rpcNames);
};

enum class Moment {
    /// The player has just been given the basics. `NewDay` follows.
    NewPlayer,
    /// The first call of a game day.
    NewDay,
    /// Before every call and task: for what depends on the time.
    BeforeCall,
    /// After every one that is not refused: for what depends on the player's progress.
    AfterCall,
    /// The player has just earned one level or more by experience.
    LevelUp,
};

void RunHooks(World& world, Moment moment);

struct HookRegistration {
    HookRegistration(Moment moment, void (*function)(World&));
};

/// Takes the WebSockets whose path starts with `Path`, as a battle server does. They need no login token. Any
/// of the functions may be left out.
///
///     const SocketRegistration BATTLES{{.Path = "/battle", .Opened = &Join, .Received = &Play}};
struct SocketRoute {
    std::string_view Path;
    /// Only reads the world.
    bool (*Admits)(World&, std::string_view target) = nullptr;
    void (*Opened)(World&, const LoopbackServer::Socket& socket, std::string_view target) = nullptr;
    void (*Received)(World&, const LoopbackServer::Socket& socket, FrameKind kind,
                     std::string_view bytes) = nullptr;
    void (*Closed)(World&, const LoopbackServer::Socket& socket) = nullptr;
};

/// A parameter of a socket's address; empty when it has none of that name.
std::string QueryValue(std::string_view target, const std::string& key);

/// Null for the game server's own socket.
const SocketRoute* FindSocketRoute(std::string_view target);

struct SocketRegistration {
    SocketRegistration(SocketRoute route);
};

}  // namespace Taviolo::Sandbox

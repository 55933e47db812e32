/*
 * Holds the tables that connect RPC names, moments and socket paths to the functions that serve
 * them. Registration objects in the features' source files fill the tables as the program starts,
 * and calls then look them up. `Answer` is the path of one handler's call to another: it finds the
 * handler, checks the message types, and within an attempt of its own checks the feature before
 * running the handler.
 */
#include "sandbox/core/handlers.h"

#include "engine/core/encoding.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "sandbox/core/player_rules.h"

namespace Taviolo::Sandbox {
namespace {

// Never destroyed, as are the other tables here: the server answers on its own thread, which may still run
// while the program's statics go at its exit.
std::map<Moment, std::vector<void (*)(World&)>>& Hooks() {
    // A static inside a function is made at first use, so a registration in any source file finds
    // its table ready, whatever order the files are initialised in.
    static auto& hooks = *new std::map<Moment, std::vector<void (*)(World&)>>;
    return hooks;
}

std::map<std::string, Gamedata::LockableFeature, std::less<>>& FeaturesByCall() {
    static auto& features = *new std::map<std::string, Gamedata::LockableFeature, std::less<>>;
    return features;
}

std::vector<SocketRoute>& SocketRoutes() {
    static auto& routes = *new std::vector<SocketRoute>;
    return routes;
}

}  // namespace

std::multimap<std::string, RpcHandler>& RpcHandlers() {
    static auto& handlers = *new std::multimap<std::string, RpcHandler>;
    return handlers;
}

const RpcHandler& HandlerOf(const std::string& rpcName) {
    const RpcHandler* handler = Lists::ValueOrNull(RpcHandlers(), rpcName);
    if (handler == nullptr) {
        throw std::logic_error("Nothing answers " + rpcName);
    }
    return *handler;
}

std::set<std::string, std::less<>> ReadingRpcs() {
    std::set<std::string, std::less<>> reads;
    for (const auto& [name, handler] : RpcHandlers()) {
        if (handler.Kind == RpcKind::Reads) {
            reads.insert(name);
        }
    }
    return reads;
}

bool IsReading(std::string_view rpcName) {
    const auto found = RpcHandlers().find(std::string(rpcName));
    // An RPC that nothing answers counts as one that does not read.
    return found != RpcHandlers().end() && found->second.Kind == RpcKind::Reads;
}

bool Answer(World& world, const std::string& rpcName, const ProtoMessage& request, ProtoMessage& response) {
    const RpcHandler* handler = Lists::ValueOrNull(RpcHandlers(), rpcName);
    if (handler == nullptr) {
        return false;
    }
    // The stored handler casts both messages to its own types without checking them, so a wrong
    // type has to be stopped here.
    if (handler->RequestType->GetDescriptor() != request.GetDescriptor() ||
        handler->ResponseType->GetDescriptor() != response.GetDescriptor()) {
        throw std::logic_error("These are not the messages of " + rpcName);
    }
    world.Attempt([&](World& part) {
        // Inside the attempt and ahead of the handler, so a closed feature ends the call before
        // the handler has changed anything.
        CallOutUnlessCallOpen(part, rpcName);
        handler->Answer(part, request, response);
    });
    return true;
}

const std::map<std::string, Gamedata::LockableFeature, std::less<>>& CallFeatures() {
    return FeaturesByCall();
}

Gamedata::LockableFeature FeatureOfCall(std::string_view rpcName) {
    const auto found = FeaturesByCall().find(rpcName);
    return found != FeaturesByCall().end() ? found->second : Gamedata::LockableFeature::INVALID;
}

void CallOutUnlessCallOpen(World& world, std::string_view rpcName) {
    CallOutUnlessOpen(world, FeatureOfCall(rpcName));
}

FeatureRegistration::FeatureRegistration(Gamedata::LockableFeature feature,
                                         std::initializer_list<const char*> rpcNames) {
    for (const char* name : rpcNames) {
        // Naming an RPC twice throws even if the feature is the same. From a `SANDBOX_FEATURE`
        // static, that ends the program as it starts.
        if (!FeaturesByCall().emplace(name, feature).second) {
            throw std::logic_error(std::string(name) + " is given to two features");
        }
    }
}

void RunHooks(World& world, Moment moment) {
    // Hooks of one moment run in the order they were registered: from top to bottom within a
    // source file, but in no dependable order between files, so none should count on another
    // file's having run.
    for (const auto hook : Lists::ValueOr(Hooks(), moment)) {
        hook(world);
    }
}

HookRegistration::HookRegistration(Moment moment, void (*function)(World&)) {
    Hooks()[moment].push_back(function);
}

std::string QueryValue(std::string_view target, const std::string& key) {
    for (const std::string& piece : Strings::SplitAtAny(target, "?&")) {
        // In "/battle?id=7&name=a%20b" the key "name" gives "a b". Comparing the equals sign as
        // well keeps "id" from matching "idx=3".
        if (piece.starts_with(key + "=")) {
            return Encoding::PercentDecode(piece.substr(key.size() + 1));
        }
    }
    return {};
}

const SocketRoute* FindSocketRoute(std::string_view target) {
    return Lists::FindOrNull(SocketRoutes(),
                             [&](const SocketRoute& route) { return target.starts_with(route.Path); });
}

SocketRegistration::SocketRegistration(SocketRoute route) {
    // The route keeps only a view of its path, so that text must live as long as the program.
    // Adding a route may also move the others, so none should be added once `FindSocketRoute` has
    // handed out a pointer.
    SocketRoutes().push_back(route);
}

}  // namespace Taviolo::Sandbox

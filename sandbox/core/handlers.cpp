#include "sandbox/core/handlers.h"

#include "engine/core/encoding.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"

namespace Taviolo::Sandbox {
namespace {

std::map<Moment, std::vector<void (*)(World&)>>& Hooks() {
    static std::map<Moment, std::vector<void (*)(World&)>> hooks;
    return hooks;
}

std::vector<SocketRoute>& SocketRoutes() {
    static std::vector<SocketRoute> routes;
    return routes;
}

}  // namespace

std::multimap<std::string, RpcHandler>& RpcHandlers() {
    static std::multimap<std::string, RpcHandler> handlers;
    return handlers;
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
    return found != RpcHandlers().end() && found->second.Kind == RpcKind::Reads;
}

bool Answer(World& world, const std::string& rpcName, const ProtoMessage& request, ProtoMessage& response) {
    const RpcHandler* handler = Lists::ValueOrNull(RpcHandlers(), rpcName);
    if (handler == nullptr) {
        return false;
    }
    if (handler->RequestType->GetDescriptor() != request.GetDescriptor() ||
        handler->ResponseType->GetDescriptor() != response.GetDescriptor()) {
        throw std::logic_error("These are not the messages of " + rpcName);
    }
    world.Attempt([&](World& part) { handler->Answer(part, request, response); });
    return true;
}

void RunHooks(World& world, Moment moment) {
    for (const auto hook : Lists::ValueOr(Hooks(), moment)) {
        hook(world);
    }
}

HookRegistration::HookRegistration(Moment moment, void (*function)(World&)) {
    Hooks()[moment].push_back(function);
}

std::string QueryValue(std::string_view target, const std::string& key) {
    for (const std::string& piece : Strings::SplitAtAny(target, "?&")) {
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
    SocketRoutes().push_back(route);
}

}  // namespace Taviolo::Sandbox

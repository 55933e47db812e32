/*
 * Keeps one list of handlers for each numbered action type and funnels every change to the lists
 * through `Request`. A request made while a dispatch runs is queued, since changing a list during
 * its walk would invalidate the walk; once the outermost dispatch has returned, `Tidy` replays the
 * queue in order through the same path.
 */
#include "framework/dispatch/dispatch_system.h"

#include <algorithm>
#include <unordered_map>

namespace Tessark {

namespace {

// Tells handler interfaces from a class's other bases by the prefix of the name alone, so
// `RequestAll` depends on the template keeping its name.
bool IsHandlerInterface(Type type) {
    return type.Name().starts_with("IDispatchHandler<");
}

template <class Handler>
bool IsDead(const Handler& handler) {
    return !handler.IsLive();
}

}  // namespace

size_t DispatchSystem::ActionTypeOf(Type handlerInterface) {
    // Never destroyed: a thread may still number an action while the program's statics go at its exit.
    static auto& numbers = *new std::unordered_map<Type, size_t>;
    // The map's size before the insertion becomes the new number: the first interface gets 0, the
    // next 1, and a known one keeps its own.
    return numbers.try_emplace(handlerInterface, numbers.size()).first->second;
}

void DispatchSystem::Shutdown() {
    Request({.RequestType = RequestType::Shutdown});
}

void DispatchSystem::RequestAll(Object* handler, RequestType requestType) {
    if (!Require(handler).GetClassInfo().isDescribed) {
        throw std::logic_error(handler->GetType().Name() + " registers for actions in its constructor");
    }
    for (const auto& base : handler->GetClassInfo().bases) {
        if (IsHandlerInterface(base.type)) {
            RequestOne(handler, base.type, requestType);
        }
    }
}

void DispatchSystem::RequestOne(Object* handler, Type handlerInterface, RequestType requestType) {
    // The interface may lie at another address than the object itself, and `Dispatch` casts this
    // pointer straight back to the interface.
    void* address = Require(handler).As(handlerInterface);
    if (address == nullptr) {
        throw std::logic_error(handler->GetType().Name() + " is no " + handlerInterface.Name());
    }
    Request({{handler, address}, ActionTypeOf(handlerInterface), requestType});
}

void DispatchSystem::Request(const DPendingRequest& request) {
    if (_numberOfActionsCurrentlyDispatching > 0) {
        _pendingRequests.push_back(request);
        _isTidyingNeeded = true;
        return;
    }
    if (request.RequestType == RequestType::Shutdown) {
        _actionTypeToHandlers.clear();
        _numberOfActionTypes = 0;
        _pendingRequests.clear();
        _isTidyingNeeded = _isDeadHandlerPassedOver = false;
        return;
    }

    // Numbers are shared by all systems, so one may lie far past the end: with 2 lists, action
    // type 5 makes it 6. The `max` keeps a low number from shrinking the table.
    _actionTypeToHandlers.resize(std::max(_actionTypeToHandlers.size(), request.ActionType + 1));
    _numberOfActionTypes = _actionTypeToHandlers.size();
    std::vector<Handler>& handlers = _actionTypeToHandlers[request.ActionType];
    // Matched by lifetime, so registering an object twice leaves one entry in its first place, and
    // removing an unlisted one does nothing.
    const auto listed = std::ranges::find(handlers, request.Handler.GetLifetime(), &Handler::GetLifetime);
    if (request.RequestType == RequestType::Register && listed == handlers.end()) {
        handlers.push_back(request.Handler);
    } else if (request.RequestType == RequestType::Unregister && listed != handlers.end()) {
        handlers.erase(listed);
    }
    std::erase_if(handlers, IsDead<Handler>);
}

void DispatchSystem::Tidy() {
    if (_numberOfActionsCurrentlyDispatching > 0) {
        return;
    }
    _isTidyingNeeded = false;
    if (std::exchange(_isDeadHandlerPassedOver, false)) {
        for (std::vector<Handler>& handlers : _actionTypeToHandlers) {
            // The flag does not say which list held the dead handler, so all are swept.
            std::erase_if(handlers, IsDead<Handler>);
        }
    }
    // The queue is moved out first, because a queued shutdown clears `_pendingRequests` while this
    // loop runs. Requests queued after that shutdown still apply.
    for (const DPendingRequest& request : std::exchange(_pendingRequests, {})) {
        Request(request);
    }
}

}  // namespace Tessark

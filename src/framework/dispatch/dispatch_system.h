#pragma once

#include <vector>

#include "framework/dispatch/dispatch_handler.h"

namespace Tessark {

/// The action bus. An action reaches every handler of its exact type at once, in the order of registration.
/// Registrations and removals asked for during a dispatch take effect when the outermost one returns. A
/// handler is kept alive until it is unregistered or destroyed.
class DispatchSystem final : public Object {
public:
    template <class T>
    void Dispatch(const T& gameAction) {
        static const size_t actionType = ActionTypeOf<T>();
        if (actionType < _actionTypeToHandlers.size()) {
            const Depth depth(_numberOfActionsCurrentlyDispatching);
            for (const Handler& handler : _actionTypeToHandlers[actionType]) {
                if (handler.object) {
                    static_cast<IDispatchHandler<T>*>(handler.address)->HandleDispatchAction(gameAction);
                }
            }
        }
        if (!_pendingRequests.empty()) {
            ApplyPendingRequests();
        }
    }

    /// Registers for every action that the object's class and its bases handle. Not for use in a constructor.
    void Register(Object* handler) { RequestAll(handler, RequestType::Register); }
    void Unregister(Object* handler) { RequestAll(handler, RequestType::Unregister); }

    /// Switches the handling of one action on or off.
    template <class T>
    void Register(Object* handler) {
        RequestOne(handler, TypeOf<IDispatchHandler<T>>(), RequestType::Register);
    }
    template <class T>
    void Unregister(Object* handler) {
        RequestOne(handler, TypeOf<IDispatchHandler<T>>(), RequestType::Unregister);
    }

    /// Forgets every handler and stays usable. Inside a dispatch, it does so when that has returned.
    void Shutdown();

private:
    enum class RequestType { Register, Unregister, Shutdown };

    struct Handler {
        Ref<Object> object;
        /// The object's `IDispatchHandler` for the action type.
        void* address = nullptr;
    };

    struct DPendingRequest {
        DispatchSystem::Handler Handler;
        size_t ActionType = 0;
        DispatchSystem::RequestType RequestType{};
    };

    /// Counts one running dispatch, also when a handler throws.
    class Depth {
    public:
        explicit Depth(int& depth) : _depth(++depth) {}
        ~Depth() { --_depth; }

    private:
        int& _depth;
    };

    /// Action types are numbered as their handler interfaces are first seen.
    static size_t ActionTypeOf(Type handlerInterface);

    template <class T>
    static size_t ActionTypeOf() {
        return ActionTypeOf(TypeOf<IDispatchHandler<T>>());
    }

    void RequestAll(Object* handler, RequestType requestType);
    void RequestOne(Object* handler, Type handlerInterface, RequestType requestType);
    void Request(const DPendingRequest& request);
    void ApplyPendingRequests();

    std::vector<std::vector<Handler>> _actionTypeToHandlers;
    std::vector<DPendingRequest> _pendingRequests;
    int _numberOfActionsCurrentlyDispatching = 0;
};

}  // namespace Tessark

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
        const size_t actionType = ActionTypeOf<T>();
        if (actionType < _numberOfActionTypes) {
            const Depth depth(_numberOfActionsCurrentlyDispatching);
            // Registrations wait for the outermost dispatch, so the list holds still while it is walked.
            for (const Handler& handler : _actionTypeToHandlers[actionType]) {
                if (handler.IsLive()) [[likely]] {
                    static_cast<IDispatchHandler<T>*>(handler.Address())->HandleDispatchAction(gameAction);
                } else {
                    _isTidyingNeeded = _isDeadHandlerPassedOver = true;
                }
            }
        }
        if (_isTidyingNeeded) [[unlikely]] {
            Tidy();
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

    /// Numbers an action type ahead of its first dispatch, which would otherwise take room for the type's
    /// name in the middle of a game.
    template <class T>
    static void NumberActionType() {
        ActionTypeOf<T>();
    }

    /// Forgets every handler and stays usable. Inside a dispatch, it does so when that has returned.
    void Shutdown();

    /// Action types are numbered as their handler interfaces are first seen, by any system.
    static size_t ActionTypeOf(Type handlerInterface);

private:
    enum class RequestType { Register, Unregister, Shutdown };

    /// One object's handler interface for one action type. It owns the object, and keeps the call's target
    /// beside the object's liveness, so that a delivery reads one record for both.
    class Handler : public Detail::OwningHandle {
    public:
        Handler() = default;
        Handler(Object* object, void* address) : OwningHandle(Detail::LifetimeOf(object), address) {}

        /// Only for a listed handler, which always has an object.
        bool IsLive() const { return _lifetime->object != nullptr; }
        void* Address() const { return _pointer; }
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

    template <class T>
    static size_t ActionTypeOf() {
        static const size_t actionType = ActionTypeOf(TypeOf<IDispatchHandler<T>>());
        return actionType;
    }

    void RequestAll(Object* handler, RequestType requestType);
    void RequestOne(Object* handler, Type handlerInterface, RequestType requestType);
    void Request(const DPendingRequest& request);
    /// Once the outermost dispatch has returned: applies the requests made during it and drops the handlers
    /// that it found dead.
    void Tidy();

    std::vector<std::vector<Handler>> _actionTypeToHandlers;
    /// The size of `_actionTypeToHandlers`, kept apart so that a dispatch compares one number.
    size_t _numberOfActionTypes = 0;
    std::vector<DPendingRequest> _pendingRequests;
    int _numberOfActionsCurrentlyDispatching = 0;
    /// Set by a request made during a dispatch and by a dispatch that passed over a dead handler.
    bool _isTidyingNeeded = false;
    bool _isDeadHandlerPassedOver = false;
};

}  // namespace Tessark

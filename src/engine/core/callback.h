#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"

namespace Engine {

/// Stands in for the owner of a callback whose captures need none: plain values, or a test's own locals.
inline constexpr struct UnownedTag {
} Unowned;

template <class Signature>
class Callback;

namespace Detail {

/// The shared part of a callback and its copies: the owner, and behind it the function.
struct CallbackBody {
    using Destroy = void (*)(CallbackBody*);
    using Invoke = void (*)();

    Destroy destroy = nullptr;
    Invoke invoke = nullptr;
    Lifetime* owner = nullptr;
    bool keepsOwnerAlive = false;
    bool isMethod = false;
    int copies = 1;
    std::array<std::byte, 2 * sizeof(void*)> method{};
};

template <class Function>
struct CallbackBodyOf : CallbackBody {
    explicit CallbackBodyOf(Function&& stored) : function(std::move(stored)) {
        destroy = [](CallbackBody* body) { delete static_cast<CallbackBodyOf*>(body); };
    }

    Function function;
};

/// A callback without its signature.
class CallbackHandle {
public:
    CallbackHandle() = default;
    CallbackHandle(const CallbackHandle& other);
    CallbackHandle(CallbackHandle&& other) noexcept;
    CallbackHandle& operator=(CallbackHandle other) noexcept;
    ~CallbackHandle();

    /// False when there is nothing to call: the callback is empty, or its owner has gone.
    explicit operator bool() const;
    bool operator==(std::nullptr_t) const { return !*this; }

    /// Equal are copies of one callback, and callbacks that name the same method of the same owner.
    bool operator==(const CallbackHandle& other) const;

    bool IsOwnedBy(const Object* owner) const;
    /// Null when it has none, or that has gone.
    Object* GetOwner() const {
        return _body != nullptr && _body->owner != nullptr ? _body->owner->object : nullptr;
    }

protected:
    void SetOwner(Lifetime* owner, bool keepAlive);

    CallbackBody* _body = nullptr;
};

template <class T>
inline constexpr bool IS_CALLBACK = false;
template <class Signature>
inline constexpr bool IS_CALLBACK<Callback<Signature>> = true;

template <class Function, class... Args>
concept CallableWithAllOrNone = std::is_invocable_v<Function&, Args...> || std::is_invocable_v<Function&>;

}  // namespace Detail

/// A stored function that names its owner, so that it can never run on an object that has gone:
///
///     {this, &Shop::OnBought}                  keeps the owner alive
///     {this, [this, id](int code) { ... }}     likewise; capture by value
///     {Weak{this}, &Shop::OnTick}              for a callback that the owner's own member or child keeps
///
/// The function may leave out all of the arguments. Calling a callback that is empty, or whose owner has been
/// deleted or destroyed, does nothing and gives a default result. Copies share one function. Another thread
/// may move a callback, but never copies, calls or destroys one.
template <class Result, class... Args>
class Callback<Result(Args...)> : public Detail::CallbackHandle {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    /// A function or a lambda that captures nothing.
    template <class Function>
        requires(std::is_empty_v<Function> || std::is_function_v<std::remove_pointer_t<Function>>) &&
                Detail::CallableWithAllOrNone<Function, Args...>
    Callback(Function function) {
        Store(std::move(function));
    }

    /// Another callback that takes the same arguments in another form, or none of them.
    template <class Signature>
        requires(!std::is_same_v<Signature, Result(Args...)>) &&
                Detail::CallableWithAllOrNone<Callback<Signature>, Args...>
    Callback(Callback<Signature> other) {
        if (other) {
            Store(std::move(other));
        }
    }

    template <class Owner, class Function>
        requires(!std::is_member_pointer_v<Function>) && Detail::CallableWithAllOrNone<Function, Args...>
    Callback(const Owner& owner, Function function) {
        Store(std::move(function));
        Own(owner);
    }

    template <class Owner, class Method, class Class>
        requires std::is_invocable_v<Method Class::*, Class*, Args...> ||
                 std::is_invocable_v<Method Class::*, Class*>
    Callback(const Owner& owner, Method Class::* method) {
        Store([target = Target(owner), method](Args... args) -> decltype(auto) {
            if constexpr (std::is_invocable_v<Method Class::*, Class*, Args...>) {
                return (target->*method)(std::forward<Args>(args)...);
            } else {
                return (target->*method)();
            }
        });
        static_assert(sizeof method == sizeof _body->method);
        std::memcpy(_body->method.data(), &method, sizeof method);
        _body->isMethod = true;
        Own(owner);
    }

    Result operator()(Args... args) const {
        if (!*this) {
            return Result();
        }
        // The function may well overwrite the variable that holds it.
        const CallbackHandle running = *this;
        return reinterpret_cast<Invoker>(_body->invoke)(_body, std::forward<Args>(args)...);
    }

    /// Empties this callback and then calls what it held, for a completion that must run only once.
    Result CallOnce(Args... args) { return std::exchange(*this, nullptr)(std::forward<Args>(args)...); }

private:
    using Invoker = Result (*)(Detail::CallbackBody*, Args&&...);

    template <class Function>
    void Store(Function function) {
        const Invoker invoker = [](Detail::CallbackBody* body, Args&&... args) -> Result {
            Function& stored = static_cast<Detail::CallbackBodyOf<Function>*>(body)->function;
            if constexpr (std::is_invocable_v<Function&, Args...>) {
                return static_cast<Result>(stored(std::forward<Args>(args)...));
            } else {
                return static_cast<Result>(stored());
            }
        };
        _body = new Detail::CallbackBodyOf<Function>(std::move(function));
        _body->invoke = reinterpret_cast<Detail::CallbackBody::Invoke>(invoker);
    }

    template <class Owner>
    static auto* Target(const Owner& owner) {
        if constexpr (std::is_pointer_v<Owner>) {
            return owner;
        } else {
            return owner.Get();
        }
    }

    template <class Owner>
    void Own(const Owner& owner) {
        if constexpr (std::is_pointer_v<Owner>) {
            SetOwner(Detail::FindLifetime(owner), true);
        } else if constexpr (std::is_base_of_v<Detail::Handle, Owner>) {
            SetOwner(owner.GetLifetime(), std::is_base_of_v<Detail::OwningHandle, Owner>);
        } else {
            static_assert(std::is_same_v<Owner, UnownedTag>, "an owner is `this`, a Ref, a Weak or Unowned");
        }
    }
};

/// The two commonest shapes: a completion, and a question such as "has my caller shut down?".
using Action = Callback<void()>;
using Predicate = Callback<bool()>;

}  // namespace Engine

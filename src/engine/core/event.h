#pragma once

#include <memory>
#include <vector>

#include "engine/core/callback.h"

namespace Engine {

namespace Detail {

/// The listeners of an event. The list is shared with the firings under way and copied when it must change.
class ListenerList {
public:
    /// Removes every listener that `owner` owns.
    void RemoveAllOf(const Object* owner);
    void Clear() { _listeners = nullptr; }
    bool HasListeners() const;
    /// How many listeners it calls, those whose owner has gone left out.
    int ListenerCount() const;

protected:
    using Listeners = std::vector<CallbackHandle>;

    void AddListener(const CallbackHandle& listener);
    void RemoveListener(const CallbackHandle& listener);

    std::shared_ptr<Listeners> _listeners;

private:
    Listeners& Edit();
};

}  // namespace Detail

/// Calls any number of listeners, in the order in which they were added. A firing calls those that were there
/// when it began, whatever they add or remove meanwhile. Listeners whose owner has gone drop out by
/// themselves.
template <class... Args>
class Event : public Detail::ListenerList {
public:
    using Listener = Callback<void(Args...)>;

    void Add(const Listener& listener) { AddListener(listener); }

    /// Removes the listener added last that equals `listener`: `Remove({this, &Shop::OnBought})`.
    void Remove(const Listener& listener) { RemoveListener(listener); }

    /// Makes `listener` the only one.
    void Set(const Listener& listener) {
        Clear();
        Add(listener);
    }

    void operator()(Args... args) const {
        const std::shared_ptr<Listeners> listeners = _listeners;
        if (!listeners) {
            return;
        }
        for (const Detail::CallbackHandle& handle : *listeners) {
            Listener listener;
            static_cast<Detail::CallbackHandle&>(listener) = handle;
            listener(args...);
        }
    }
};

}  // namespace Engine

/*
 * Keeps an event's listeners in a shared list that is copied before a change if anyone else holds
 * it, so a firing can go on through its own snapshot. Changes to an existing list go through Edit,
 * while Clear just lets go of it.
 */
#include "engine/core/event.h"

#include <algorithm>

namespace Engine::Detail {

void ListenerList::RemoveAllOf(const Object* owner) {
    if (_listeners) {
        std::erase_if(Edit(), [owner](const CallbackHandle& listener) { return listener.IsOwnedBy(owner); });
    }
}

bool ListenerList::HasListeners() const {
    return _listeners && std::ranges::any_of(
                             *_listeners, [](const CallbackHandle& listener) { return listener != nullptr; });
}

int ListenerList::ListenerCount() const {
    return _listeners ? static_cast<int>(std::ranges::count_if(
                            *_listeners, [](const CallbackHandle& listener) { return listener != nullptr; }))
                      : 0;
}

void ListenerList::AddListener(const CallbackHandle& listener) {
    if (listener) {
        Edit().push_back(listener);
    }
}

void ListenerList::RemoveListener(const CallbackHandle& listener) {
    if (!_listeners) {
        return;
    }
    Listeners& listeners = Edit();
    // Searching backwards finds the latest equal listener.
    const auto found = std::find(listeners.rbegin(), listeners.rend(), listener);
    if (found != listeners.rend()) {
        // The base of a reverse iterator lies one past its element, hence the step.
        listeners.erase(std::next(found).base());
    }
}

ListenerList::Listeners& ListenerList::Edit() {
    // The count is 0 without a list and above 1 during a firing.
    if (_listeners.use_count() != 1) {
        _listeners = _listeners ? std::make_shared<Listeners>(*_listeners) : std::make_shared<Listeners>();
    }
    std::erase_if(*_listeners, [](const CallbackHandle& listener) { return !listener; });
    return *_listeners;
}

}  // namespace Engine::Detail

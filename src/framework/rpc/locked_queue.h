#pragma once

#include <algorithm>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>
#include <utility>

namespace Tessark {

/// A first-in, first-out queue that threads share. It only ever moves its elements.
template <class T>
class LockedQueue {
public:
    void Push(T element) {
        const std::lock_guard lock(_mutex);
        _elements.push_back(std::move(element));
    }

    void PushAll(std::deque<T> elements) {
        const std::lock_guard lock(_mutex);
        std::ranges::move(elements, std::back_inserter(_elements));
    }

    /// Removes the first element that passes `test`.
    template <class Test>
    std::optional<T> TakeFirst(Test test) {
        const std::lock_guard lock(_mutex);
        const auto found = std::ranges::find_if(_elements, test);
        if (found == _elements.end()) {
            return std::nullopt;
        }
        std::optional<T> element = std::move(*found);
        _elements.erase(found);
        return element;
    }

    std::optional<T> TakeFirst() {
        return TakeFirst([](const T&) { return true; });
    }

    std::deque<T> TakeAll() {
        const std::lock_guard lock(_mutex);
        return std::exchange(_elements, {});
    }

    /// `test` runs under the lock.
    template <class Test>
    bool Any(Test test) const {
        const std::lock_guard lock(_mutex);
        return std::ranges::any_of(_elements, test);
    }

    bool IsEmpty() const {
        const std::lock_guard lock(_mutex);
        return _elements.empty();
    }

private:
    mutable std::mutex _mutex;
    std::deque<T> _elements;
};

}  // namespace Tessark

#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Engine {

/// A null or destroyed `Ref`, a null `Message` or an absent table was used.
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// `pointerInfo` is `typeid(T*)`, so that `T` may be incomplete.
[[noreturn]] void ThrowNullReference(const std::type_info& pointerInfo);
[[noreturn]] void ThrowOutOfRange(int64_t index, size_t size);

/// Writes an exception that reached a component boundary to the engine's log.
void LogException(const std::exception& error, std::string_view where = {});

/// True when `index`, of any integer type, names an element of `list`.
template <class List, std::integral Index>
bool IsValidIndex(const List& list, Index index) {
    return std::cmp_greater_equal(index, 0) && std::cmp_less(index, std::size(list));
}

/// `list[index]`, throwing `std::out_of_range` where that would be undefined.
template <class List, std::integral Index>
decltype(auto) At(List&& list, Index index) {
    if (!IsValidIndex(list, index)) {
        ThrowOutOfRange(static_cast<int64_t>(index), std::size(list));
    }
    return list[index];
}

/// `*pointer`, throwing `NullReferenceError` for null.
template <class T>
T& Require(T* pointer) {
    if (pointer == nullptr) {
        ThrowNullReference(typeid(T*));
    }
    return *pointer;
}

/// A component boundary: runs `work`, logs what it throws, and tells whether it ran to its end.
template <class Work>
bool Guarded(Work&& work, std::string_view where = {}) {
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        LogException(error, where);
        return false;
    }
}

}  // namespace Engine

#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "sdk/bridge/record.h"

namespace Plosk {

class IJavaObject;

/// A reference to a Java object or class. Dropping the last copy releases it.
using JavaRef = std::shared_ptr<IJavaObject>;

/// An argument or a result. Null and void are `std::monostate`.
class NativeValue {
public:
    using Content = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string,
                                 std::vector<std::string>, JavaRef>;

    NativeValue() = default;
    NativeValue(const OptionalText& text) : _content(text ? Content(*text) : Content()) {}
    template <class T>
        requires std::convertible_to<T, Content>
    NativeValue(T value) : _content(std::move(value)) {}

    /// None for null and for any other type.
    template <class T>
    std::optional<T> TryAs() const {
        const T* value = std::get_if<T>(&_content);
        return value != nullptr ? std::optional(*value) : std::nullopt;
    }

    /// The same, with a default-constructed value for none.
    template <class T>
    T As() const {
        return TryAs<T>().value_or(T{});
    }

    bool operator==(const NativeValue&) const = default;

private:
    Content _content;
};

using NativeArguments = std::vector<NativeValue>;

/// An instance, or a class with its static members. A Java exception is thrown as a `std::exception`.
class IJavaObject {
public:
    virtual ~IJavaObject() = default;
    virtual NativeValue Call(std::string_view method, const NativeArguments& arguments = {}) = 0;
    virtual NativeValue GetField(std::string_view name) = 0;
};

/// All that the SDK needs of a Java machine.
class IJavaBridge {
public:
    virtual ~IJavaBridge() = default;
    /// By the constructor without arguments. Both throw for an unknown class.
    virtual JavaRef Construct(std::string_view className) = 0;
    virtual JavaRef FindClass(std::string_view className) = 0;
    virtual bool PushLocalFrame(int capacity) = 0;
    virtual void PopLocalFrame() = 0;
    virtual void ClearPendingException() = 0;
};

}  // namespace Plosk

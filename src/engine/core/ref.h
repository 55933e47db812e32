#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/errors.h"

namespace Engine {

class Object;

namespace Detail {

/// The counts of one object. It outlives the object for as long as any handle points to it.
struct Lifetime {
    /// Null once the object has expired or been deleted.
    Object* object = nullptr;
    uint32_t owners = 0;
    uint32_t observers = 0;
    bool isQueued = false;
};

Lifetime* LifetimeOf(const Object* object);
void ReleaseOwner(Lifetime* lifetime);
void ReleaseObserver(Lifetime* lifetime);

/// Interfaces are plain abstract classes, so a pointer to one is cast across to the object that implements
/// it.
template <class T>
Lifetime* FindLifetime(const T* pointer) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return LifetimeOf(pointer);
    } else {
        return pointer != nullptr ? LifetimeOf(&dynamic_cast<const Object&>(*pointer)) : nullptr;
    }
}

/// What `Ref` and `Weak` have in common, free of the pointee's type.
class Handle {
public:
    /// False for a null handle and for one whose object has been destroyed.
    explicit operator bool() const { return _lifetime != nullptr && _lifetime->object != nullptr; }
    bool operator==(std::nullptr_t) const { return !*this; }

    /// Handles are equal when they were made from the same object, even after it has been destroyed.
    bool operator==(const Handle& other) const { return _lifetime == other._lifetime; }

    template <class T>
    bool operator==(const T* pointer) const {
        return pointer != nullptr ? _lifetime == FindLifetime(pointer) : !*this;
    }

    Object* GetObject() const { return _lifetime != nullptr ? _lifetime->object : nullptr; }
    Lifetime* GetLifetime() const { return _lifetime; }

protected:
    Handle() = default;
    Handle(Lifetime* lifetime, void* pointer) : _lifetime(lifetime), _pointer(pointer) {}

    void* Pointer() const {
        return _lifetime != nullptr && _lifetime->object != nullptr ? _pointer : nullptr;
    }

    void Swap(Handle& other) noexcept {
        std::swap(_lifetime, other._lifetime);
        std::swap(_pointer, other._pointer);
    }

    Lifetime* _lifetime = nullptr;
    void* _pointer = nullptr;
};

class OwningHandle : public Handle {
public:
    OwningHandle() = default;
    OwningHandle(Lifetime* lifetime, void* pointer);
    OwningHandle(const OwningHandle& other);
    OwningHandle(OwningHandle&& other) noexcept;
    OwningHandle& operator=(OwningHandle other) noexcept;
    ~OwningHandle();
};

class ObservingHandle : public Handle {
public:
    ObservingHandle() = default;
    ObservingHandle(Lifetime* lifetime, void* pointer);
    ObservingHandle(const ObservingHandle& other);
    ObservingHandle(ObservingHandle&& other) noexcept;
    ObservingHandle& operator=(ObservingHandle other) noexcept;
    ~ObservingHandle();
};

}  // namespace Detail

template <class T>
class Weak;

/// Shared ownership of an `Object`, or of an interface that one implements. `T` may be forward-declared
/// wherever the handle is only stored, copied or tested. Using a null or destroyed one throws.
template <class T>
class Ref : public Detail::OwningHandle {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : OwningHandle(Detail::FindLifetime(pointer), Erase(pointer)) {}

    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Ref(const Ref<U>& other) : OwningHandle(other.GetLifetime(), Erase(other.Get())) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Weak<U>& other) : OwningHandle(other.GetLifetime(), Erase(other.Get())) {}

    /// For the engine's own use: `pointer` is the `T` within the object that `lifetime` counts.
    Ref(Detail::Lifetime* lifetime, T* pointer) : OwningHandle(lifetime, Erase(pointer)) {}

    /// Null for a null handle and for a destroyed object.
    T* Get() const { return static_cast<T*>(Pointer()); }
    T* operator->() const { return &Require(Get()); }
    T& operator*() const { return Require(Get()); }

    void Reset() { *this = nullptr; }

private:
    static void* Erase(T* pointer) { return const_cast<std::remove_const_t<T>*>(pointer); }
};

/// A back pointer: used like a `Ref`, but it keeps nothing alive and turns null when its object is deleted.
template <class T>
class Weak : public Detail::ObservingHandle {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* pointer) : ObservingHandle(Detail::FindLifetime(pointer), Erase(pointer)) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Weak(const Ref<U>& other) : ObservingHandle(other.GetLifetime(), Erase(other.Get())) {}

    template <class U>
        requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
    Weak(const Weak<U>& other) : ObservingHandle(other.GetLifetime(), Erase(other.Get())) {}

    T* Get() const { return static_cast<T*>(Pointer()); }
    T* operator->() const { return &Require(Get()); }
    T& operator*() const { return Require(Get()); }

    Ref<T> Lock() const { return *this; }
    void Reset() { *this = nullptr; }

private:
    static void* Erase(T* pointer) { return const_cast<std::remove_const_t<T>*>(pointer); }
};

template <class T>
Weak(Ref<T>) -> Weak<T>;
template <class T>
Ref(Weak<T>) -> Ref<T>;

/// The object as a `T`, or null when it is none.
template <class T, class U>
Ref<T> Cast(U* pointer) {
    return dynamic_cast<T*>(pointer);
}

template <class T>
Ref<T> Cast(const Detail::Handle& handle) {
    return Cast<T>(handle.GetObject());
}

template <class T, class U>
bool Is(const U* pointer) {
    return dynamic_cast<const T*>(pointer) != nullptr;
}

template <class T>
bool Is(const Detail::Handle& handle) {
    return Is<T>(handle.GetObject());
}

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& ref) const { return std::hash<const void*>{}(ref.GetLifetime()); }
};

template <class T>
struct std::hash<Engine::Weak<T>> {
    size_t operator()(const Engine::Weak<T>& ref) const {
        return std::hash<const void*>{}(ref.GetLifetime());
    }
};

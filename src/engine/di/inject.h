#pragma once

#include <string_view>

#include "engine/core/object.h"

namespace Engine {

namespace Detail {

/// One injected member of an object, free of the service's type.
class Dependency {
public:
    Dependency(const Dependency&) = delete;
    Dependency& operator=(const Dependency&) = delete;

protected:
    Dependency(Object* owner, Type contract, const char* id, bool isOptional);

    /// The service as its contract; null only for an optional one that nothing is bound for.
    void* Service() const { return _service ? _address : Resolve(); }
    Lifetime* ServiceLifetime() const { return _service.GetLifetime(); }

private:
    friend class Engine::Container;

    void* Resolve() const;

    Object* _owner;
    Dependency* _next;
    Type _contract;
    const char* _id;
    bool _isOptional;

    // Containers own single instances, so that services which inject each other can be freed.
    mutable Weak<Object> _service;
    mutable Ref<Object> _transientService;
    mutable void* _address = nullptr;
};

}  // namespace Detail

/// A service from the owner's container, resolved on first use, so that services may inject each other. `T`
/// may be forward-declared in the header.
///
///     Inject<HudController> _hudController{this};
///     Inject<IGameServiceTransport> _httpTransport{this, "http"};
template <class T>
class Inject : public Detail::Dependency {
public:
    explicit Inject(Object* owner, const char* id = "") : Inject(owner, id, false) {}

    T* Get() const { return static_cast<T*>(Service()); }
    T* operator->() const { return &Require(Get()); }
    T& operator*() const { return Require(Get()); }

    template <class U>
        requires std::is_convertible_v<T*, U*>
    operator Ref<U>() const {
        T* service = Get();
        return {service != nullptr ? ServiceLifetime() : nullptr, service};
    }

protected:
    Inject(Object* owner, const char* id, bool isOptional) : Dependency(owner, TypeOf<T>(), id, isOptional) {}
};

/// A service that may not be bound: test it before use.
template <class T>
class InjectOptional : public Inject<T> {
public:
    explicit InjectOptional(Object* owner, const char* id = "") : Inject<T>(owner, id, true) {}

    explicit operator bool() const { return this->Get() != nullptr; }
};

}  // namespace Engine

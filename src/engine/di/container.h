#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/object.h"

namespace Engine {

/// Nothing is bound for a type that an object needs.
class BindingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace Detail {
std::string DescribeMissingBinding(Type contract, std::string_view id, Type requester);
}

/// A service bound as this is initialized by `Container::Start`.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

/// A service bound as this is ticked by `Container::Tick`.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

/// A service bound as this is told when its container is disposed.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

/// How a container comes by one service. Unless told otherwise it makes a single instance, on first use.
class Binding {
public:
    using Factory = Callback<Ref<Object>(Container&)>;

    Binding(Container& container, Factory factory) : _container(container), _factory(std::move(factory)) {}

    /// Serves the same instance under further types.
    template <class... Contracts>
    Binding& AlsoAs() {
        (AddContract(TypeOf<Contracts>()), ...);
        return *this;
    }

    /// Serves only those who ask with this id.
    Binding& WithId(std::string_view id);
    /// Makes a new instance for every request, owned by whoever asked.
    Binding& Transient();
    /// Makes the instance in `Container::Start`.
    Binding& Eager();

    bool IsTransient() const { return _isTransient; }
    /// False once the instance has gone and no other can be made.
    bool CanServe() const { return _instance || _factory; }

private:
    friend class Container;

    void AddContract(Type contract);

    Container& _container;
    Factory _factory;
    std::string _id;
    bool _isTransient = false;
    bool _isEager = false;
    bool _isBeingMade = false;
    Ref<Object> _ownedInstance;
    Weak<Object> _instance;
};

/// A scope of services: the project's, the game's, or one battle's. It owns its single instances until it is
/// disposed, and asks its parent for what it does not bind itself. The latest binding of a type holds.
///
///     container.Bind<HudController>();
///     container.Bind<IGameServiceTransport, HttpGameServiceTransport>().WithId("http");
///     container.Bind<PlayerDomainController>().AlsoAs<IPlayerIdProvider>();
class Container final : public Object {
public:
    explicit Container(Ref<Container> parent = nullptr);
    ~Container() override;

    Ref<Container> CreateChild() { return New<Container>(this); }

    /// Makes this the container of all objects that were given none, as those made by a plain `New`.
    void MakeDefault();
    static Container* Default();

    template <class Contract, class Concrete = Contract, class... Args>
    Binding& Bind(Args... args) {
        static_assert(std::is_base_of_v<Contract, Concrete>);
        return BindFactory<Contract>(
            {Unowned, [args...](Container& scope) { return scope.Instantiate<Concrete>(args...); }});
    }

    /// For a service that takes more than a constructor call, such as a component on a new scene object.
    template <class Contract>
    Binding& BindFactory(Binding::Factory factory) {
        return AddBinding(TypeOf<Contract>(), std::move(factory));
    }

    /// Binds an object that exists already. One that has no container yet is injected from this one.
    template <class Contract>
    Binding& BindInstance(const Ref<Contract>& instance) {
        return AddInstance(TypeOf<Contract>(), instance.GetObject());
    }

    template <class Contract>
    void Unbind(std::string_view id = {}) {
        Unbind(TypeOf<Contract>(), id);
    }
    void Unbind(Type contract, std::string_view id = {});

    template <class Contract>
    bool HasBinding(std::string_view id = {}) {
        return FindBinding(TypeOf<Contract>(), id) != nullptr;
    }

    /// Throws `BindingError` when nothing is bound.
    template <class Contract>
    Ref<Contract> Resolve(std::string_view id = {}) {
        return Narrow<Contract>(Resolve(TypeOf<Contract>(), id));
    }
    Ref<Object> Resolve(Type contract, std::string_view id = {});

    /// Null when nothing is bound.
    template <class Contract>
    Ref<Contract> TryResolve(std::string_view id = {}) {
        return Narrow<Contract>(TryResolve(TypeOf<Contract>(), id));
    }
    Ref<Object> TryResolve(Type contract, std::string_view id = {});

    /// The services of all bindings of the type, whatever their ids: this container's in order, then its
    /// parent's.
    template <class Contract>
    std::vector<Ref<Contract>> ResolveAll() {
        std::vector<Ref<Contract>> services;
        for (const Ref<Object>& service : ResolveAll(TypeOf<Contract>())) {
            services.push_back(Narrow<Contract>(service));
        }
        return services;
    }
    std::vector<Ref<Object>> ResolveAll(Type contract);

    /// Makes an object, bound or not, whose `Inject` members come from this container.
    template <class T, class... Args>
    Ref<T> Instantiate(Args&&... args) {
        return Detail::Construct<T>(this, std::forward<Args>(args)...);
    }
    /// The same for a class named by `REGISTER_TYPE`.
    Ref<Object> Instantiate(Type type) { return type.Create(this); }

    /// From now on `object`'s `Inject` members come from this container.
    void InjectInto(Object& object);

    /// Makes the eager services and then initializes the initializable ones, each in binding order.
    void Start();
    /// Ticks this container's own tickable services in binding order, each behind a component boundary.
    void Tick();

    /// Disposes the child containers and the disposable services, latest first, and lets go of all instances.
    /// An object that lives on for a late callback still reaches the parent's services, and those of this
    /// container's that live on too.
    void Dispose();
    bool IsDisposed() const { return _isDisposed; }

    /// Makes every service that is bound here and lists the `Inject` members among them that nothing is bound
    /// for.
    std::vector<std::string> FindMissingBindings();
    /// The same for the members of one object.
    static std::vector<std::string> FindMissingBindings(const Object& object);

private:
    friend class Binding;
    friend class Detail::Dependency;

    template <class Contract>
    static Ref<Contract> Narrow(const Ref<Object>& service) {
        if (!service) {
            return nullptr;
        }
        return {service.GetLifetime(), static_cast<Contract*>(service->As(TypeOf<Contract>()))};
    }

    Binding& AddBinding(Type contract, Binding::Factory factory);
    Binding& AddInstance(Type contract, Object* instance);
    Binding* FindBinding(Type contract, std::string_view id);
    std::vector<Binding*> OwnBindings(Type contract) const;
    static Ref<Object> Serve(Binding& binding, Type contract);

    Ref<Container> _parent;
    std::vector<Weak<Container>> _children;
    std::vector<std::unique_ptr<Binding>> _bindings;
    std::unordered_map<Type, std::vector<Binding*>> _bindingsByContract;
    std::vector<Weak<ITickable>> _tickables;
    bool _isDisposed = false;
};

}  // namespace Engine

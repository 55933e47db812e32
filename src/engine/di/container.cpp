#include "engine/di/container.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/di/inject.h"

namespace Engine {

namespace {

Weak<Container> s_defaultContainer;

}  // namespace

std::string Detail::DescribeMissingBinding(Type contract, std::string_view id, Type requester) {
    std::string text = "Nothing is bound for " + contract.FullName();
    if (!id.empty()) {
        text += fmt::format(" with the id \"{}\"", id);
    }
    if (requester) {
        text += ", which " + requester.FullName() + " needs";
    }
    return text;
}

Binding& Binding::WithId(std::string_view id) {
    _id = id;
    return *this;
}

Binding& Binding::Transient() {
    _isTransient = true;
    return *this;
}

Binding& Binding::Eager() {
    _isEager = true;
    return *this;
}

void Binding::AddContract(Type contract) {
    _container._bindingsByContract[contract].push_back(this);
}

Container::Container(Ref<Container> parent) : _parent(std::move(parent)) {
    if (_parent) {
        std::erase(_parent->_children, nullptr);
        _parent->_children.emplace_back(this);
    }
    // A container serves itself without owning itself.
    AddBinding(TypeOf<Container>(), nullptr)._instance = this;
}

Container::~Container() = default;

void Container::MakeDefault() {
    s_defaultContainer = this;
}

Container* Container::Default() {
    return s_defaultContainer.Get();
}

Binding& Container::AddBinding(Type contract, Binding::Factory factory) {
    Binding& binding = *_bindings.emplace_back(std::make_unique<Binding>(*this, std::move(factory)));
    binding.AddContract(contract);
    return binding;
}

Binding& Container::AddInstance(Type contract, Object* instance) {
    if (Require(instance).OwnScope() == nullptr) {
        InjectInto(*instance);
    }
    Binding& binding = AddBinding(contract, nullptr);
    binding._instance = instance;
    binding._ownedInstance = _isDisposed ? nullptr : instance;
    return binding;
}

void Container::Unbind(Type contract, std::string_view id) {
    std::erase_if(_bindingsByContract[contract], [id](const Binding* binding) { return binding->_id == id; });
    std::erase_if(_bindings, [this](const std::unique_ptr<Binding>& binding) {
        return !binding->_isBeingMade && std::ranges::none_of(_bindingsByContract, [&](const auto& entry) {
            return std::ranges::find(entry.second, binding.get()) != entry.second.end();
        });
    });
}

Binding* Container::FindBinding(Type contract, std::string_view id) {
    if (const auto entry = _bindingsByContract.find(contract); entry != _bindingsByContract.end()) {
        const auto latest = std::find_if(entry->second.rbegin(), entry->second.rend(),
                                         [id](const Binding* binding) { return binding->_id == id; });
        if (latest != entry->second.rend()) {
            return *latest;
        }
    }
    return _parent ? _parent->FindBinding(contract, id) : nullptr;
}

std::vector<Binding*> Container::OwnBindings(Type contract) const {
    const auto entry = _bindingsByContract.find(contract);
    return entry != _bindingsByContract.end() ? entry->second : std::vector<Binding*>();
}

Ref<Object> Container::Serve(Binding& binding, Type contract) {
    if (binding._instance) {
        return binding._instance;
    }
    if (!binding._factory) {
        throw BindingError(contract.FullName() + " has been destroyed, or disposed with its container");
    }
    if (binding._isBeingMade && !binding._isTransient) {
        throw BindingError(contract.FullName() + " is needed by its own constructor");
    }

    binding._isBeingMade = true;
    Ref<Object> service;
    try {
        service = binding._factory(binding._container);
    } catch (...) {
        binding._isBeingMade = false;
        throw;
    }
    binding._isBeingMade = false;

    if (service->OwnScope() == nullptr) {
        binding._container.InjectInto(*service);
    }
    if (!binding._isTransient) {
        binding._instance = service;
        binding._ownedInstance = service;
    }
    return service;
}

Ref<Object> Container::Resolve(Type contract, std::string_view id) {
    Binding* binding = FindBinding(contract, id);
    if (binding == nullptr) {
        throw BindingError(Detail::DescribeMissingBinding(contract, id, {}));
    }
    return Serve(*binding, contract);
}

Ref<Object> Container::TryResolve(Type contract, std::string_view id) {
    Binding* binding = FindBinding(contract, id);
    return binding != nullptr && binding->CanServe() ? Serve(*binding, contract) : nullptr;
}

std::vector<Ref<Object>> Container::ResolveAll(Type contract) {
    std::vector<Ref<Object>> services;
    for (Container* scope = this; scope != nullptr; scope = scope->_parent.Get()) {
        for (Binding* binding : scope->OwnBindings(contract)) {
            services.push_back(Serve(*binding, contract));
        }
    }
    return services;
}

void Container::InjectInto(Object& object) {
    if (object._scope == this || &object == this) {
        return;
    }
    object._scope = this;
    for (Detail::Dependency* member = object._dependencies; member != nullptr; member = member->_next) {
        member->_service = nullptr;
        member->_transientService = nullptr;
    }
}

void Container::Start() {
    // By index: a constructor may add bindings.
    for (size_t index = 0; index < _bindings.size(); ++index) {
        if (_bindings[index]->_isEager) {
            Serve(*_bindings[index], TypeOf<Object>());
        }
    }
    _tickables.clear();
    for (Binding* binding : OwnBindings(TypeOf<ITickable>())) {
        _tickables.emplace_back(Narrow<ITickable>(Serve(*binding, TypeOf<ITickable>())));
    }
    for (Binding* binding : OwnBindings(TypeOf<IInitializable>())) {
        Narrow<IInitializable>(Serve(*binding, TypeOf<IInitializable>()))->Initialize();
    }
}

void Container::Tick() {
    for (size_t index = 0; index < _tickables.size(); ++index) {
        if (const Ref<ITickable> service = _tickables[index]) {
            Guarded([&] { service->Tick(); }, service.GetObject()->GetType().Name());
        }
    }
}

void Container::Dispose() {
    if (std::exchange(_isDisposed, true)) {
        return;
    }
    const std::vector<Weak<Container>> children = std::exchange(_children, {});
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (*child) {
            (*child)->Dispose();
        }
    }
    const std::vector<Binding*> disposables = OwnBindings(TypeOf<IDisposable>());
    for (auto binding = disposables.rbegin(); binding != disposables.rend(); ++binding) {
        if (const Ref<IDisposable> service = Narrow<IDisposable>((*binding)->_instance)) {
            Guarded([&] { service->Dispose(); }, service.GetObject()->GetType().Name());
        }
    }
    _tickables.clear();
    for (const std::unique_ptr<Binding>& binding : _bindings) {
        binding->_factory = nullptr;
        binding->_ownedInstance = nullptr;
    }
}

std::vector<std::string> Container::FindMissingBindings() {
    std::vector<std::string> problems;
    for (size_t index = 0; index < _bindings.size(); ++index) {
        const Ref<Object> service = Serve(*_bindings[index], TypeOf<Object>());
        std::ranges::move(FindMissingBindings(*service), std::back_inserter(problems));
    }
    return problems;
}

std::vector<std::string> Container::FindMissingBindings(const Object& object) {
    std::vector<std::string> problems;
    for (const Detail::Dependency* member = object._dependencies; member != nullptr; member = member->_next) {
        if (!member->_isOptional && object.Scope().FindBinding(member->_contract, member->_id) == nullptr) {
            problems.push_back(
                Detail::DescribeMissingBinding(member->_contract, member->_id, object.GetType()));
        }
    }
    return problems;
}

}  // namespace Engine

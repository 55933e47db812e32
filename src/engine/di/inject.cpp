#include "engine/di/inject.h"

#include "engine/di/container.h"

namespace Engine::Detail {

Dependency::Dependency(Object* owner, Type contract, const char* id, bool isOptional)
    : _owner(owner),
      _next(std::exchange(owner->_dependencies, this)),
      _contract(contract),
      _id(id),
      _isOptional(isOptional) {}

void* Dependency::Resolve() const {
    Container* scope = _owner->OwnScope() != nullptr ? _owner->OwnScope() : Container::Default();
    Binding* binding = scope != nullptr ? scope->FindBinding(_contract, _id) : nullptr;
    if (_isOptional && (binding == nullptr || !binding->CanServe())) {
        return nullptr;
    }
    if (binding == nullptr) {
        throw BindingError(DescribeMissingBinding(_contract, _id, _owner->GetType()));
    }

    const Ref<Object> service = Container::Serve(*binding, _contract);
    _address = service->As(_contract);
    if (_address == nullptr) {
        throw BindingError(service->GetType().FullName() + " is bound as " + _contract.FullName() +
                           ", which it does not derive from");
    }
    _service = service;
    _transientService = binding->IsTransient() ? service : nullptr;
    return _address;
}

}  // namespace Engine::Detail

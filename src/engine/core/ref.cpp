/*
 * Keeps the counts in `Lifetime` in step with the handles: a handle with a lifetime adds one when
 * constructed and releases one when destroyed.
 */
#include "engine/core/ref.h"

namespace Engine::Detail {

OwningHandle::OwningHandle(Lifetime* lifetime, void* pointer) : Handle(lifetime, pointer) {
    if (_lifetime != nullptr) {
        ++_lifetime->owners;
    }
}

OwningHandle::OwningHandle(const OwningHandle& other) : OwningHandle(other._lifetime, other._pointer) {}

OwningHandle::OwningHandle(OwningHandle&& other) noexcept {
    // Swapping with a handle that is still empty leaves the other one null, so no count changes.
    Swap(other);
}

// The parameter already holds its own count. After the swap it carries the old object, which is
// released when the parameter is destroyed, so self-assignment works.
OwningHandle& OwningHandle::operator=(OwningHandle other) noexcept {
    Swap(other);
    return *this;
}

OwningHandle::~OwningHandle() {
    if (_lifetime != nullptr) {
        ReleaseOwner(_lifetime);
    }
}

ObservingHandle::ObservingHandle(Lifetime* lifetime, void* pointer) : Handle(lifetime, pointer) {
    if (_lifetime != nullptr) {
        ++_lifetime->observers;
    }
}

ObservingHandle::ObservingHandle(const ObservingHandle& other)
    : ObservingHandle(other._lifetime, other._pointer) {}

ObservingHandle::ObservingHandle(ObservingHandle&& other) noexcept {
    Swap(other);
}

ObservingHandle& ObservingHandle::operator=(ObservingHandle other) noexcept {
    Swap(other);
    return *this;
}

ObservingHandle::~ObservingHandle() {
    if (_lifetime != nullptr) {
        ReleaseObserver(_lifetime);
    }
}

}  // namespace Engine::Detail

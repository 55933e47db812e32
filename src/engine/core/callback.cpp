/*
 * Counts the copies of a callback's body, which together hold one reference to the owner, strong
 * or observing. The last copy to go gives that reference back and then destroys the body.
 */
#include "engine/core/callback.h"

namespace Engine::Detail {

CallbackHandle::CallbackHandle(const CallbackHandle& other) : _body(other._body) {
    if (_body != nullptr) {
        ++_body->copies;
    }
}

CallbackHandle::CallbackHandle(CallbackHandle&& other) noexcept
    : _body(std::exchange(other._body, nullptr)) {}

// `other` is a copy of its own: after the swap it lets go of the old body as it ends, and
// assigning a callback to itself works.
CallbackHandle& CallbackHandle::operator=(CallbackHandle other) noexcept {
    std::swap(_body, other._body);
    return *this;
}

CallbackHandle::~CallbackHandle() {
    if (_body == nullptr || --_body->copies > 0) {
        return;
    }
    if (_body->owner != nullptr) {
        (_body->keepsOwnerAlive ? ReleaseOwner : ReleaseObserver)(_body->owner);
    }
    _body->destroy(_body);
}

CallbackHandle::operator bool() const {
    return _body != nullptr && (_body->owner == nullptr || _body->owner->object != nullptr);
}

bool CallbackHandle::operator==(const CallbackHandle& other) const {
    if (_body == other._body) {
        return true;
    }
    // Without the isMethod tests, two different lambdas of one owner would be equal, as their
    // method bytes are all zero.
    return _body != nullptr && other._body != nullptr && _body->isMethod && other._body->isMethod &&
           _body->owner == other._body->owner && _body->method == other._body->method;
}

bool CallbackHandle::IsOwnedBy(const Object* owner) const {
    return _body != nullptr && owner != nullptr && _body->owner == LifetimeOf(owner);
}

// Needs a body that is already stored and has no owner yet, since an earlier owner's count would
// not be given back.
void CallbackHandle::SetOwner(Lifetime* owner, bool keepAlive) {
    if (owner == nullptr) {
        // A null owner is one that has gone.
        *this = CallbackHandle();
        return;
    }
    _body->owner = owner;
    _body->keepsOwnerAlive = keepAlive;
    ++(keepAlive ? owner->owners : owner->observers);
}

}  // namespace Engine::Detail

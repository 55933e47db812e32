#pragma once

#include <stdexcept>
#include <string>

#include "sandbox/core/vocabulary.h"

namespace Taviolo::Sandbox {

/// Ends a call with an error code. Whatever the call had changed of the saved game is undone.
class Refusal : public std::runtime_error {
public:
    Refusal(ResponseCode code, const std::string& reason) : std::runtime_error(reason), Code(code) {}

    const ResponseCode Code;
};

/// A refusal that a correct client could not have earned: a reward claimed twice or never offered, a price
/// that it showed as affordable, a feature that it showed as locked, an id that it was never given or was
/// told is gone, a battle ended twice or never started, a request out of order or malformed. The server keeps
/// each, with its request, and a journey fails on one that it does not expect. What another device, another
/// player or the passing of time may have brought about is an ordinary refusal.
class ClientFault : public Refusal {
public:
    using Refusal::Refusal;
};

[[noreturn]] inline void Refuse(ResponseCode code, const std::string& reason = {}) {
    throw Refusal(code, reason);
}

inline void RefuseUnless(bool condition, ResponseCode code = BadRequest, const std::string& reason = {}) {
    if (!condition) {
        Refuse(code, reason);
    }
}

/// `*pointer`, or a refusal with `NotFound`.
template <class T>
T& Found(T* pointer) {
    RefuseUnless(pointer != nullptr, NotFound);
    return *pointer;
}

/// Refuses a call as a client fault. `reason` says what the client should have known.
[[noreturn]] inline void CallOut(ResponseCode code, const std::string& reason) {
    throw ClientFault(code, reason);
}

inline void CallOutUnless(bool condition, ResponseCode code, const std::string& reason) {
    if (!condition) {
        CallOut(code, reason);
    }
}

/// `*pointer`, or a client fault with `NotFound`: for what the client names by an id that it was given.
template <class T>
T& Given(T* pointer, const std::string& what) {
    CallOutUnless(pointer != nullptr, NotFound, "no such " + what);
    return *pointer;
}

}  // namespace Taviolo::Sandbox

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

}  // namespace Taviolo::Sandbox

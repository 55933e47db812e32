#pragma once

#include <cstdint>
#include <limits>

#include "sandbox/core/vocabulary.h"

namespace Taviolo::Sandbox {

/// A way for the sandbox to misbehave, for `Server::Inject`.
struct Fault {
    enum class Kind { Fail, Delay, Garble, Ignore, Drop };

    static constexpr int ALWAYS = std::numeric_limits<int>::max();

    /// Answers with this response code or, for a file, this HTTP status.
    static Fault Fail(int code) { return {.What = Kind::Fail, .Code = code}; }
    /// Does the work at once, but answers late.
    static Fault Delay(TimeSpan delay) { return {.What = Kind::Delay, .Wait = delay}; }
    /// Answers with bytes that do not parse.
    static Fault Garble() { return {.What = Kind::Garble}; }
    /// Never answers.
    static Fault Ignore() { return {.What = Kind::Ignore}; }
    /// Cuts the connection instead of answering.
    static Fault Drop() { return {.What = Kind::Drop}; }

    Kind What = Kind::Delay;
    int Code = 0;
    TimeSpan Wait;
};

}  // namespace Taviolo::Sandbox

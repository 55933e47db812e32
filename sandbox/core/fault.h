#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "sandbox/core/vocabulary.h"

namespace Taviolo::Sandbox {

/// A way for the sandbox to misbehave, for `Server::Inject`.
struct Fault {
    enum class Kind { Fail, Delay, Garble, Empty, Ignore, TimeOut, Drop, Stall, Hold, Cut, Trickle };

    static constexpr int ALWAYS = std::numeric_limits<int>::max();
    /// How long a client's transfer waits for a byte in the machine's time. Its time-outs on the clock end a
    /// call over HTTP, and a download that moves too slowly, sooner.
    static constexpr int STALL_S = 120;

    /// Answers with this response code or, for a file, this HTTP status; a code that is no status fails a
    /// file with a server error.
    static Fault Fail(int code) { return {.What = Kind::Fail, .Code = code}; }
    /// Does the work at once, but answers late.
    static Fault Delay(TimeSpan delay) { return {.What = Kind::Delay, .Wait = delay}; }
    /// Answers with bytes that do not parse.
    static Fault Garble() { return {.What = Kind::Garble}; }
    /// Answers with success and nothing else: an empty payload, or an empty file.
    static Fault Empty() { return {.What = Kind::Empty}; }
    /// Never answers.
    static Fault Ignore() { return {.What = Kind::Ignore}; }
    /// Never answers a call on the socket. A download or a call over HTTP goes unanswered until the client's
    /// transfer would have given up for want of bytes, and then its connection is cut.
    static Fault TimeOut() { return {.What = Kind::TimeOut, .Wait = TimeSpan::FromSeconds(STALL_S)}; }
    /// Cuts the connection instead of answering.
    static Fault Drop() { return {.What = Kind::Drop}; }
    /// Sends a file's first `bytes` and then nothing more, until the client's transfer gives up for want of
    /// bytes, as a network that stalls part way does. A call goes unanswered, as with `TimeOut`.
    static Fault Stall(size_t bytes) {
        return {.What = Kind::Stall, .Wait = TimeSpan::FromSeconds(STALL_S), .Bytes = bytes};
    }

    /// Sends a file's first `bytes`, holds the rest for `wait` and then sends it, as a network that stalls
    /// part way and comes back before the client gives up. A call is answered `wait` late, as with `Delay`.
    static Fault Hold(size_t bytes, TimeSpan wait) {
        return {.What = Kind::Hold, .Wait = wait, .Bytes = bytes};
    }
    /// Sends a file's first `bytes` and after `wait` cuts the connection, as a network that is lost part way.
    /// A call goes unanswered for `wait`, and then its connection is cut, as with `Drop`.
    static Fault Cut(size_t bytes, TimeSpan wait) {
        return {.What = Kind::Cut, .Wait = wait, .Bytes = bytes};
    }

    /// Sends a file, or the answer to a call over HTTP, a byte a second, as a server that trickles does, and
    /// serves nothing of the call; a call on the socket goes unanswered, as with `Ignore`.
    static Fault Trickle() { return {.What = Kind::Trickle}; }

    Kind What = Kind::Delay;
    int Code = 0;
    TimeSpan Wait;
    /// Of a stalled file, what arrives.
    size_t Bytes = 0;
};

}  // namespace Taviolo::Sandbox

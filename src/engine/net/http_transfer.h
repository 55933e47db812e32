#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/http_messages.h"

namespace Engine {

/// One HTTP exchange on a thread of its own. It verifies TLS peers, goes to any host but this device's own
/// over TLS, follows redirects by itself to the place that it checked (those of a request with a body or
/// headers only within its origin, none that names two places) and ends at its request's time-out or once it
/// moves too slowly, as seen by whoever asks whether it has finished, or its body grows past its limit.
/// Destroying it aborts it.
class HttpTransfer {
public:
    static constexpr const char* ABORTED = "Request aborted";

    explicit HttpTransfer(HttpRequest request);
    ~HttpTransfer();

    void Abort();

    uint64_t DownloadedBytes() const;
    /// 0 while unknown.
    uint64_t TotalBytes() const;

    /// Also true, with a connection error, once it has run past its time-out or too slowly.
    bool IsFinished() const;
    /// Once it is finished.
    HttpResponse TakeResponse();

    /// The whole time-out of a request whose response announces a body of `announcedBytes`, 0 while unknown:
    /// a download's grows with that size, or with its limit, up to `HttpRequest::LONGEST`.
    static TimeSpan TimeoutOf(const HttpLimits& limits, uint64_t announcedBytes);

private:
    class Exchange;

    const HttpLimits _limits;
    const TimeSpan _started;
    // What the watch over its pace has seen, on the caller's thread.
    mutable TimeSpan _windowStart;
    mutable uint64_t _windowBytes = 0;
    /// Why it was given up, if it was.
    mutable std::string _givenUp;
    std::unique_ptr<Exchange> _exchange;
};

}  // namespace Engine

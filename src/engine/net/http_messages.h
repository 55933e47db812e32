#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/time_span.h"
#include "engine/net/http_headers.h"

namespace Engine {

enum class HttpMethod { Get, Post, Head };

namespace HttpStatus {
inline constexpr int OK = 200;
inline constexpr int BAD_REQUEST = 400;
inline constexpr int UNAUTHORIZED = 401;
inline constexpr int NOT_FOUND = 404;
inline constexpr int SERVER_ERROR = 500;
}  // namespace HttpStatus

/// What a request of one kind may take: a whole time-out, and the most that its body may hold once decoded,
/// checked against the length that its response announces and as its bytes arrive, before they are kept.
struct HttpLimits {
    /// A small document, such as a status, comes in a few seconds on any network that works.
    static constexpr TimeSpan DOCUMENT_TIMEOUT = TimeSpan::FromSeconds(10);
    /// A download is given this long to begin, and its size at the slowest pace of a network that works.
    static constexpr TimeSpan DOWNLOAD_START = TimeSpan::FromSeconds(30);
    static constexpr std::uint64_t SLOWEST_BYTES_PER_SECOND = 16 * 1024;

    TimeSpan Timeout;
    std::uint64_t MaxBodyBytes;
    /// For a download: the time-out grows by its announced size at this pace, or by its limit when it
    /// announces none. 0 for a document.
    std::uint64_t BytesPerSecond = 0;

    static constexpr HttpLimits Document(std::uint64_t maxBodyBytes) {
        return {DOCUMENT_TIMEOUT, maxBodyBytes};
    }
    static constexpr HttpLimits Download(std::uint64_t maxBodyBytes) {
        return {DOWNLOAD_START, maxBodyBytes, SLOWEST_BYTES_PER_SECOND};
    }
};

struct HttpRequest {
    /// The longest that a download may take, however steadily its bytes come.
    static constexpr TimeSpan LONGEST = TimeSpan::FromMinutes(10);
    /// The most that a body holds once decoded unless its kind says otherwise: as much as a message of the
    /// game's socket.
    static constexpr std::uint64_t MAX_BODY_BYTES = std::uint64_t{64} << 20;

    /// A GET or a HEAD of one kind.
    static HttpRequest Of(HttpMethod method, std::string url, const HttpLimits& limits) {
        return {.Method = method,
                .Url = std::move(url),
                .Timeout = limits.Timeout,
                .MaxBodyBytes = limits.MaxBodyBytes,
                .BytesPerSecond = limits.BytesPerSecond};
    }

    HttpMethod Method = HttpMethod::Get;
    /// A server sees only the path and the query.
    std::string Url;
    std::string Body;
    HttpHeaders Headers{};
    /// Sent in place of the name of `Method`, such as "PUT" for a `Post`.
    std::string CustomMethod{};
    /// Once this long has passed on the clock since it began, the exchange ends as timed out, whatever is
    /// still arriving.
    TimeSpan Timeout = LONGEST;
    /// A larger body, announced or arriving, ends the exchange with a connection error.
    std::uint64_t MaxBodyBytes = MAX_BODY_BYTES;
    /// As `HttpLimits::BytesPerSecond`: the time-out of a download grows with its size, up to `LONGEST`.
    std::uint64_t BytesPerSecond = 0;
};

struct HttpResponse {
    /// 0 when no whole response came; `ConnectionError` then says why.
    int Status = 0;
    std::string Body;
    HttpHeaders Headers;
    std::string ConnectionError;
    /// Only for a loopback server's response: headers sent after `Headers`, each as it stands, so that one
    /// name may come twice, as from a server that repeats a header.
    std::vector<std::pair<std::string, std::string>> MoreHeaders{};
    /// Only for a loopback server's response: it says the body's whole length but sends only this many of its
    /// bytes, then nothing more until the client gives up, as a network that stalls part way does. A later
    /// response to the same request without it ends the stall: it sends the rest, or with no status cuts the
    /// connection.
    std::optional<size_t> SentBytes;
    /// Only for a loopback server's response: it goes a byte at a time, this far apart in the machine's time,
    /// as from a server that trickles, until it has gone or the client gives up. The clock runs on meanwhile.
    std::optional<std::chrono::milliseconds> TrickleEvery;
};

}  // namespace Engine

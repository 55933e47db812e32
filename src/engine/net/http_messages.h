#pragma once

#include <chrono>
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

struct HttpRequest {
    /// The longest that a download may take, however steadily its bytes come.
    static constexpr TimeSpan LONGEST = TimeSpan::FromMinutes(10);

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

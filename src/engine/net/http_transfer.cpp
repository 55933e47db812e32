#include "engine/net/http_transfer.h"

#include <curl/curl.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "engine/net/origin.h"
#include "engine/net/transit.h"

namespace Engine {
namespace {

constexpr long CONNECT_TIMEOUT_S = 20;
/// A transfer that moves no byte for this long has lost its connection. This counts in the machine's time,
/// for when nobody looks at the transfer; the window below counts on the clock.
constexpr long STALL_TIMEOUT_S = 120;
/// A transfer that moves fewer bytes than this in a window, in either direction, is given up: a server that
/// trickles would otherwise hold whoever waits until the transfer's whole time-out, however long.
constexpr TimeSpan SLOW_WINDOW = TimeSpan::FromSeconds(20);
constexpr uint64_t SLOW_WINDOW_BYTES = 20 * 1024;
constexpr long MAX_REDIRECTS = 8;
constexpr int POLL_TIMEOUT_MS = 1000;
constexpr const char* PROTOCOLS = "http,https";

CURLM* NewMultiHandle() {
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
}

bool IsLoopback(std::string_view url) {
    const std::optional<Origin> origin = Origin::Of(url);
    return origin && origin->IsLoopback();
}

bool IsRedirect(long status) {
    return status >= 300 && status < 400;
}

/// Whether a redirect of this status sends the request on as a GET without its body, as browsers do: a 303
/// always, a 301 or 302 of a POST.
bool TurnsIntoGet(long status, HttpMethod method) {
    constexpr long SEE_OTHER = 303;
    return (status == SEE_OTHER && method != HttpMethod::Head) ||
           ((status == 301 || status == 302) && method == HttpMethod::Post);
}

}  // namespace

class HttpTransfer::Exchange {
public:
    explicit Exchange(HttpRequest request)
        : _request(WithTls(std::move(request))),
          _origin(Origin::Of(_request.Url)),
          _sent(_request),
          _thread([this] { Run(); }) {}

    ~Exchange() {
        Abort();
        _thread.join();
        curl_multi_cleanup(_multi);
    }

    void Abort() {
        _isAborted = true;
        curl_multi_wakeup(_multi);
    }

    std::atomic<uint64_t> DownloadedBytes = 0;
    std::atomic<uint64_t> UploadedBytes = 0;
    std::atomic<uint64_t> TotalBytes = 0;
    std::atomic<bool> IsFinished = false;
    HttpResponse Response;

private:
    static HttpRequest WithTls(HttpRequest request) {
        request.Url = OverTls(std::move(request.Url));
        return request;
    }

    /// Each redirect is followed here, by hand, to the very target that `MayFollow` allowed: libcurl follows
    /// none on its own, since what it would follow (the first of two locations, say) need not be what was
    /// checked.
    void Run() {
        pthread_setname_np(pthread_self(), "http transfer");
        CURL* easy = _easy = curl_easy_init();
        SetOptions(easy);
        const char* error = nullptr;
        for (int redirects = 0;; ++redirects) {
            curl_slist* headers = SetHeaders(easy);
            SetMethod(easy);
            curl_multi_add_handle(_multi, easy);
            error = Perform();
            curl_multi_remove_handle(_multi, easy);
            curl_slist_free_all(headers);
            if (!_next || _isAborted) {
                break;
            }
            if (redirects == MAX_REDIRECTS) {
                _refusal = Format("Refused more than {0} redirects", MAX_REDIRECTS);
                break;
            }
            FollowTo(*std::exchange(_next, std::nullopt), easy);
        }
        if (error != nullptr || !_refusal.empty()) {
            Response = {.ConnectionError = _refusal.empty() ? error : _refusal};
        } else {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            Response.Status = static_cast<int>(status);
        }

        curl_easy_cleanup(easy);
        IsFinished = true;
        _transit->End(Transit::Side::Client);
    }

    /// Sends the request on to `target`, as the status of the redirect that named it says.
    void FollowTo(std::string target, CURL* easy) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (TurnsIntoGet(status, _sent.Method)) {
            _sent.Method = HttpMethod::Get;
            _sent.Body.clear();
            _sent.CustomMethod.clear();
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, nullptr);
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, nullptr);
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        _sent.Url = std::move(target);
        curl_easy_setopt(easy, CURLOPT_URL, _sent.Url.c_str());
        Response = {};
        _locations.clear();
    }

    void SetMethod(CURL* easy) const {
        if (_sent.Method == HttpMethod::Post) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_sent.Body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _sent.Body.data());
        } else {
            curl_easy_setopt(easy, CURLOPT_NOBODY, long{_sent.Method == HttpMethod::Head});
        }
        if (!_sent.CustomMethod.empty()) {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, _sent.CustomMethod.c_str());
        }
    }

    curl_slist* SetHeaders(CURL* easy) const {
        HttpHeaders headers = _sent.Headers;
        if (_sent.Method == HttpMethod::Post) {
            headers.insert({{"Content-Type", "application/octet-stream"}, {"Expect", ""}});
        }
        curl_slist* lines = nullptr;
        for (const auto& [name, value] : headers) {
            lines = curl_slist_append(lines, (name + ": " + value).c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, lines);
        return lines;
    }

    void SetOptions(CURL* easy) {
        curl_easy_setopt(easy, CURLOPT_URL, _sent.Url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, PROTOCOLS);
        curl_easy_setopt(easy, CURLOPT_DEFAULT_PROTOCOL, "https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // The system's lookup of a host cannot be stopped: an aborted or timed-out transfer lets go of it
        // rather than wait until the network answers, which would hold whoever destroys the transfer as long.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_S);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, STALL_TIMEOUT_S);
        if (IsLoopback(_request.Url)) {
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
        }

        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &OnConnected);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    }

    /// What went wrong, or null.
    const char* Perform() {
        while (!_isAborted) {
            int count = 0;
            if (const CURLMcode code = curl_multi_perform(_multi, &count); code != CURLM_OK) {
                return curl_multi_strerror(code);
            }
            if (const CURLMsg* outcome = curl_multi_info_read(_multi, &count)) {
                return outcome->data.result == CURLE_OK ? nullptr : curl_easy_strerror(outcome->data.result);
            }
            curl_multi_poll(_multi, nullptr, 0, POLL_TIMEOUT_MS, nullptr);
        }
        return ABORTED;
    }

    static int OnConnected(void* self, char*, char*, int, int localPort) {
        static_cast<Exchange*>(self)->_transit->Publish(static_cast<uint16_t>(localPort));
        return CURL_PREREQFUNC_OK;
    }

    static size_t OnHeader(char* data, size_t, size_t size, void* self) {
        auto& exchange = *static_cast<Exchange*>(self);
        HttpHeaders& headers = exchange.Response.Headers;
        const std::string_view line(data, size);
        if (line.starts_with("HTTP/")) {
            headers.clear();  // Those were of an interim response, such as "100 Continue".
            exchange._locations.clear();
        } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
            std::string name(line.substr(0, colon));
            std::string value = Strings::Trim(line.substr(colon + 1));
            if (HeaderNameOrder::Same(name, "Location")) {
                exchange._locations.push_back(value);
            }
            headers[std::move(name)] = std::move(value);
        } else if (Strings::Trim(line).empty() && exchange.IsRedirect()) {
            // The redirect's own body is of no use: the transfer stops here, and goes on to where it leads if
            // it may.
            exchange.Decide();
            return 0;
        } else if (Strings::Trim(line).empty() && !exchange.MayHoldItsLength()) {
            return 0;
        }
        return size;
    }

    /// At the end of a response's head: whether the length that it announces fits the request's limit. That
    /// of a HEAD is the length of a body that does not come.
    bool MayHoldItsLength() {
        if (_sent.Method == HttpMethod::Head) {
            return true;
        }
        curl_off_t length = -1;
        curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length < 0 || static_cast<uint64_t>(length) <= _sent.MaxBodyBytes) {
            return true;
        }
        _refusal = TooLarge();
        return false;
    }

    std::string TooLarge() const {
        return Format("Refused a body of more than {0} bytes", _sent.MaxBodyBytes);
    }

    bool IsRedirect() const {
        long status = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        return Engine::IsRedirect(status) && !_locations.empty();
    }

    /// At the end of a redirect's head: where it leads, if it may be followed, or else why not. The request's
    /// body and headers go along, and they may carry a token, so such a request follows a redirect only to
    /// its own origin; a bare GET or HEAD, as of content that a server keeps elsewhere, may go anywhere. No
    /// redirect leads to another host but over TLS, nor from TLS to none. One that names two places is
    /// refused: another reader of it might take either.
    void Decide() {
        if (std::ranges::any_of(_locations,
                                [&](const std::string& other) { return other != _locations[0]; })) {
            _refusal = "Refused a redirect to two places";
            return;
        }
        const std::optional<std::string> target = ResolveUrl(_sent.Url, _locations[0]);
        const std::optional<Origin> origin = target ? Origin::Of(*target) : std::nullopt;
        const bool isBare = _sent.Method != HttpMethod::Post && _sent.Body.empty() && _sent.Headers.empty() &&
                            _sent.CustomMethod.empty();
        const bool keepsTls = !_origin || !_origin->IsSecure() || (origin && origin->IsSecure());
        const bool isKnown = origin && (origin->Scheme == "http" || origin->Scheme == "https");
        if (isKnown && (origin->IsSecure() || origin->IsLoopback()) && keepsTls &&
            (isBare || origin == _origin)) {
            _next = *target;
            return;
        }
        _refusal = Format("Refused a redirect to {0}",
                          origin ? origin->Scheme + "://" + origin->Host : "an address that does not parse");
    }

    /// Bytes as they are decoded: a small body that inflates past its limit, as a bomb does, is given up as
    /// soon as it does.
    static size_t OnBody(char* data, size_t, size_t size, void* self) {
        auto& exchange = *static_cast<Exchange*>(self);
        std::string& body = exchange.Response.Body;
        if (body.size() + size > exchange._sent.MaxBodyBytes) {
            exchange._refusal = exchange.TooLarge();
            return 0;
        }
        body.append(data, size);
        return size;
    }

    static int OnProgress(void* self, curl_off_t total, curl_off_t downloaded, curl_off_t,
                          curl_off_t uploaded) {
        static_cast<Exchange*>(self)->TotalBytes = total;
        static_cast<Exchange*>(self)->DownloadedBytes = downloaded;
        static_cast<Exchange*>(self)->UploadedBytes = uploaded;
        return 0;
    }

    const HttpRequest _request;
    const std::optional<Origin> _origin;
    /// The request as it is sent now, where the last redirect followed sent it.
    HttpRequest _sent;
    CURL* _easy = nullptr;
    /// The locations that the response so far names.
    std::vector<std::string> _locations;
    /// Where a redirect that may be followed leads.
    std::optional<std::string> _next;
    /// Why a redirect was not followed.
    std::string _refusal;
    const std::shared_ptr<Transit> _transit = std::make_shared<Transit>();
    CURLM* const _multi = NewMultiHandle();
    std::atomic<bool> _isAborted = false;
    std::thread _thread;
};

HttpTransfer::HttpTransfer(HttpRequest request)
    : _limits{request.Timeout, request.MaxBodyBytes, request.BytesPerSecond},
      _started(Clock::Elapsed()),
      _windowStart(_started),
      _exchange(std::make_unique<Exchange>(std::move(request))) {}

HttpTransfer::~HttpTransfer() = default;

void HttpTransfer::Abort() {
    _exchange->Abort();
}

uint64_t HttpTransfer::DownloadedBytes() const {
    return _exchange->DownloadedBytes;
}

uint64_t HttpTransfer::TotalBytes() const {
    return _exchange->TotalBytes;
}

bool HttpTransfer::IsFinished() const {
    if (_exchange->IsFinished || !_givenUp.empty()) {
        return true;
    }
    const TimeSpan now = Clock::Elapsed();
    const uint64_t moved = _exchange->DownloadedBytes + _exchange->UploadedBytes;
    const TimeSpan timeout = TimeoutOf(_limits, _exchange->TotalBytes);
    if (now - _started > timeout) {
        _givenUp = Format("Timed out after {0} s", static_cast<int64_t>(timeout.TotalSeconds()));
    } else if (now - _windowStart >= SLOW_WINDOW) {
        if (moved - _windowBytes < SLOW_WINDOW_BYTES) {
            _givenUp = Format("Too slow: {0} bytes in {1} s", moved - _windowBytes,
                              static_cast<int64_t>((now - _windowStart).TotalSeconds()));
        }
        _windowStart = now;
        _windowBytes = moved;
    }
    if (_givenUp.empty()) {
        return false;
    }
    _exchange->Abort();
    return true;
}

TimeSpan HttpTransfer::TimeoutOf(const HttpLimits& limits, uint64_t announcedBytes) {
    if (limits.BytesPerSecond == 0) {
        return limits.Timeout;
    }
    const uint64_t size =
        announcedBytes > 0 ? std::min(announcedBytes, limits.MaxBodyBytes) : limits.MaxBodyBytes;
    const TimeSpan bySize =
        TimeSpan::FromSeconds(static_cast<double>(size) / static_cast<double>(limits.BytesPerSecond));
    return std::min(limits.Timeout + bySize, HttpRequest::LONGEST);
}

HttpResponse HttpTransfer::TakeResponse() {
    if (!_givenUp.empty()) {
        return {.ConnectionError = _givenUp};
    }
    return std::move(_exchange->Response);
}

}  // namespace Engine

#include "engine/net/http_transfer.h"

#include <curl/curl.h>
#include <pthread.h>

#include <atomic>
#include <thread>

#include "engine/core/strings.h"
#include "engine/net/transit.h"

namespace Engine {
namespace {

constexpr long CONNECT_TIMEOUT_S = 20;
/// A transfer that moves no byte for this long has lost its connection.
constexpr long STALL_TIMEOUT_S = 120;
constexpr long MAX_REDIRECTS = 8;
constexpr size_t MAX_BODY_BYTES = size_t{1} << 30;
constexpr int POLL_TIMEOUT_MS = 1000;
constexpr const char* PROTOCOLS = "http,https";

CURLM* NewMultiHandle() {
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
}

bool IsLoopback(std::string_view url) {
    return url.starts_with("http://127.0.0.1:") || url.starts_with("http://localhost:");
}

}  // namespace

class HttpTransfer::Exchange {
public:
    explicit Exchange(HttpRequest request) : _request(std::move(request)), _thread([this] { Run(); }) {}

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
    std::atomic<uint64_t> TotalBytes = 0;
    std::atomic<bool> IsFinished = false;
    HttpResponse Response;

private:
    void Run() {
        pthread_setname_np(pthread_self(), "http transfer");
        CURL* easy = curl_easy_init();
        curl_slist* headers = SetHeaders(easy);
        SetMethod(easy);
        SetOptions(easy);
        curl_multi_add_handle(_multi, easy);

        if (const char* error = Perform()) {
            Response = {.ConnectionError = error};
        } else {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            Response.Status = static_cast<int>(status);
        }

        curl_multi_remove_handle(_multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
        IsFinished = true;
        _transit->End(Transit::Side::Client);
    }

    void SetMethod(CURL* easy) const {
        if (_request.Method == HttpMethod::Post) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(_request.Body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, _request.Body.data());
        } else {
            curl_easy_setopt(easy, CURLOPT_NOBODY, long{_request.Method == HttpMethod::Head});
        }
        if (!_request.CustomMethod.empty()) {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, _request.CustomMethod.c_str());
        }
    }

    curl_slist* SetHeaders(CURL* easy) const {
        HttpHeaders headers = _request.Headers;
        if (_request.Method == HttpMethod::Post) {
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
        curl_easy_setopt(easy, CURLOPT_URL, _request.Url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, PROTOCOLS);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR,
                         _request.Url.starts_with("https:") ? "https" : PROTOCOLS);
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
        HttpHeaders& headers = static_cast<Exchange*>(self)->Response.Headers;
        const std::string_view line(data, size);
        if (line.starts_with("HTTP/")) {
            headers.clear();  // Those were a redirect's.
        } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
            headers[std::string(line.substr(0, colon))] = Strings::Trim(line.substr(colon + 1));
        }
        return size;
    }

    static size_t OnBody(char* data, size_t, size_t size, void* self) {
        std::string& body = static_cast<Exchange*>(self)->Response.Body;
        if (body.size() + size > MAX_BODY_BYTES) {
            return 0;
        }
        body.append(data, size);
        return size;
    }

    static int OnProgress(void* self, curl_off_t total, curl_off_t downloaded, curl_off_t, curl_off_t) {
        static_cast<Exchange*>(self)->TotalBytes = total;
        static_cast<Exchange*>(self)->DownloadedBytes = downloaded;
        return 0;
    }

    const HttpRequest _request;
    const std::shared_ptr<Transit> _transit = std::make_shared<Transit>();
    CURLM* const _multi = NewMultiHandle();
    std::atomic<bool> _isAborted = false;
    std::thread _thread;
};

HttpTransfer::HttpTransfer(HttpRequest request) : _exchange(std::make_unique<Exchange>(std::move(request))) {}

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
    return _exchange->IsFinished;
}

HttpResponse HttpTransfer::TakeResponse() {
    return std::move(_exchange->Response);
}

}  // namespace Engine

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/content_hash.h"
#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "engine/net/http_transfer.h"

namespace Engine {

class AssetBundle;

/// One HTTP or HTTPS request, made in the background. Once sent it lives until it has completed.
class WebRequest final : public Object {
public:
    /// A GET of a document or a download of the kind that `limits` tell.
    static Ref<WebRequest> Get(std::string url, const HttpLimits& limits);
    /// A POST that waits for its answer for at most `timeout`.
    static Ref<WebRequest> Post(std::string url, std::string body, TimeSpan timeout = HttpRequest::LONGEST);
    /// A HEAD, whose answer is a small document.
    static Ref<WebRequest> Head(std::string url);
    /// With a valid hash the bundle cache answers if it can, and keeps what is downloaded. A `crc` other than
    /// 0 is verified.
    static Ref<WebRequest> GetBundle(std::string url, ContentHash hash, uint32_t crc);

    explicit WebRequest(HttpRequest request);

    /// `completed` runs on a later frame, whatever the outcome.
    void Send(Action completed);
    /// The request then completes with a connection error.
    void Abort();
    bool IsAborted() const { return _isAborted; }

    const std::string& Url() const { return _url; }
    bool IsDone() const { return _isDone; }
    /// From 0 to 1; 0 while the size is unknown.
    float DownloadProgress() const;
    uint64_t DownloadedBytes() const;

    /// No whole response came.
    bool IsConnectionError() const { return _response.Status == 0; }
    /// The response has an error status. Its body is kept.
    bool IsProtocolError() const;
    /// Empty when nothing went wrong.
    std::string Error() const;

    int Status() const { return _response.Status; }
    const HttpHeaders& Headers() const { return _response.Headers; }
    const std::string& Body() const { return _response.Body; }

    bool IsBundleRequest() const { return _bundleKey.has_value(); }
    /// Null when none arrived, it is damaged, or the cache had no room for it.
    const Ref<AssetBundle>& Bundle() const { return _bundle; }

private:
    friend void CompleteWebRequests();

    struct BundleKey {
        ContentHash hash;
        uint32_t crc = 0;
    };

    void OnCachedBundle(Ref<AssetBundle> bundle);
    void OnDownloadedBundle(Ref<AssetBundle> bundle, const std::string& error);
    /// Aborted while its bundle was being read or unpacked: it ends as an aborted transfer does.
    void EndAborted(Ref<AssetBundle> bundle);
    bool HasOutcome() const;
    /// Takes in what the finished transfer brought. A bundle is then unpacked and kept, and the request has
    /// no outcome until that has been done.
    void TakeResponse();
    void Complete(const Action& completed);

    std::string _url;
    HttpRequest _request;
    std::optional<BundleKey> _bundleKey;
    std::unique_ptr<HttpTransfer> _transfer;
    uint64_t _downloadedBytes = 0;
    bool _isAborted = false;
    /// Its bundle is being read, or unpacked and written, on the loader thread.
    bool _isUnpacking = false;
    bool _isDone = false;
    HttpResponse _response;
    Ref<AssetBundle> _bundle;
};

}  // namespace Engine

/*
 * Carries HTTP requests from Send to their callback, which runs in a frame step. Send lists the
 * request in s_inFlight, which keeps it alive, and starts either a read from the bundle cache or a
 * transfer. CompleteWebRequests polls that list, takes in a finished transfer and calls back once
 * HasOutcome holds. A downloaded bundle goes through one more stage, marked by _isUnpacking,
 * between TakeResponse and OnDownloadedBundle.
 */
#include "engine/net/web_request.h"

#include <fmt/format.h>

#include <vector>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_archive.h"
#include "engine/assets/bundle_cache.h"
#include "engine/core/app_static.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

/// The callback may own the request, so the request must not own the callback.
struct InFlight {
    Ref<WebRequest> request;
    Action completed;
};

AppStatic<std::vector<InFlight>> s_inFlight;

}  // namespace

void CompleteWebRequests() {
    // The loop runs over a copy, since a callback may send another request and the erase below
    // shifts the entries. The copy also keeps each request and its action alive after they leave
    // the list.
    for (const InFlight& sent : std::vector(*s_inFlight)) {
        if (!sent.request->HasOutcome()) {
            continue;
        }
        // A bundle that has come goes on to be unpacked, which ends on a later frame.
        if (sent.request->_transfer) {
            // TakeResponse empties _transfer, so it runs once per transfer; a request that comes
            // back from unpacking skips this block and goes straight to its completion.
            Guarded([&sent] { sent.request->TakeResponse(); }, "web request");
            if (!sent.request->HasOutcome()) {
                continue;
            }
        }
        // Off the list before the callback runs, so that no later frame completes the request
        // again, whatever the callback does.
        std::erase_if(*s_inFlight, [&sent](const InFlight& other) { return other.request == sent.request; });
        Guarded([&sent] { sent.request->Complete(sent.completed); }, "web request");
    }
}

const FrameStep COMPLETE_WEB_REQUESTS{FramePhase::Completions, &CompleteWebRequests};

Ref<WebRequest> WebRequest::Get(std::string url, const HttpLimits& limits) {
    return New<WebRequest>(HttpRequest::Of(HttpMethod::Get, std::move(url), limits));
}

Ref<WebRequest> WebRequest::Post(std::string url, std::string body, TimeSpan timeout) {
    return New<WebRequest>(HttpRequest{
        .Method = HttpMethod::Post, .Url = std::move(url), .Body = std::move(body), .Timeout = timeout});
}

Ref<WebRequest> WebRequest::Head(std::string url) {
    return New<WebRequest>(HttpRequest::Of(HttpMethod::Head, std::move(url), HttpLimits::Document(0)));
}

Ref<WebRequest> WebRequest::GetBundle(std::string url, ContentHash hash, uint32_t crc) {
    Ref<WebRequest> request = Get(std::move(url), HttpLimits::Download(BundleArchive::MAX_FILE_BYTES));
    request->_bundleKey = BundleKey{hash, crc};
    return request;
}

// _url is declared before _request and so is copied before the move. It must be a copy of its own,
// because the transfer later takes _request away.
WebRequest::WebRequest(HttpRequest request) : _url(request.Url), _request(std::move(request)) {}

void WebRequest::Send(Action completed) {
    s_inFlight->push_back({this, std::move(completed)});
    if (_bundleKey && _bundleKey->hash.IsValid() && BundleCache::Default().Contains(_url, _bundleKey->hash)) {
        // Set before the call, so that OnCachedBundle is sure to come after it and clear it.
        _isUnpacking = true;
        BundleCache::Default().Open(_url, _bundleKey->hash, _bundleKey->crc,
                                    {this, &WebRequest::OnCachedBundle});
        return;
    }
    _transfer = std::make_unique<HttpTransfer>(std::move(_request));
}

// Without a transfer or unpacking under way this does nothing. Unpacking is not stopped: the flag
// makes its callback discard the bundle.
void WebRequest::Abort() {
    if (_transfer || _isUnpacking) {
        _isAborted = true;
    }
    if (_transfer) {
        _transfer->Abort();
    }
}

float WebRequest::DownloadProgress() const {
    if (!_transfer) {
        // With no transfer the status decides: 0 before sending or while the cache is read, 1 once
        // a response has been taken in, even if its bundle is still being unpacked.
        return IsConnectionError() ? 0.0f : 1.0f;
    }
    const auto total = static_cast<float>(_transfer->TotalBytes());
    return total > 0.0f ? static_cast<float>(DownloadedBytes()) / total : 0.0f;
}

uint64_t WebRequest::DownloadedBytes() const {
    return _transfer ? _transfer->DownloadedBytes() : _downloadedBytes;
}

bool WebRequest::IsProtocolError() const {
    return _response.Status >= HttpStatus::BAD_REQUEST;
}

std::string WebRequest::Error() const {
    return IsProtocolError() ? fmt::format("HTTP status {}", _response.Status) : _response.ConnectionError;
}

void WebRequest::OnCachedBundle(Ref<AssetBundle> bundle) {
    _isUnpacking = false;
    if (_isAborted) {
        EndAborted(std::move(bundle));
    } else if (bundle) {
        _bundle = std::move(bundle);
        // No server answered, so the status is set here; left at 0 it would read as a connection
        // error.
        _response.Status = HttpStatus::OK;
    } else {
        // The copy had gone or was damaged: the bundle comes from the server.
        _transfer = std::make_unique<HttpTransfer>(std::move(_request));
    }
}

void WebRequest::OnDownloadedBundle(Ref<AssetBundle> bundle, const std::string& error) {
    _isUnpacking = false;
    if (_isAborted) {
        EndAborted(std::move(bundle));
        return;
    }
    // The response keeps its success status, so the caller learns of this failure from a null
    // Bundle().
    if (!bundle) {
        LogWarning(fmt::format("The bundle at {} cannot be used: {}", _url, error));
    }
    _bundle = std::move(bundle);
}

void WebRequest::EndAborted(Ref<AssetBundle> bundle) {
    if (bundle) {
        bundle->Unload(true);
    }
    // Replacing the whole response also removes a success status that TakeResponse had stored
    // before the abort.
    _response = HttpResponse{.ConnectionError = HttpTransfer::ABORTED};
}

bool WebRequest::HasOutcome() const {
    // An aborted transfer counts at once, finished or not, but unpacking is waited for, since its
    // callback still points at this request.
    return !_isUnpacking && (!_transfer || _isAborted || _transfer->IsFinished());
}

void WebRequest::TakeResponse() {
    const std::unique_ptr<HttpTransfer> transfer = std::move(_transfer);
    _downloadedBytes = transfer->DownloadedBytes();
    // An abort wins even over a transfer that has finished in the meantime.
    _response =
        _isAborted ? HttpResponse{.ConnectionError = HttpTransfer::ABORTED} : transfer->TakeResponse();
    if (_bundleKey && !IsConnectionError() && !IsProtocolError()) {
        _isUnpacking = true;
        BundleCache::Default().Store(_url, _bundleKey->hash, _bundleKey->crc,
                                     std::exchange(_response.Body, {}),
                                     {this, &WebRequest::OnDownloadedBundle});
    }
}

void WebRequest::Complete(const Action& completed) {
    // The body of a successful download has gone to the cache already; this drops the others, such
    // as the page that comes with a 404.
    if (_bundleKey) {
        _response.Body = std::string();
    }
    // Set first, so that the callback finds IsDone() true.
    _isDone = true;
    completed();
}

}  // namespace Engine

/*
 * Sends web requests and sorts each outcome into success, failure or a wait for the player's
 * retry. Plain requests go through `SendRequest`, and bundles through `SendBundleRequest` and
 * `OnBundleRequestDone`, which first repeats a failed download by itself. A connection error that
 * may be retried is parked in `_pendingRetries` and announced by a dispatched action; the
 * answering action, received between `Initialize` and `Shutdown`, makes `Retry` send everything
 * parked again. While a request is parked, neither of its callbacks has run.
 */
#include "framework/http/http_service.h"

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_cache.h"
#include "engine/device/application.h"
#include "engine/net/web_request.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "framework/rpc/internal_service_error.h"

namespace Tessark {

// Stays the same for the caller while the requests behind it change: each repeat puts a new
// `WebRequest` into it.
class HttpService::RequestHandle final : public Object, public IWebRequestHandle {
public:
    Ref<WebRequest> CurrentRequest() const override { return Request; }
    bool Silent() const override { return _silent; }
    void SetSilent(bool silent) override { _silent = silent; }
    bool HadRetry() const override { return WasRepeated; }

    Ref<WebRequest> Request;
    bool WasRepeated = false;
    // Counts down over the life of the handle. A retry by the player does not refill it.
    int AssetBundleAutoRetryLimit = ASSET_BUNDLE_AUTO_RETRY_LIMIT;

private:
    bool _silent = false;
};

// All that is needed to send the same download again; the callbacks carry copies of it from one
// try to the next.
struct HttpService::BundleDownload {
    std::string name;
    std::string url;
    ContentHash hash;
    uint32_t crc = 0;
    RequestAssetBundleSuccess success;
    RequestFail failure;
};

void HttpService::Initialize() {
    _dispatchSystem->Register(this);
}

void HttpService::Shutdown() {
    _dispatchSystem->Unregister(this);
}

void HttpService::Get(const std::string& url, const HttpLimits& limits, RequestBodySuccess success,
                      RequestFail failure, bool retry) {
    // A retry is a whole new call with copies of the arguments. It passes true, so a request that
    // fails to connect again can be parked again.
    const Action again{Weak{this}, [=, this] { Get(url, limits, success, failure, true); }};
    SendRequest(WebRequest::Get(url, limits), success, failure, retry ? again : nullptr);
}

void HttpService::Post(const std::string& url, const std::string& uploadData, RequestBodySuccess success,
                       RequestFail failure, bool retry, TimeSpan timeout) {
    const Action again{Weak{this}, [=, this] { Post(url, uploadData, success, failure, true, timeout); }};
    SendRequest(WebRequest::Post(url, uploadData, timeout), success, failure, retry ? again : nullptr);
}

void HttpService::SendRequest(Ref<WebRequest> request, RequestBodySuccess success, RequestFail failure,
                              Action retry) {
    // The request is held weakly, because a strong reference in its own completion callback could
    // keep it alive for good.
    const auto completed = [=, this, sent = Weak{request}] {
        if (!HandleError(*sent, failure, retry)) {
            success(sent->Body());
        }
    };
    request->Send({this, completed});
}

void HttpService::Head(const std::string& url, RequestHeadersSuccess success, RequestFail failure,
                       bool retry) {
    const Action again{Weak{this}, [=, this] { Head(url, success, failure, true); }};
    const Ref<WebRequest> request = WebRequest::Head(url);
    const auto completed = [=, this, sent = Weak{request}] {
        if (sent->IsConnectionError()) {
            HandleConnectionError(*sent, failure, retry ? again : nullptr, "");
        } else if (sent->IsProtocolError()) {
            // An answer to HEAD has no body, so the failure carries the status alone.
            failure(sent->Status(), std::nullopt);
        } else {
            success(sent->Headers());
        }
    };
    request->Send({this, completed});
}

Ref<IWebRequestHandle> HttpService::GetAssetBundle(const std::string& bundleName,
                                                   const std::string& bundleUrl, ContentHash bundleHash,
                                                   uint32_t crc, RequestAssetBundleSuccess success,
                                                   RequestFail failure) {
    const auto handle = New<RequestHandle>();
    SendBundleRequest({bundleName, bundleUrl, bundleHash, crc, std::move(success), std::move(failure)},
                      handle);
    return handle;
}

void HttpService::SendBundleRequest(const BundleDownload& download, const Ref<RequestHandle>& handle) {
    handle->Request = WebRequest::GetBundle(download.url, download.hash, download.crc);
    handle->Request->Send({this, [=, this] { OnBundleRequestDone(download, handle); }});
}

void HttpService::OnBundleRequestDone(const BundleDownload& download, const Ref<RequestHandle>& handle) {
    // Emptied before any callback runs, so `CurrentRequest` is null from here until a repeat sets
    // a new one. The local reference keeps the finished request alive for the checks below.
    const Ref<WebRequest> request = std::exchange(handle->Request, nullptr);
    if (request->Bundle()) {
        // Only a valid hash tells which cached version to keep; without one the other versions are
        // left alone.
        if (download.success && download.hash.IsValid()) {
            BundleCache::Default().RemoveOthers(download.name, download.hash);
        }
        download.success(request->Bundle());
        return;
    }

    // A bundle request that yields no bundle is unusable, whatever else went wrong: the engine has no request
    // that ends well and holds no bundle, so this is the one failure of a bundle besides the errors below.
    const auto repeat = [=, this] {
        // Clears the cached bundle first, so that a bad copy does not answer the repeat.
        BundleCache::Default().Remove(download.name);
        handle->WasRepeated = true;
        SendBundleRequest(download, handle);
    };
    // Its owner stopped it, as when the bundle's handle shuts down: fetching it again would only undo that.
    const bool isStopped = request->IsAborted();
    // With a limit of 2, the first failure leaves 1 and the second leaves 0, each sending again at
    // once; the third goes on to the error handling. An error status is repeated in the same way
    // as a lost connection.
    if (handle->AssetBundleAutoRetryLimit >= 1 && !isStopped) {
        --handle->AssetBundleAutoRetryLimit;
        repeat();
        return;
    }
    // Without a retry the errors below go straight to `failure`. `Silent` is read only now, so a
    // change made during the download still counts.
    const Action retry = handle->Silent() || isStopped ? nullptr : Action{Weak{this}, repeat};
    if (!HandleError(*request, download.failure, retry)) {
        HandleUnusableBundle(download, retry);
    }
}

void HttpService::HandleUnusableBundle(const BundleDownload& download, const Action& retry) {
    Log::Error(LogCategory::Service, "Failed to download bundle at {0}", download.url);
    // Neither a connection error nor an error status was reported here, so waiting for the player
    // makes sense only if the device is offline; otherwise the download fails at once.
    if (retry && _areRetriesOffered && Application::Reachability() == NetworkReachability::NotReachable) {
        Park(retry, "connectivity_assets");
        return;
    }
    Log::Error(LogCategory::Service, "Failed to either Download bundle OR Diskfull");
    download.failure(InternalServiceError::AssetBundleError, std::nullopt);
}

// True means that the outcome is taken care of, either by calling `failure` or by parking the
// request, so the caller must not report it again.
bool HttpService::HandleError(const WebRequest& request, const RequestFail& failure, const Action& retry) {
    if (request.IsConnectionError()) {
        HandleConnectionError(request, failure, retry, "connectivity");
        return true;
    }
    if (request.IsProtocolError()) {
        Log::Info(LogCategory::Service, "http error: ${0}", request.Error());
        // For a bundle request the body is not passed on, only the status.
        failure(request.Status(), request.IsBundleRequest() ? std::nullopt : std::optional(request.Body()));
        return true;
    }
    return false;
}

void HttpService::HandleConnectionError(const WebRequest& request, const RequestFail& failure,
                                        const Action& retry, std::string reason) {
    Log::Info(LogCategory::Service, "network error: ${0}", request.Error());
    // A request that its owner stopped has not lost the network, and waits for no retry.
    if (retry && _areRetriesOffered && !request.IsAborted()) {
        Park(retry, std::move(reason));
    } else {
        failure(InternalServiceError::ConnectionFailure, std::nullopt);
    }
}

void HttpService::Park(const Action& retry, std::string reason) {
    // Stored before the dispatch, so that a handler that answers at once with a retry finds it in
    // the list.
    _pendingRetries.push_back(retry);
    _dispatchSystem->Dispatch(DServiceNetworkFailureAction{std::move(reason)});
}

void HttpService::HandleDispatchAction(DServiceNetworkRetryAction) {
    Retry();
}

void HttpService::Retry() {
    while (!_pendingRetries.empty()) {
        // Taken off the list before it runs, since a retry may park a request and so change the
        // vector. The newest goes first: parked as A, B, they are sent as B, A.
        const Action retry = std::move(_pendingRetries.back());
        _pendingRetries.pop_back();
        retry();
    }
}

}  // namespace Tessark

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/content_hash.h"
#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "engine/di/inject.h"
#include "engine/net/http_headers.h"
#include "engine/net/http_messages.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/http/web_request_handle.h"
#include "framework/rpc/service_actions.h"

namespace Engine {
class AssetBundle;
}

namespace Tessark {

class DispatchSystem;

/// The app's one way to make web requests. A request with `retry` that cannot connect does not fail: it waits
/// behind the network-failure dialog and is sent again when the player retries. Callbacks run on a later
/// frame.
class HttpService final : public Object, public Handles<DServiceNetworkRetryAction> {
public:
    using RequestBodySuccess = Callback<void(const std::string& data)>;
    using RequestHeadersSuccess = Callback<void(const HttpHeaders& headers)>;
    using RequestAssetBundleSuccess = Callback<void(Ref<AssetBundle> bundle)>;
    /// The code is an HTTP status or an `InternalServiceError`.
    using RequestFail = Callback<void(int64_t errorCode, const std::optional<std::string>& data)>;

    static constexpr int ASSET_BUNDLE_AUTO_RETRY_LIMIT = 2;

    void Initialize();
    void Shutdown();

    /// A GET of the kind that `limits` tell, each try with the whole time-out of its kind.
    void Get(const std::string& url, const HttpLimits& limits, RequestBodySuccess success,
             RequestFail failure, bool retry);
    /// Waits for the answer for at most `timeout`, and then fails as if it could not connect.
    void Post(const std::string& url, const std::string& uploadData, RequestBodySuccess success,
              RequestFail failure, bool retry, TimeSpan timeout = HttpRequest::LONGEST);
    void Head(const std::string& url, RequestHeadersSuccess success, RequestFail failure, bool retry);

    /// With a valid hash the bundle cache serves and keeps the bundle. An unusable one is fetched again, up
    /// to twice.
    Ref<IWebRequestHandle> GetAssetBundle(const std::string& bundleName, const std::string& bundleUrl,
                                          ContentHash bundleHash, uint32_t crc,
                                          RequestAssetBundleSuccess success, RequestFail failure);

    void HandleDispatchAction(DServiceNetworkRetryAction action) override;

    /// Whether something asks the player to retry a request that could not connect, as the game's network
    /// dialog does. Without that, such a request fails at once rather than wait for a retry that never comes.
    void SetRetriesOffered(bool offered) { _areRetriesOffered = offered; }

private:
    class RequestHandle;
    struct BundleDownload;

    void SendRequest(Ref<WebRequest> request, RequestBodySuccess success, RequestFail failure, Action retry);
    void SendBundleRequest(const BundleDownload& download, const Ref<RequestHandle>& handle);
    void OnBundleRequestDone(const BundleDownload& download, const Ref<RequestHandle>& handle);
    void HandleUnusableBundle(const BundleDownload& download, const Action& retry);
    /// Deals with a connection error or an error status, and tells whether there was one.
    bool HandleError(const WebRequest& request, const RequestFail& failure, const Action& retry);
    void HandleConnectionError(const WebRequest& request, const RequestFail& failure, const Action& retry,
                               std::string reason);
    void Park(const Action& retry, std::string reason);
    void Retry();

    Inject<DispatchSystem> _dispatchSystem{this};
    std::vector<Action> _pendingRetries;
    bool _areRetriesOffered = true;
};

}  // namespace Tessark

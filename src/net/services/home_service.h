#pragma once

#include "net/stubs/home_service_stub.h"

namespace Serverproto {

/// The home screen's combined request, whose parts are cached one by one.
class HomeService final : public AHomeService {
public:
    /// Takes the parts that are cached out of `request` and sends the rest. So `success` may run twice: at
    /// once with the cached parts, and later with the server's.
    void Home(const Message<HomeRequest>& request, RpcCallbacks<HomeResponse> callbacks);

private:
    Message<HomeResponse> TakeCachedParts(HomeRequest& request);
    void CacheParts(HomeRequest& request, HomeResponse& response);
};

}  // namespace Serverproto

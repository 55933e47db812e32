#include "framework/rpc/cached_response.h"

#include <algorithm>
#include <limits>

#include "framework/time/chronos.h"

namespace Tessark {
namespace {

constexpr uint64_t LATEST_TIMESTAMP = std::numeric_limits<int64_t>::max();

}  // namespace

DCachedResponse::DCachedResponse(uint64_t expireTimestamp, AnyMessage request, AnyMessage response)
    : _expiresAt(Chronos::FromServerTimestampS(std::min(expireTimestamp, LATEST_TIMESTAMP))),
      _request(std::move(request)),
      _response(std::move(response)) {}

bool DCachedResponse::IsExpired() const {
    return _expiresAt < Chronos::SyncedRealTimeUtc();
}

}  // namespace Tessark

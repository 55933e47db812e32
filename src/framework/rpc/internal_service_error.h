#pragma once

#include <cstdint>

namespace Tessark {

/// The client's own failure codes. They share a failure callback's numbers with the server's response codes
/// and with HTTP statuses, so they are plain numbers too.
namespace InternalServiceError {

inline constexpr int64_t FIRST_INTERNAL_ERROR = 1000;
inline constexpr int64_t ConnectionFailure = 1000;
/// No reply came, or none that could be read or kept.
inline constexpr int64_t ParseException = 1001;
inline constexpr int64_t ServerError = 1002;
inline constexpr int64_t InvalidClientVersion = 1003;
inline constexpr int64_t DiskFull = 1004;
inline constexpr int64_t AssetBundleError = 1005;

/// Whether a call that failed so had no answer that the client could read: the server may have done it or
/// not, and only a fresh look tells.
inline constexpr bool IsUnanswered(int64_t code) {
    return code == ConnectionFailure || code == ParseException;
}

}  // namespace InternalServiceError

}  // namespace Tessark

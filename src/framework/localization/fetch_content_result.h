/*
 * Flags for the outcome of a content fetch, with the operators that join and test them.
 */
#pragma once

namespace Tessark {

/// What a fetch of content brought, as flags.
enum class FetchContentResult {
    AlreadyUpToDate = 0,
    Error = 1,
    InvalidClientVersion = 2,
    NewGamedata = 4,
    NewLocalization = 8,
    NewAssets = 16,
};

constexpr FetchContentResult operator|(FetchContentResult left, FetchContentResult right) {
    return static_cast<FetchContentResult>(static_cast<int>(left) | static_cast<int>(right));
}

constexpr FetchContentResult& operator|=(FetchContentResult& left, FetchContentResult right) {
    return left = left | right;
}

// Joining a flag already held changes nothing: 12 | 4 is 12, but 12 | 1 is 13.
constexpr bool HasFlag(FetchContentResult result, FetchContentResult flag) {
    return (result | flag) == result;
}

}  // namespace Tessark

#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// What a log line may show of a secret, such as an account's id: its last few characters, enough to tell two
/// apart, and nothing of a short one.
std::string RedactedSecret(std::string_view secret);

/// A URL for a log line: the values of its query, its fragment and any user-info, which may carry a token or
/// an id, left out; the names of the query's values stay.
std::string RedactedUrl(std::string_view url);

}  // namespace Engine

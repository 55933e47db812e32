/*
 * Makes hashes from content and converts them to and from hexadecimal text.
 */
#include "engine/assets/content_hash.h"

#include <algorithm>

#include "engine/core/encoding.h"

namespace Engine {

ContentHash ContentHash::Of(std::string_view content) {
    ContentHash hash;
    // Keeps the first 16 of the 32 bytes of SHA-256. The temporary digest lives until the end of
    // this statement, so the copy must be made within it.
    std::copy_n(Encoding::Sha256(content).begin(), hash.Bytes.size(), hash.Bytes.begin());
    return hash;
}

std::optional<ContentHash> ContentHash::Parse(std::string_view text) {
    ContentHash hash;
    const std::optional<std::string> bytes = Encoding::FromHex(text);
    // The length check matters as much as the digits: 30 good digits give 15 bytes and are
    // refused.
    if (!bytes || bytes->size() != hash.Bytes.size()) {
        return std::nullopt;
    }
    std::ranges::copy(*bytes, hash.Bytes.begin());
    return hash;
}

std::string ContentHash::ToString() const {
    return Encoding::ToHex(std::string(Bytes.begin(), Bytes.end()));
}

}  // namespace Engine

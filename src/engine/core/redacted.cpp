#include "engine/core/redacted.h"

namespace Engine {
namespace {

constexpr std::string_view LEFT_OUT = "…";
// Counted in bytes, so fewer characters may show when some take several bytes.
constexpr size_t SHOWN_CHARACTERS = 4;
/// A secret shorter than this shows nothing of itself.
constexpr size_t SHOWN_FROM = 12;

}  // namespace

std::string RedactedSecret(std::string_view secret) {
    if (secret.size() < SHOWN_FROM) {
        return std::string(LEFT_OUT);
    }
    // Whole bytes of the text's end, so that a character of several bytes is never cut.
    size_t start = secret.size() - SHOWN_CHARACTERS;
    // Bytes of the form 10xxxxxx continue a UTF-8 character whose start was left out.
    while (start < secret.size() && (static_cast<unsigned char>(secret[start]) & 0xC0) == 0x80) {
        ++start;
    }
    return std::string(LEFT_OUT) + std::string(secret.substr(start));
}

std::string RedactedUrl(std::string_view url) {
    // The fragment is found first, because a question mark after the `#` belongs to it and starts
    // no query.
    const size_t fragment = url.find('#');
    const std::string_view beforeFragment = url.substr(0, fragment);
    const size_t query = beforeFragment.find('?');
    std::string_view address = beforeFragment.substr(0, query);

    std::string redacted;
    const size_t authority = address.find("://");
    if (authority != std::string_view::npos) {
        const size_t start = authority + 3;
        const size_t end = address.find('/', start);
        // The last `@` before the path ends the user-info, which may hold another one; an `@` in
        // the path does not count.
        const size_t at = address.substr(0, end).rfind('@');
        if (at != std::string_view::npos && at >= start) {
            redacted = std::string(address.substr(0, start)) + std::string(LEFT_OUT);
            address = address.substr(at);
        }
    }
    redacted += address;

    if (query != std::string_view::npos) {
        redacted += '?';
        std::string_view rest = beforeFragment.substr(query + 1);
        while (true) {
            const size_t end = rest.find('&');
            const std::string_view pair = rest.substr(0, end);
            if (const size_t equals = pair.find('='); equals != std::string_view::npos) {
                redacted += std::string(pair.substr(0, equals + 1)) + std::string(LEFT_OUT);
            } else if (!pair.empty()) {
                // Without an equals sign, a name cannot be told from a value, so the whole piece
                // goes.
                redacted += LEFT_OUT;
            }
            if (end == std::string_view::npos) {
                break;
            }
            redacted += '&';
            rest = rest.substr(end + 1);
        }
    }
    if (fragment != std::string_view::npos) {
        redacted += "#" + std::string(LEFT_OUT);
    }
    return redacted;
}

}  // namespace Engine

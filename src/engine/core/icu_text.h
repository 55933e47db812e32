/*
 * Converts between the standard strings, in UTF-8 or UTF-16, and ICU's own string, copying the
 * text each way.
 */
#pragma once

#include <unicode/unistr.h>

#include <string>
#include <string_view>

// Conversions for the few sources that speak to ICU.
namespace Engine::Detail {

inline icu::UnicodeString ToIcu(std::string_view text) {
    // Malformed bytes become U+FFFD instead of failing, which the repair of texts in message.cpp
    // relies on.
    return icu::UnicodeString::fromUTF8({text.data(), static_cast<int32_t>(text.size())});
}

inline icu::UnicodeString ToIcu(std::u16string_view text) {
    return {text.data(), static_cast<int32_t>(text.size())};
}

inline std::string ToUtf8(const icu::UnicodeString& text) {
    std::string bytes;
    return text.toUTF8String(bytes);
}

inline std::u16string ToUtf16(const icu::UnicodeString& text) {
    return {text.getBuffer(), static_cast<size_t>(text.length())};
}

}  // namespace Engine::Detail

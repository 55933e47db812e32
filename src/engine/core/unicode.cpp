#include "engine/core/unicode.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include "engine/core/icu_text.h"

namespace Engine::Unicode {

namespace {

bool IsIn(char32_t character, uint32_t categories) {
    return (U_GET_GC_MASK(static_cast<UChar32>(character)) & categories) != 0;
}

std::u16string Normalize(std::u16string_view text, const icu::Normalizer2* (*form)(UErrorCode&)) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = form(status);
    if (U_FAILURE(status)) {
        return std::u16string(text);
    }
    return Detail::ToUtf16(normalizer->normalize(Detail::ToIcu(text), status));
}

}  // namespace

bool IsLetter(char32_t character) {
    return IsIn(character, U_GC_L_MASK);
}

bool IsDigit(char32_t character) {
    return IsIn(character, U_GC_ND_MASK);
}

bool IsPunctuation(char32_t character) {
    return IsIn(character, U_GC_P_MASK);
}

bool IsSymbol(char32_t character) {
    return IsIn(character, U_GC_S_MASK);
}

bool IsControl(char32_t character) {
    return IsIn(character, U_GC_CC_MASK);
}

bool IsSurrogate(char32_t character) {
    return IsIn(character, U_GC_CS_MASK);
}

bool IsNonSpacingMark(char32_t character) {
    return IsIn(character, U_GC_MN_MASK);
}

bool IsWhiteSpace(char32_t character) {
    return u_isUWhiteSpace(static_cast<UChar32>(character));
}

char32_t ToLower(char32_t character) {
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(character)));
}

char32_t ToUpper(char32_t character) {
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(character)));
}

std::u16string Decompose(std::u16string_view text) {
    return Normalize(text, &icu::Normalizer2::getNFDInstance);
}

std::u16string Compose(std::u16string_view text) {
    return Normalize(text, &icu::Normalizer2::getNFCInstance);
}

}  // namespace Engine::Unicode

/*
 * Answers questions about single code points from ICU's character data, and finds in UTF-8 text
 * where the characters that a reader sees begin and end. The boundary functions share one ICU
 * break iterator per thread, which `CharacterBreaker` points at the caller's text before each
 * search. Where no iterator can be had, the searches before and after an offset step by code
 * points instead.
 */
#include "engine/core/unicode.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>

#include "engine/core/icu_text.h"

namespace Engine::Unicode {

namespace {

// The macro turns the character's one category into a single bit, so one test covers a group such
// as `U_GC_L_MASK`, which has a bit for each kind of letter.
bool IsIn(char32_t character, uint32_t categories) {
    return (U_GET_GC_MASK(static_cast<UChar32>(character)) & categories) != 0;
}

// Takes the getter of a form, so that both forms share the fallback: text comes back unchanged
// when ICU cannot supply the normalizer. ICU owns the normalizer, so it is not deleted here.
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
    // Asks for the White_Space property, not a category, so a tab is white space here and a
    // control character for `IsControl` too.
    return u_isUWhiteSpace(static_cast<UChar32>(character));
}

namespace {

bool IsContinuationByte(char byte) {
    constexpr int MARK_BITS = 0xC0;
    constexpr int CONTINUATION_MARK = 0x80;
    // Bytes after the first in a UTF-8 sequence look like 10xxxxxx. The mask also drops the sign
    // bits of a negative `char`: 0xA9 gives 0x80.
    return (byte & MARK_BITS) == CONTINUATION_MARK;
}

// One a thread: an iterator holds the text that it was last given.
icu::BreakIterator* CharacterBreaker(std::string_view text) {
    thread_local const std::unique_ptr<icu::BreakIterator> BREAKER = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> breaker(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(breaker) : nullptr;
    }();
    if (!BREAKER) {
        return nullptr;
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UText, decltype(&utext_close)> utf8(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status), &utext_close);
    // The iterator keeps its own shallow clone of the `UText`, which may therefore close on
    // return, but the bytes of `text` must outlive the use of the iterator. Offsets count bytes,
    // as the text was opened as UTF-8.
    BREAKER->setText(utf8.get(), status);
    return U_SUCCESS(status) ? BREAKER.get() : nullptr;
}

}  // namespace

size_t CharacterStartAt(std::string_view text, size_t offset) {
    if (offset == 0 || offset >= text.size()) {
        return std::min(offset, text.size());
    }
    icu::BreakIterator* breaker = CharacterBreaker(text);
    if (breaker == nullptr) {
        return offset;
    }
    const auto at = static_cast<int32_t>(offset);
    // An "e" followed by U+0301 takes three bytes with boundaries at 0 and 3, so offsets 1 and 2
    // both lead to 0.
    const int32_t start = breaker->isBoundary(at) != 0 ? at : breaker->preceding(at);
    return start == icu::BreakIterator::DONE ? 0 : static_cast<size_t>(start);
}

size_t CharacterStartBefore(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    icu::BreakIterator* breaker = offset > 0 ? CharacterBreaker(text) : nullptr;
    // Offset 0 comes here too and is returned as it is, since the loop does not run.
    if (breaker == nullptr) {
        // By code points, then.
        while (offset > 0 && IsContinuationByte(text[--offset])) {
        }
        return offset;
    }
    const int32_t start = breaker->preceding(static_cast<int32_t>(offset));
    return start == icu::BreakIterator::DONE ? 0 : static_cast<size_t>(start);
}

size_t CharacterEndAfter(std::string_view text, size_t offset) {
    if (offset >= text.size()) {
        return text.size();
    }
    icu::BreakIterator* breaker = CharacterBreaker(text);
    if (breaker == nullptr) {
        // Leaves the byte at `offset` first, then passes the continuation bytes: from 0 in a
        // three-byte "€" it stops at 3.
        while (++offset < text.size() && IsContinuationByte(text[offset])) {
        }
        return offset;
    }
    const int32_t end = breaker->following(static_cast<int32_t>(offset));
    return end == icu::BreakIterator::DONE ? text.size() : static_cast<size_t>(end);
}

char32_t ToLower(char32_t character) {
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(character)));
}

char32_t ToUpper(char32_t character) {
    // Maps one code point to one, so "ß", whose capital form is two letters, stays as it is.
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(character)));
}

std::u16string Decompose(std::u16string_view text) {
    return Normalize(text, &icu::Normalizer2::getNFDInstance);
}

std::u16string Compose(std::u16string_view text) {
    return Normalize(text, &icu::Normalizer2::getNFCInstance);
}

}  // namespace Engine::Unicode

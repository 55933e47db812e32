#pragma once

#include <string>
#include <string_view>

/// Character classes and normalization.
namespace Engine::Unicode {

bool IsLetter(char32_t character);
bool IsDigit(char32_t character);
bool IsWhiteSpace(char32_t character);
bool IsPunctuation(char32_t character);
bool IsSymbol(char32_t character);
bool IsControl(char32_t character);
bool IsSurrogate(char32_t character);
bool IsNonSpacingMark(char32_t character);

char32_t ToLower(char32_t character);
char32_t ToUpper(char32_t character);

/// Normalization forms D and C.
std::u16string Decompose(std::u16string_view text);
std::u16string Compose(std::u16string_view text);

}  // namespace Engine::Unicode

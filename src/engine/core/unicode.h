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

/// The start of the character that a reader sees at `offset` (a byte of UTF-8 text): `offset` itself when a
/// character begins there, else the start of the one it falls within, such as a letter with its accents or
/// an emoji with its modifiers and joined parts.
size_t CharacterStartAt(std::string_view text, size_t offset);
/// The start of the character before `offset`, and the end of the one from `offset` on: where the caret goes
/// by one character, and what one Backspace or Delete takes.
size_t CharacterStartBefore(std::string_view text, size_t offset);
size_t CharacterEndAfter(std::string_view text, size_t offset);

char32_t ToLower(char32_t character);
char32_t ToUpper(char32_t character);

/// Normalization forms D and C.
std::u16string Decompose(std::u16string_view text);
std::u16string Compose(std::u16string_view text);

}  // namespace Engine::Unicode

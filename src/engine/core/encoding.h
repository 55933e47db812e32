#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Bytes as text and back, and digests of them. Bytes are held in `std::string`, as messages hold them.
namespace Engine::Encoding {

std::string ToBase64(std::string_view bytes);

/// The standard alphabet with its padding; white space is skipped. None for anything else.
std::optional<std::string> FromBase64(std::string_view text);

/// Two lower-case digits for each byte.
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view text);

/// Escapes all but letters, digits and "-._~", for one component of a URL.
std::string PercentEncode(std::string_view text);

/// A "%" without two hexadecimal digits stays as it is.
std::string PercentDecode(std::string_view text);

/// A text file's bytes as UTF-8. A byte-order mark selects UTF-8 or UTF-16, and is dropped.
std::string DecodeText(std::string_view bytes);

uint32_t Crc32(std::string_view bytes);

/// The 32 bytes of the digest.
std::string Sha256(std::string_view bytes);

/// A quick hash that is the same in every run, for seeds and ids. Not for security.
uint64_t StableHash(std::string_view bytes);

}  // namespace Engine::Encoding

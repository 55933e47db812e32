/*
 * Converts bytes to and from Base64, hexadecimal, percent-encoding and UTF-8 text, and computes
 * checksums and hashes of them. OpenSSL and zlib do the Base64, SHA-256 and CRC work on buffers
 * sized here beforehand. Decoders that can refuse their input return an empty optional, while
 * PercentDecode and DecodeText always give a text.
 */
#include "engine/core/encoding.h"

#include <openssl/evp.h>
#include <openssl/sha.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/strings.h"

namespace Engine::Encoding {

namespace {

constexpr std::string_view UTF8_MARK = "\xEF\xBB\xBF";
constexpr std::string_view UTF16_LITTLE_ENDIAN_MARK = "\xFF\xFE";
constexpr std::string_view UTF16_BIG_ENDIAN_MARK = "\xFE\xFF";
constexpr std::string_view UNRESERVED_MARKS = "-._~";

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

bool IsAsciiLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// The byte that the first two characters of `text` spell.
std::optional<char> HexByte(std::string_view text) {
    uint8_t byte = 0;
    // The size is checked first so that nothing past the end is read. Comparing the end pointer
    // demands that both characters are digits: "4G" stops after one and is refused.
    if (text.size() < 2 || std::from_chars(text.data(), text.data() + 2, byte, 16).ptr != text.data() + 2) {
        return std::nullopt;
    }
    return static_cast<char>(byte);
}

std::string DecodeUtf16(std::string_view bytes, bool isBigEndian) {
    std::u16string units;
    // An odd byte at the end is left out.
    for (size_t index = 0; index + 1 < bytes.size(); index += 2) {
        const unsigned first = In(bytes)[index];
        const unsigned second = In(bytes)[index + 1];
        units += static_cast<char16_t>(isBigEndian ? first << 8 | second : second << 8 | first);
    }
    return Strings::FromUtf16(units);
}

}  // namespace

std::string ToBase64(std::string_view bytes) {
    // Each group of up to three bytes takes four characters, so 4 bytes give 8. EVP_EncodeBlock
    // also writes a closing NUL, which falls on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size()));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    const std::string packed = Strings::Join(Strings::SplitAtAny(text, " \t\r\n"), "");
    // For "TQ==" the last other character is at 1, so the padding is 2. A text of nothing but "="
    // counts in full.
    const size_t padding = packed.size() - (packed.find_last_not_of('=') + 1);
    const std::string_view digits = std::string_view(packed).substr(0, packed.size() - padding);
    const auto isDigit = [](char c) { return IsAsciiLetterOrDigit(c) || c == '+' || c == '/'; };
    // These checks must come before decoding, because the result of EVP_DecodeBlock isn't looked
    // at. An "=" before the final run counts as a wrong digit.
    if (packed.size() % 4 != 0 || padding > 2 || !std::ranges::all_of(digits, isDigit)) {
        return std::nullopt;
    }
    std::string bytes(packed.size() / 4 * 3, '\0');
    EVP_DecodeBlock(Out(bytes), In(packed), static_cast<int>(packed.size()));
    // EVP_DecodeBlock turns padding into zero bytes, which are cut off here: "TQ==" decodes to
    // three bytes, of which "M" stays.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    // In gives unsigned bytes, so 0xFF is written as "ff" and not as a negative number.
    return fmt::format("{:02x}", fmt::join(In(bytes), In(bytes) + bytes.size(), ""));
}

std::optional<std::string> FromHex(std::string_view text) {
    std::string bytes;
    for (; !text.empty(); text.remove_prefix(2)) {
        // A single character left over makes HexByte fail, so an odd length gives none and the
        // step of 2 never passes the end.
        const std::optional<char> byte = HexByte(text);
        if (!byte) {
            return std::nullopt;
        }
        bytes += *byte;
    }
    return bytes;
}

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        if (IsAsciiLetterOrDigit(c) || UNRESERVED_MARKS.find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            // Works byte by byte, so a character of several UTF-8 bytes becomes several escapes:
            // "é" gives "%C3%A9".
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        const std::optional<char> byte = text.front() == '%' ? HexByte(text.substr(1)) : std::nullopt;
        decoded += byte.value_or(text.front());
        // After a failed escape only the "%" is passed, so the characters behind it are read again
        // in their own right. A "+" is not turned into a space.
        text.remove_prefix(byte ? 3 : 1);
    }
    return decoded;
}

std::string DecodeText(std::string_view bytes) {
    const bool isBigEndian = bytes.starts_with(UTF16_BIG_ENDIAN_MARK);
    if (isBigEndian || bytes.starts_with(UTF16_LITTLE_ENDIAN_MARK)) {
        // Both UTF-16 marks are two bytes long, so one size serves for either.
        return DecodeUtf16(bytes.substr(UTF16_BIG_ENDIAN_MARK.size()), isBigEndian);
    }
    if (bytes.starts_with(UTF8_MARK)) {
        bytes.remove_prefix(UTF8_MARK.size());
    }
    // There and back replaces any damaged bytes.
    return Strings::FromUtf16(Strings::ToUtf16(bytes));
}

uint32_t Crc32(std::string_view bytes) {
    return static_cast<uint32_t>(crc32_z(0, In(bytes), bytes.size()));
}

std::string Sha256(std::string_view bytes) {
    std::string digest(SHA256_DIGEST_LENGTH, '\0');
    SHA256(In(bytes), bytes.size(), Out(digest));
    return digest;
}

// FNV-1a.
uint64_t StableHash(std::string_view bytes) {
    uint64_t hash = 0xCBF29CE484222325;
    for (const char byte : bytes) {
        // The cast gives the same hash whether char is signed or not, and the unsigned product
        // wraps at 64 bits. Changing a constant or the order of the two steps would change the ids
        // and seeds made from it.
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3;
    }
    return hash;
}

}  // namespace Engine::Encoding

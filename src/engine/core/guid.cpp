/*
 * Turns 16 random bytes from OpenSSL into a version 4 GUID, and throws when it gets none rather
 * than use a weaker source.
 */
#include "engine/core/guid.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

#include "engine/core/encoding.h"

namespace Engine {

std::string NewGuid() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), bytes.size()) != 1) {
        throw std::runtime_error("The system has no random numbers to give");
    }
    // Marks it as version 4 (random) of the standard variant.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;

    std::string guid = Encoding::ToHex(std::string(bytes.begin(), bytes.end()));
    // Positions count the hyphens already inserted, so they must stay in ascending order.
    for (const size_t position : {8, 13, 18, 23}) {
        guid.insert(position, "-");
    }
    return guid;
}

}  // namespace Engine

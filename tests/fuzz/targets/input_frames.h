#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Taviolo::Fuzz {

/// One of the pieces that an input of a target holds in turn, such as a frame that a server sends: a byte
/// that the target reads as it likes (its kind), two of length, low byte first, and the bytes. The last
/// piece takes what is left when it is shorter than it says.
struct InputFrame {
    uint8_t Kind = 0;
    std::string Bytes;
};

inline std::vector<InputFrame> ReadFrames(std::string_view input) {
    constexpr size_t HEADER_BYTES = 3;
    std::vector<InputFrame> frames;
    while (input.size() >= HEADER_BYTES) {
        const auto kind = static_cast<uint8_t>(input[0]);
        const size_t length =
            static_cast<uint8_t>(input[1]) | static_cast<size_t>(static_cast<uint8_t>(input[2])) << 8;
        input.remove_prefix(HEADER_BYTES);
        const std::string_view bytes = input.substr(0, length);
        frames.push_back({kind, std::string(bytes)});
        input.remove_prefix(bytes.size());
    }
    return frames;
}

}  // namespace Taviolo::Fuzz

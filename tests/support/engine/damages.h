#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine::Testing {

/// One way in which a file is found damaged, and what the file holds then.
struct Damage {
    std::string Name;
    std::string Bytes;
};

/// The ways in which a file that held `good` is found damaged: cut to nothing or to half, overwritten with
/// noise, or replaced by a file of another type.
inline std::vector<Damage> DamagesOf(std::string_view good) {
    using namespace std::string_literals;
    return {{"empty", ""},
            {"half", std::string(good.substr(0, good.size() / 2))},
            {"random", "\x9a\x07\xf3 {\x01\xfe}\0\x7f"s},
            {"wrong type", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10"s}};
}

}  // namespace Engine::Testing

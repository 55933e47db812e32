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

/// A JSON object whose one member holds arrays nested `depth` deep: two bytes a level, and a reader or
/// writer that recurses once a level overflows the stack long before the 100,000 levels of the default.
inline std::string DeeplyNested(std::string_view member = "nested", std::size_t depth = 100'000) {
    return "{\"" + std::string(member) + "\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

/// The ways in which a file that held `good` is found damaged: cut to nothing or to half, overwritten with
/// noise, replaced by a file of another type, or by JSON nested far deeper than anything that the game
/// writes.
inline std::vector<Damage> DamagesOf(std::string_view good) {
    using namespace std::string_literals;
    return {{"empty", ""},
            {"half", std::string(good.substr(0, good.size() / 2))},
            {"random", "\x9a\x07\xf3 {\x01\xfe}\0\x7f"s},
            {"wrong type", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10"s},
            {"nested", DeeplyNested()}};
}

}  // namespace Engine::Testing

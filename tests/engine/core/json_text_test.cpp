/*
 * Pins that JsonText refuses text nested deeper than MAX_DEPTH just as it refuses broken syntax.
 * IsShallow judges the text, TryParse answers with a discarded value and Parse throws, and the
 * cases hold the three to the same verdict.
 */
#include "engine/core/json_text.h"

#include <gmock/gmock.h>

#include <string>

#include "support/engine/damages.h"

namespace Engine {
namespace {

// Nested(2, "1") gives "[[1]]", so depth is the number of arrays around the inside.
std::string Nested(int depth, std::string_view inside = "") {
    return std::string(depth, '[') + std::string(inside) + std::string(depth, ']');
}

TEST(JsonText, ATextThatNestsTooDeepIsMalformedAndNothingIsBuilt) {
    const std::string atTheLimit = Nested(JsonText::MAX_DEPTH, "1");
    // Depth counts open brackets of both kinds: one object, MAX_DEPTH - 1 arrays and the inner {}
    // come to one level too many. Brackets inside a string count for nothing, so the scan must
    // know where a string ends: an escaped quotation mark keeps it open, while an escaped
    // backslash lets the next mark close it.
    const struct {
        std::string Name;
        std::string Text;
        bool IsShallow;
    } cases[] = {
        {"at the limit", atTheLimit, true},
        {"a level past it", Nested(JsonText::MAX_DEPTH + 1), false},
        {"objects and arrays alike", "{\"a\": " + Nested(JsonText::MAX_DEPTH - 1, "{}") + "}", false},
        {"siblings are no deeper",
         "[" + Nested(JsonText::MAX_DEPTH - 1) + "," + Nested(JsonText::MAX_DEPTH - 1) + "]", true},
        {"brackets in a string", "[\"" + Nested(1000) + "\"]", true},
        {"an escaped quotation mark stays in its string", "[\"\\\"" + Nested(1000) + "\"]", true},
        {"an escaped backslash closes it", "[\"\\\\\"," + Nested(1000) + "]", false},
        {"a stored file", Testing::DeeplyNested(), false},
    };
    for (const auto& [name, text, isShallow] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(JsonText::IsShallow(text), isShallow);
        EXPECT_EQ(JsonText::TryParse(text).is_discarded(), !isShallow);
        if (isShallow) {
            EXPECT_NO_THROW(JsonText::Parse(text));
        } else {
            EXPECT_THROW(JsonText::Parse(text), nlohmann::json::parse_error);
        }
    }
}

TEST(JsonText, AMalformedTextStaysMalformed) {
    EXPECT_THROW(JsonText::Parse("{\"a\": "), nlohmann::json::parse_error);
    EXPECT_TRUE(JsonText::TryParse("").is_discarded());
    EXPECT_EQ(JsonText::Parse(R"({"a": [1, {"b": "]]"}]})").at("a").at(1).at("b"), "]]");
}

}  // namespace
}  // namespace Engine

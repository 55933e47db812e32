#include "engine/text/literal_text.h"

#include <gmock/gmock.h>

#include "engine/core/format.h"
#include "engine/text/rich_text.h"

namespace Engine {
namespace {

// What other players may call themselves: every tag that the labels read, broken ones, the end tag of a
// verbatim span in any case and cut short, placeholders, and scripts that are not ours.
constexpr std::string_view HOSTILE_TEXTS[] = {
    "",
    "plain",
    "<size=400>big",
    "<color=#0000>gone</color>",
    "<b><i><u>styled",
    "<sprite=smile> VIP",
    "<link=shop>tap me</link>",
    "a<br>b<nobr>c",
    "</noparse><size=400>out",
    "</NoParse><color=red>out",
    "<noparse>in</noparse></noparse>",
    "</noparse",
    "<</noparse>>",
    "a<",
    "<",
    "{0} {1} %s %d {{}}",
    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xF0\x9F\x98\x80",
    "<#FF0000>red<size=+400>",
};

TEST(LiteralText, ShowsAnyTextAsTypedInTheBaseStyle) {
    const TextStyle base{.size = 20};
    for (const std::string_view text : HOSTILE_TEXTS) {
        const RichText parsed = RichText::Parse(LiteralText(text), base);
        EXPECT_EQ(parsed.PlainText(), text);
        EXPECT_TRUE(parsed.linkIds.empty()) << text;
        for (const RichText::Character& character : parsed.characters) {
            const CharacterStyle& style = parsed.styles[character.style];
            EXPECT_EQ(style.size, base.size) << text;
            EXPECT_EQ(style.color, std::nullopt) << text;
            EXPECT_FALSE(style.bold || style.italic || style.underline || style.noBreak) << text;
        }
    }
}

TEST(LiteralText, KeepsTheGamesOwnStylingAroundIt) {
    for (const std::string_view text : HOSTILE_TEXTS) {
        const std::string shown =
            Format("<color=red>[{0}]</color> <b>{1}</b> wins", LiteralText(text), LiteralText(text));
        const RichText parsed = RichText::Parse(shown, {});
        EXPECT_EQ(parsed.PlainText(), Format("[{0}] {0} wins", std::string(text)));
        const auto& characters = parsed.characters;
        const auto styleBefore = [&](size_t fromEnd) {
            return parsed.styles[characters[characters.size() - fromEnd].style];
        };
        EXPECT_EQ(parsed.styles[characters.front().style].color, Color::Red()) << text;
        // The last character of the second name, before " wins".
        EXPECT_EQ(styleBefore(6).bold, !text.empty()) << text;
        EXPECT_FALSE(parsed.styles[characters.back().style].bold) << text;
        EXPECT_EQ(parsed.styles[characters.back().style].color, std::nullopt) << text;
    }
}

}  // namespace
}  // namespace Engine

#include "engine/text/text_layout.h"

#include <array>
#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <unicode/uchar.h>

#include "engine/render/texture.h"
#include "engine/scene/runtime.h"
#include "engine/text/font.h"
#include "engine/text/font_face.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_lines.h"
#include "support/allocation_count.h"

namespace Engine {
namespace {

class TextLayoutTest : public testing::Test {
protected:
    void Lay(std::string_view text, const TextStyle& style = {}, const Rect& box = {0, 0, 1000, 1000}) {
        _layout.SetText(text);
        _layout.SetStyle(style);
        _layout.SetBox(box);
    }

    Runtime _runtime;
    TextLayout _layout;
};

TEST_F(TextLayoutTest, TagsAreTakenOutAndMalformedOnesShown) {
    const std::pair<std::string, const char*> cases[] = {
        {"<b>a<i>b</b>c</i></color>", "abc"},
        {"a<br>b", "a\nb"},
        {"<#FF4274>a<COLOR=\"yellow\">b<size=50%>c", "abc"},
        {"<noparse><b>a</b></noparse><b>b", "<b>a</b>b"},
        {"1 < 2 <b>> 0", "1 < 2 > 0"},
        {"<color=#12>a<size=nan>b<size=>c<>d<what>e<b", "<color=#12>a<size=nan>b<size=>c<>d<what>e<b"},
        {"a\xFF\xE2\x82", "a\uFFFD\uFFFD"}};
    for (const auto& [source, plain] : cases) {
        Lay(source);
        EXPECT_EQ(_layout.PlainText(), plain);
        EXPECT_GT(_layout.TextBounds().width, 0);
    }
    Lay("<b>a", {.richText = false});
    EXPECT_EQ(_layout.PlainText(), "<b>a");
}

// A label of one line, as one of a player's name, breaks only where the game's own text says, with a tag: a
// line break of the text itself reads as a space, and a name never starts a second line there.
TEST_F(TextLayoutTest, ALineBreakOfTheTextStartsNoLineInALabelOfOneLine) {
    const std::pair<std::string, const char*> cases[] = {
        {"Orla\nError: [Forged]", "Orla Error: [Forged]"},
        {"a\r\nb\u2028c\u2029d\u0085e\vf\fg", "a b c d e f g"},
    };
    for (const auto& [source, plain] : cases) {
        Lay(source, {.wrap = false});
        EXPECT_EQ(_layout.PlainText(), plain);
        EXPECT_EQ(_layout.LineCount(), 1);
    }
    Lay("Orla<br>Vance", {.wrap = false});
    EXPECT_EQ(_layout.LineCount(), 2);
    Lay("Orla\nVance");
    EXPECT_EQ(_layout.PlainText(), "Orla\nVance");
    EXPECT_EQ(_layout.LineCount(), 2);
}

TEST_F(TextLayoutTest, ClosingATagBringsBackWhatWasBefore) {
    const RichText text = RichText::Parse("<color=red><size=+8>a<color=#00f>b</color>c</size></color>d", {});
    const auto styleOf = [&](size_t index) { return text.styles[text.characters[index].style]; };
    EXPECT_EQ(styleOf(1).color, Color::Blue());
    EXPECT_EQ(styleOf(2).color, Color::Red());
    EXPECT_EQ(styleOf(2).size, 40);
    EXPECT_EQ(styleOf(3).color, std::nullopt);
    EXPECT_EQ(styleOf(3).size, 32);
}

TEST_F(TextLayoutTest, WrapsBetweenWordsAndFitsItsPreferredSize) {
    Lay("one two three");
    const float width = _layout.PreferredWidth();
    const float lineHeight = _layout.PreferredHeight(width);
    _layout.SetBox({0, 0, width, lineHeight});
    EXPECT_EQ(_layout.LineCount(), 1);
    EXPECT_FALSE(_layout.IsOverflowing());

    _layout.SetBox({0, 0, width - 1, lineHeight});
    EXPECT_TRUE(_layout.IsOverflowing());
    EXPECT_FLOAT_EQ(_layout.PreferredHeight(width - 1), 2 * lineHeight);
    EXPECT_EQ(_layout.OffsetAt({0, -1}), std::string_view("one two ").size());

    Lay("こんにちは世界", {}, {0, 0, 100, 500});
    EXPECT_EQ(_layout.LineCount(), 3);
    Lay("word", {}, {0, 0, 0, 0});
    EXPECT_EQ(_layout.LineCount(), 4);
}

TEST_F(TextLayoutTest, ShrinksThenCutsToFit) {
    const Rect box{10, 10, 200, 40};
    Lay("Unconquerable", {.size = 60, .minSize = 10}, box);
    EXPECT_EQ(_layout.LineCount(), 1);
    EXPECT_THAT(_layout.TextBounds().width, testing::FloatNear(197, 3.1f));

    Lay("Far too many words to fit in such a small box", {.minSize = 24, .overflow = TextOverflow::Ellipsis},
        box);
    EXPECT_FLOAT_EQ(_layout.FittedSize(), 24);
    EXPECT_EQ(_layout.LineCount(), 1);
    EXPECT_LE(_layout.TextBounds().width, box.width);
}

// A text that its box cuts short is overflowing, in whichever way it is cut and wherever the cut falls: at
// the end of a word as inside one, on its one line or by a line that the box has no height for. So what the
// text holds and what it draws differ only where it says so, and a check that asks it misses no cut.
TEST_F(TextLayoutTest, ATextCutShortAtAWordsEndOrInsideOneIsOverflowing) {
    Lay("Gems Tides", {.wrap = false});
    const float twoWords = _layout.PreferredWidth();
    Lay("Gems", {.wrap = false});
    const float oneWord = _layout.PreferredWidth();
    const float lineHeight = _layout.PreferredHeight(0);
    const struct {
        std::string_view what;
        bool wrap;
        Rect box;
    } cases[] = {
        {"at a word's end, on one line", false, {0, 0, twoWords + 1, lineHeight}},
        {"inside a word, on one line", false, {0, 0, (oneWord + twoWords) / 2, lineHeight}},
        {"at a word's end, by the lines below", true, {0, 0, oneWord + 1, lineHeight}},
        {"after two words, by the lines below", true, {0, 0, twoWords + 1, lineHeight}},
    };
    for (const TextOverflow overflow :
         {TextOverflow::Overflow, TextOverflow::Ellipsis, TextOverflow::Truncate}) {
        for (const auto& [what, wrap, box] : cases) {
            SCOPED_TRACE(std::string(what) + ", " + std::to_string(static_cast<int>(overflow)));
            Lay("Gems Tides Platinum Pass Tid", {.wrap = wrap, .overflow = overflow}, box);
            EXPECT_TRUE(_layout.IsOverflowing());
            if (overflow != TextOverflow::Overflow) {
                EXPECT_LE(_layout.TextBounds().width, box.width + 0.5f);
                EXPECT_EQ(_layout.LineCount(), 1);
            }
        }
    }
    Lay("Gems Tides Platinum Pass Tid", {.wrap = false, .overflow = TextOverflow::Truncate},
        {0, 0, 2000, 100});
    EXPECT_FALSE(_layout.IsOverflowing()) << "a text that fits is drawn whole";
}

// A text capped at a count of lines asks for no more than their height, whatever its length, and no less
// when it is shorter; in a box of that height it is cut there, with an ellipsis.
TEST_F(TextLayoutTest, ACapOnItsLinesBoundsTheHeightThatItAsksFor) {
    Lay("one two three four five six seven");
    const float lineHeight = _layout.PreferredHeight(0);
    const float narrow = _layout.PreferredWidth() / 3;
    const float uncapped = _layout.PreferredHeight(narrow);
    ASSERT_GE(uncapped, 3 * lineHeight);
    EXPECT_FLOAT_EQ(_layout.PreferredHeight(narrow, 2), 2 * lineHeight);
    EXPECT_FLOAT_EQ(_layout.PreferredHeight(narrow, 10), uncapped);
    EXPECT_FLOAT_EQ(_layout.PreferredHeight(narrow), uncapped) << "the cap is no longer remembered";

    Lay("one two three four five six seven", {.overflow = TextOverflow::Ellipsis},
        {0, 0, narrow, 2 * lineHeight});
    EXPECT_EQ(_layout.LineCount(), 2);
    EXPECT_LE(_layout.TextBounds().height, 2 * lineHeight + 0.5f);
    EXPECT_LE(_layout.TextBounds().width, narrow + 0.5f);
}

// A word that has no line of its own to fit on, even at the smallest size allowed, goes on over the next
// line: it fits its box, so it does not overflow, but it is split. So is a word of a text written without
// spaces, as "こんにちは", that a line too short for it parts, though the rules let it break anywhere.
TEST_F(TextLayoutTest, AWordTooLongForItsLineIsSplit) {
    struct Case {
        const char* text;
        TextStyle style;
        bool splits;
    };
    const Rect box{0, 0, 140, 200};
    const Case cases[] = {
        {"Meilensteinbelohnungen", {}, true},
        {"Meilensteinbelohnungen", {.size = 32, .minSize = 8}, false},
        {"Meilenstein-Belohnungen", {.size = 16}, false},
        {"Two short words", {}, false},
        {"こんにちは世界", {}, true},
        {"こんにちは世界", {.size = 32, .minSize = 8}, false},
        {"ここに世界", {}, false},
        {"Meilensteinbelohnungen", {.wrap = false}, false},
    };
    for (const Case& each : cases) {
        Lay(each.text, each.style, box);
        EXPECT_EQ(_layout.SplitsAWord(), each.splits) << each.text;
        EXPECT_FALSE(_layout.SplitsAWord() && _layout.IsOverflowing()) << each.text;
    }
}

// A text written without spaces may break between any two of its characters, but a line ends between
// phrases rather than inside a word or a phrase, as a reader of Japanese or Chinese expects: "ここ" (here) is
// not parted as "こ|こ", nor "ジェム" (gems) as "ジェ|ム", and a particle or an inflection in hiragana stays
// with the word before it ("対象に", "しましょう"). A compound that Japanese writes in one run of kanji or of
// katakana stays whole where a phrase ends on the line before it, though the dictionary parts "受信箱"
// (inbox) as "受|信箱" and "ワンタップ" (one tap) as "ワン|タップ"; Chinese, all in one script, keeps its
// words, but for those that the dictionary does not know and takes letter by letter, as "特|惠" (special
// offer). A text with spaces breaks between its words as it always did, and a phrase or a word that would
// leave its line less than half full is parted where the rules allow.
TEST_F(TextLayoutTest, ATextWithoutSpacesBreaksBetweenItsPhrases) {
    constexpr float SIZE = 20;
    const struct {
        const char* text;
        // The room of a line, in characters of the size: half a character more than the lines below need.
        float ems;
        std::vector<std::string> lines;
    } cases[] = {
        {"サウンド、言語、アカウントはここにあります。",
         15.5f,
         {"サウンド、言語、", "アカウントはここにあります。"}},
        {"敵をタップして対象にしましょう。", 10.5f, {"敵をタップして", "対象にしましょう。"}},
        {"こんにちは、グリムです！ゴールド、ジェム、エネルギーはいつも上のバーにあります。",
         19.5f,
         {"こんにちは、グリムです！ゴールド、", "ジェム、エネルギーはいつも上の", "バーにあります。"}},
        {"这是一个测试文本，用于检查换行。", 6.5f, {"这是一个测试", "文本，用于", "检查换行。"}},
        {"商店开放了！礼包、宝石和每日特惠都在这里。",
         15.5f,
         {"商店开放了！礼包、宝石和每日", "特惠都在这里。"}},
        {"ゴールドはアカウントに", 3.5f, {"ゴール", "ドは", "アカウ", "ントに"}},
        {"あなたへの手紙やプレゼントは受信箱に届きます。",
         15.5f,
         {"あなたへの手紙やプレゼントは", "受信箱に届きます。"}},
        {"気に入った部隊を保存すれば、ワンタップでまた選べます。",
         16.5f,
         {"気に入った部隊を保存すれば、", "ワンタップでまた選べます。"}},
        // "Daily sale": a word whose ending is in kana, then one in katakana, with no particle between.
        {"ショップが開きました！パック、ジェム、日替わりセールはここです。",
         23.5f,
         {"ショップが開きました！パック、ジェム、", "日替わりセールはここです。"}},
    };
    for (const auto& each : cases) {
        const TextStyle style{.size = SIZE};
        const ShapedText shaped(each.text, style);
        const TextLines broken = TextLines::Break(shaped, style, each.ems * SIZE);
        std::vector<std::string> lines;
        const std::string_view source = each.text;
        for (const TextLine& line : broken.lines) {
            const auto offset = [&](size_t cluster) {
                return cluster < shaped.Clusters().size() ? shaped.Clusters()[cluster].sourceOffset
                                                          : source.size();
            };
            lines.emplace_back(source.substr(offset(line.begin), offset(line.end) - offset(line.begin)));
        }
        EXPECT_EQ(lines, each.lines) << each.text;
    }

    // Korean may break between any two syllables, but its words stand between spaces, and a line ends at a
    // space wherever one keeps it half full.
    const std::string_view korean = "장로 단계를 깨면 클럽 전쟁에 참가하시겠어요?";
    const TextStyle koreanStyle{.size = SIZE};
    const ShapedText koreanShaped(korean, koreanStyle);
    for (const float ems : {10.5f, 12.5f, 14.5f, 16.5f}) {
        const TextLines broken = TextLines::Break(koreanShaped, koreanStyle, ems * SIZE);
        ASSERT_GT(broken.lines.size(), 1u) << ems;
        for (size_t line = 1; line < broken.lines.size(); ++line) {
            EXPECT_TRUE(koreanShaped.Clusters()[broken.lines[line].begin - 1].IsSpace())
                << "line " << line << " at " << ems << " ems";
        }
        EXPECT_FALSE(broken.splitsAWord) << ems;
    }

    // A text with spaces, at a room where its second word ends the first line.
    const TextStyle style{.size = SIZE};
    const ShapedText shaped("one two three", style);
    const float width = TextLines::Break(shaped, style, 1000).Width();
    EXPECT_EQ(TextLines::Break(shaped, style, width - 1).lines.front().end,
              std::string_view("one two ").size());
}

// A text counts the words between its spaces, and where it is written without them, the phrases between
// which its lines would rather end: a button's name of a word or two reads apart from a sentence in any
// language, as "登録する" (sign up), one phrase, does from the arena card's "ほかのプレイヤーの部隊と戦って
// リーグを駆け上がろう。" (fight other players' squads and climb the league), which has seven. A name of
// kanji alone is one compound in Japanese, and two words in Chinese.
TEST_F(TextLayoutTest, ATextCountsItsWordsOrItsPhrases) {
    const struct {
        const char* text;
        size_t phrases;
        const char* language = "en";
    } cases[] = {
        {"", 0},
        {"Attack Now", 2},
        {"  Claim   all rewards ", 3},
        {"Re-roll", 1},
        {"Level 5 !", 2},
        {"登録する", 1},
        {"受信箱", 1, "ja"},
        {"受信箱", 2, "zh-cn"},
        {"クラブの配送", 2},
        {"ほかのプレイヤーの部隊と戦ってリーグを駆け上がろう。", 7},
        {"领取奖励", 2},
        {"클럽 전쟁 보상", 3},
    };
    for (const auto& each : cases) {
        Lay(each.text, {.font = New<Font>(Font::Default()->Family(), each.language)});
        EXPECT_EQ(_layout.PhraseCount(), each.phrases) << each.text << " in " << each.language;
    }
}

TEST_F(TextLayoutTest, GoingBackToAnEarlierTextAnswersAsForANewOne) {
    const Rect wide{0, 0, 1000, 100};
    const Rect narrow{0, 0, 150, 100};
    Lay("Harvest Festival", {}, wide);
    const float harvest = _layout.PreferredWidth();
    EXPECT_EQ(_layout.LineCount(), 1);
    Lay("Frost Trial", {}, wide);
    const float frost = _layout.PreferredWidth();
    EXPECT_LT(frost, harvest);

    // Back to a text it remembers, in a box that has changed meanwhile.
    Lay("Frost Trial", {}, narrow);
    _layout.SetText("Harvest Festival");
    EXPECT_FLOAT_EQ(_layout.PreferredWidth(), harvest);
    EXPECT_EQ(_layout.LineCount(), 2);
    EXPECT_EQ(_layout.PlainText(), "Harvest Festival");

    // A text remembered in another style is worked out anew.
    _layout.SetStyle({.size = 64});
    _layout.SetText("Frost Trial");
    EXPECT_NEAR(_layout.PreferredWidth(), 2 * frost, 2);

    // More texts than it remembers push the oldest out; each still answers for itself.
    for (const char* text : {"a", "bb", "ccc", "dddd", "Harvest Festival"}) {
        Lay(text, {}, wide);
        EXPECT_EQ(_layout.PlainText(), text);
    }
    EXPECT_FLOAT_EQ(_layout.PreferredWidth(), harvest);
    Lay("a", {}, wide);
    EXPECT_LT(_layout.PreferredWidth(), frost);
}

// Ids and codes are drawn as they are written: a place where a line may break after a hyphen is not a gap.
TEST_F(TextLayoutTest, HyphenatedTextOnOneLineKeepsEachGlyphsAdvance) {
    constexpr float KERNING_ROOM = 1.5f;
    const char* cases[] = {
        "5a501e2b-4375-49a7-88d9-4ecfe6472b7f", "7-8", "a-b-c", "x-", "-1", "well-known 7-day"};
    for (const std::string text : cases) {
        std::vector<float> advances;
        for (const char character : text) {
            Lay(std::string(1, character));
            advances.push_back(_layout.CaretRect(1).x - _layout.CaretRect(0).x);
        }
        Lay(text, {}, {0, 0, 4000, 100});
        EXPECT_EQ(_layout.LineCount(), 1) << text;
        EXPECT_EQ(_layout.PlainText(), text);
        for (size_t index = 0; index < text.size(); ++index) {
            const float drawn = _layout.CaretRect(index + 1).x - _layout.CaretRect(index).x;
            EXPECT_NEAR(drawn, advances[index], KERNING_ROOM) << text << " at " << index;
        }
    }
}

TEST_F(TextLayoutTest, AlignsInItsBox) {
    Lay("Middle ",
        {.horizontal = HorizontalTextAlignment::Center, .vertical = VerticalTextAlignment::Middle});
    EXPECT_LT(Distance(_layout.TextBounds().Center(), {500, 500}), 0.01f);
    Lay("End", {.horizontal = HorizontalTextAlignment::Right, .vertical = VerticalTextAlignment::Bottom});
    EXPECT_NEAR(_layout.TextBounds().XMax(), 1000, 0.01f);
    EXPECT_NEAR(_layout.TextBounds().y, 0, 0.01f);
}

TEST_F(TextLayoutTest, FindsLinksAndCarets) {
    const std::string text = "é <link=\"stun\">Stun</link>\n<link=burn>Burn</link>";
    Lay(text);
    const auto over = [&](std::string_view word) {
        return _layout.CaretRect(text.find(word)).Center() + Vector2{2, 0};
    };
    EXPECT_THAT(_layout.LinkIds(), testing::ElementsAre("stun", "burn"));
    EXPECT_EQ(_layout.FindLink(over("é")), -1);
    EXPECT_EQ(_layout.FindLink(over("Stun")), 0);
    EXPECT_EQ(_layout.FindLink(over("Burn")), 1);
    EXPECT_EQ(_layout.OffsetAt(over("Burn")), text.find("Burn"));
    EXPECT_EQ(_layout.OffsetAt({999, 0}), text.size());
}

TEST_F(TextLayoutTest, OtherScriptsComeFromFallbackFonts) {
    for (const char32_t character : std::u32string_view(U"aßçЖあ한汉漢😀")) {
        EXPECT_TRUE(Font::Default()->HasGlyph(character)) << static_cast<uint32_t>(character);
    }
    EXPECT_FALSE(Font::Default()->HasGlyph(U'\U0010FFFD'));

    Lay("aЖ 한👍🏽");
    std::vector<TextMeshPart> parts;
    _layout.BuildMesh({}, parts);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].mesh.vertices.size(), 3 * 4);
    EXPECT_FALSE(parts[1].texture->IsDistanceField());
    EXPECT_EQ(parts[1].mesh.vertices.size(), 4);
}

// Chinese, Japanese and Korean set quotes and the ellipsis in forms of their own, which the face that writes
// their script has: the Latin family has these marks too, but in its narrow forms. Other marks, and every
// mark in a Latin language, stay with the family.
TEST_F(TextLayoutTest, QuotesAndTheEllipsisOfAnEastAsianTextComeFromItsLanguagesFace) {
    const struct {
        const char* language;
        std::u32string_view text;
        size_t letter;
    } cases[] = {
        {"zh-cn", U"“每日特惠”……", 1},
        {"zh-tw", U"“每日特惠”……", 1},
        {"ja", U"“日替わり”…", 1},
        {"ko", U"‘클럽’…", 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.language);
        const Ref<Font> font = New<Font>(Font::Default()->Family(), each.language);
        FontFace& script = font->FaceFor(each.text[each.letter], false, false);
        FontFace& latin = font->FaceFor(U'a', false, false);
        ASSERT_NE(&script, &latin);
        for (const char32_t mark : each.text) {
            if (!u_isalpha(static_cast<UChar32>(mark))) {
                EXPECT_EQ(&font->FaceFor(mark, false, false), &script) << static_cast<uint32_t>(mark);
            }
        }
        EXPECT_EQ(&font->FaceFor(U'!', false, false), &latin);
    }
    const Ref<Font> english = New<Font>(Font::Default()->Family(), "en");
    for (const char32_t mark : std::u32string_view(U"“”‘’…")) {
        EXPECT_EQ(&english->FaceFor(mark, false, false), &english->FaceFor(U'a', false, false))
            << static_cast<uint32_t>(mark);
    }
}

// A label that lets go of a text leaves its room to the next one, but not its font: a spare kept after the
// label and its font are gone must not keep that font alive, or every language shown would outlive the app.
TEST_F(TextLayoutTest, ASpareRoomKeepsNoFontAlive) {
    const std::string family = Font::Default()->Family();
    const int fontsBefore = LiveObjectCount(TypeOf<Font>());
    {
        TextLayout label;
        label.SetStyle({.font = New<Font>(family, "ko")});
        label.SetBox({0, 0, 1000, 1000});
        // More texts than a label remembers, so that the first ones' room is given up; the last is set but
        // never shown, so that nothing takes that room back before the label goes.
        for (const std::string_view text : {"한국어", "설정", "계정", "지원", "개인정보", "크레딧"}) {
            label.SetText(text);
            std::vector<TextMeshPart> parts;
            label.BuildMesh({}, parts);
        }
        label.SetText("…");
    }
    CollectGarbage();
    EXPECT_EQ(LiveObjectCount(TypeOf<Font>()), fontsBefore);

    // The room is still there, and the next text placed in it is placed as in a new one.
    Lay("one two three", {.horizontal = HorizontalTextAlignment::Center}, {0, 0, 100, 1000});
    TextLayout fresh;
    fresh.SetStyle({.horizontal = HorizontalTextAlignment::Center});
    fresh.SetBox({0, 0, 100, 1000});
    fresh.SetText("one two three");
    EXPECT_EQ(_layout.TextBounds(), fresh.TextBounds());
}

// A flying number's header comes and goes: once its texts have been seen, each coming builds without
// allocating, though other texts that are built while it is blank take what room they can find.
TEST_F(TextLayoutTest, ATextThatComesBackBuildsItsMeshWithoutAllocating) {
    std::vector<TextMeshPart> parts;
    const TextLook outlined{.outlineColor = Color::Black(), .outlineWidth = 0.1f};
    for (const std::string_view text : {"Strong", " ", "Critical!", " "}) {
        Lay(text);
        _layout.BuildMesh(outlined, parts);
    }
    TextLayout other;
    other.SetBox({0, 0, 1000, 1000});
    for (const std::string_view text : {"Strong", " ", "Critical!", " ", "Strong"}) {
        // Another label's first number, built while this one is blank.
        std::vector<TextMeshPart> otherParts;
        other.SetText("12");
        other.BuildMesh(outlined, otherParts);

        Lay(text);
        const int64_t before = AllocationCount();
        _layout.BuildMesh(outlined, parts);
        EXPECT_EQ(AllocationCount(), before) << text;
        const bool isShown =
            std::ranges::any_of(parts, [](const TextMeshPart& part) { return !part.mesh.vertices.empty(); });
        EXPECT_EQ(isShown, text != " ") << text;
    }
}

// A countdown shows its figures one by one as it runs, on a screen that only ticks: once its face has drawn
// any letter, no figure is drawn for the first time, and the atlas takes no room and sends no page for it.
TEST_F(TextLayoutTest, AFacesFiguresAreReadyOnceItDrawsAnyLetter) {
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    atlas.Clear();
    FontFace& face = Font::Default()->FaceFor(U'E', false, false);
    atlas.Find(face, face.Shape(U"E", "en").at(0).id);
    for (const FontFace::Glyph& figure : face.Shape(U"9876543210", "en")) {
        const int64_t before = AllocationCount();
        const GlyphAtlas::Entry& entry = atlas.Find(face, figure.id);
        EXPECT_EQ(AllocationCount(), before) << figure.character;
        EXPECT_TRUE(entry.texture) << figure.character;
    }
}

// An effect's turns on a bar: a number, a blank while it is gone, another number when it comes back. Other
// labels meanwhile take all the spare room there is; the label's own room is still there for its numbers.
TEST_F(TextLayoutTest, ALabelThatGoesBlankBetweenItsNumbersKeepsItsRoom) {
    const auto show = [this](std::string_view text) {
        _layout.SetText(text);
        _layout.TextBounds();
    };
    // What the label is made ready with: the texts it remembers, each with room, and a blank.
    for (const std::string_view text : {"0123456789", "0", "99", ""}) {
        show(text);
    }
    // A thread makes its lists of spare room once, as the first label of its life gives back its shapes; in a
    // game that is long before any fight.
    {
        TextLayout first;
        first.SetRemembersTexts(false);
        for (const std::string_view text : {"1", "22"}) {
            first.SetText(text);
            first.TextBounds();
        }
    }
    std::vector<std::unique_ptr<TextLayout>> others;
    for (const std::string_view text :
         {"3", "", "3", "2", "", "", "2", "1", "", "4", "", "", "5", "5", "", "6"}) {
        // Another label's first text takes whatever room is spare.
        others.push_back(std::make_unique<TextLayout>());
        others.back()->SetText("Lv 10");
        others.back()->TextBounds();

        const int64_t before = AllocationCount();
        show(text);
        EXPECT_EQ(AllocationCount(), before) << "'" << text << "'";
        EXPECT_EQ(_layout.PlainText().empty(), text.empty());
    }
}

// A panel's labels are all laid out anew as it first shows, before any is drawn: each is placed again in its
// own room, as it would be placed from the start.
TEST_F(TextLayoutTest, LabelsGivenNewBoxesTogetherArePlacedAgainWithoutAllocating) {
    constexpr int LABELS = 12;
    const std::array boxes{Rect{0, 0, 18, 28}, Rect{40, 10, 44, 28}, Rect{0, 0, 300, 30}};
    std::vector<TextLayout> labels(LABELS);
    // Each has been placed in every box once, which gave it the room for each.
    for (TextLayout& label : labels) {
        label.SetText("Lv 10");
        label.SetStyle({.minSize = 8});
        for (const Rect& box : boxes) {
            label.SetBox(box);
            label.TextBounds();
        }
    }
    for (const Rect& box : boxes) {
        const int64_t before = AllocationCount();
        for (TextLayout& label : labels) {
            label.SetBox(box);
        }
        for (const TextLayout& label : labels) {
            label.TextBounds();
        }
        EXPECT_EQ(AllocationCount(), before) << box.width;

        TextLayout fresh;
        fresh.SetText("Lv 10");
        fresh.SetStyle({.minSize = 8});
        fresh.SetBox(box);
        EXPECT_EQ(labels.front().TextBounds(), fresh.TextBounds()) << box.width;
        EXPECT_EQ(labels.front().FittedSize(), fresh.FittedSize()) << box.width;
    }
}

// A long text set after a short one takes the spare room of a long text, and a short one the least room that
// it fits in, whatever the order in which they were given up.
TEST_F(TextLayoutTest, ATextTakesTheSpareRoomThatFitsIt) {
    const std::string longText(120, 'w');
    // The spares that earlier layouts left are taken out first.
    std::vector<TextLayout> holders(12);
    for (TextLayout& holder : holders) {
        holder.SetText("held");
        holder.TextBounds();
    }
    std::array<TextLayout, 2> given;
    for (TextLayout& layout : given) {
        layout.SetRemembersTexts(false);
        layout.SetBox({0, 0, 2000, 30});
    }
    given[0].SetText(longText);
    given[0].TextBounds();
    given[1].SetText("7");
    given[1].TextBounds();
    for (TextLayout& layout : given) {
        layout.SetText("");
    }

    std::array<TextLayout, 2> taking;
    for (TextLayout& layout : taking) {
        layout.SetRemembersTexts(false);
        layout.SetBox({0, 0, 2000, 30});
    }
    taking[0].SetText(longText);
    taking[1].SetText("8");
    const int64_t before = AllocationCount();
    taking[0].TextBounds();
    taking[1].TextBounds();
    EXPECT_EQ(AllocationCount(), before);

    TextLayout fresh;
    fresh.SetBox({0, 0, 2000, 30});
    fresh.SetText(longText);
    EXPECT_EQ(taking[0].TextBounds(), fresh.TextBounds());
}

}  // namespace
}  // namespace Engine

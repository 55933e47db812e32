// What the texts made of data show: each names only what it is drawn for, whole, with the names at their
// longest (`LongestNames`).

#include <map>
#include <optional>

#include "engine/core/enum.h"
#include "engine/core/strings.h"
#include "engine/device/application.h"
#include "engine/ui/text_graphic.h"
#include "framework/localization/game_language.h"
#include "sandbox/server.h"
#include "support/data_names.h"
#include "support/fixed_texts.h"
#include "support/journey.h"
#include "support/longest_names.h"

namespace Taviolo {
namespace {

using testing::Each;
using testing::StartsWith;

/// The words of a text between its spaces.
std::vector<std::string> WordsOf(std::string_view text) {
    return Strings::Split(text, ' ', Strings::EmptyPieces::Drop);
}

// A name lengthened to the longest of its kind is made of its own words only, and ends at a whole one, the
// one that ends nearest the longest's width: lengthened with a neighbour's words, the gems' name read as the
// gems' and a season pass's joined, cut short at the pass's "Tid". A text that no data names, and a name
// that is already the longest, stay as they are.
TEST(LongestNames, LengthenANameWithItsOwnWholeWordsToTheLongestsWidth) {
    const LongestNames& names = LongestNames::Of(TAVIOLO_BUILD_DIR);
    struct Case {
        std::string_view key;
        std::string_view text;
    };
    const std::vector<Case> cases = {
        {"ITEM_NAME_GEMS", "Gems"},
        {"ITEM_NAME_GEMS", "Juwelen"},
        {"ITEM_NAME_FRIENDLY_KEY", "Freundschaftsschlüssel"},
        {"ITEM_NAME_TIDES_PASS_PLATINUM", "Tides Platinum Pass"},
        {"ITEM_NAME_GEMS", "<b>Gems</b>"},
        {"ITEM_NAME_ARENA_KEY", "竞技场钥匙"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.text));
        const std::string kind = names.KindOf(each.key);
        ASSERT_FALSE(kind.empty());
        const int goal = names.WidthOfLongest(kind);
        ASSERT_GT(goal, 0);
        const std::string line = std::string(each.key) + "|" + std::string(each.text);
        const std::string lengthened = Strings::TrimEnd(names.Lengthen(line));
        ASSERT_THAT(lengthened, StartsWith(line));
        const std::string shown = lengthened.substr(each.key.size() + 1);

        const std::vector<std::string> own =
            WordsOf(Strings::Replace(Strings::Replace(std::string(each.text), "<b>", ""), "</b>", ""));
        const std::vector<std::string> added = WordsOf(shown.substr(each.text.size()));
        EXPECT_THAT(added, Each(testing::AnyOfArray(own))) << shown;
        // Nearest the goal: one word more, or one fewer, would be further from it.
        const int width = LongestNames::Width(shown);
        if (width < goal) {
            const int next = width + 1 + LongestNames::Width(own[added.size() % own.size()]);
            EXPECT_GT(next - goal, goal - width) << shown;
        }
        if (!added.empty()) {
            const int fewer = width - 1 - LongestNames::Width(added.back());
            EXPECT_GE(goal - fewer, width - goal) << shown;
        }
    }
    EXPECT_EQ(names.Lengthen("HOME_PLAY|Play\n"), "HOME_PLAY|Play\n");
}

// A name that the data give, as it stands, is data, though it be made of the game's own words for labels: an
// item's "Gems" lengthened with its own words, where the store's tab reads "Gems", may end in an ellipsis as
// any name may; the very text of a label stays a label's, which is never cut short.
TEST(FixedTexts, TakeANameThatTheDataGiveForDataWhereALabelHasItsWords) {
    const std::map<std::string, std::string, std::less<>> table = {
        {"SAMPLE_TAB_GEMS", "Gems"},
        {"SAMPLE_LEVEL", "Level {0}"},
        {"ITEM_NAME_GEMS", "Gems Gems Gems"},
        {"RAID_SAMPLE_NAME", "Level"},
    };
    std::vector<std::string> keys;
    for (const auto& [key, text] : table) {
        keys.push_back(key);
    }
    const FixedTexts fixed(keys, LongestNames::Of(TAVIOLO_BUILD_DIR), [&](std::string_view key) {
        const auto found = table.find(key);
        return found == table.end() ? std::nullopt : std::optional<std::string>(found->second);
    });
    const struct {
        std::string_view text;
        bool isFixed;
    } cases[] = {
        {"Gems", true},      {"Level 40", true}, {"Gems Gems Gems", false}, {"<b>gems gems gems</b>", false},
        {"Gems Gems", true}, {"Level", false},
    };
    for (const auto& [text, isFixed] : cases) {
        EXPECT_EQ(fixed.IsFixed(text), isFixed) << text;
    }
}

// A text of data names one thing: the gems' name set beside a season pass's reads as two; a text of the
// game's own that names both, or that joins them by its own words, names what it means to, so does a list of
// names that commas or lines keep apart, and a name inside a longer word is none.
TEST(DataNames, TellATextThatJoinsTwoNamesFromOneThatTheGamesOwnTextsJoin) {
    const std::map<std::string, std::string, std::less<>> table = {
        {"ITEM_NAME_GEMS", "Gems"},    {"ITEM_NAME_TIDES_PASS_PLATINUM", "Tides Platinum Pass"},
        {"SAMPLE_FOR", "{0} for {1}"}, {"SAMPLE_SIDE_BY_SIDE", "{0} {1}"},
        {"SAMPLE_COUNT", "{0} x{1}"},  {"SAMPLE_BOTH", "Gems and the <b>Tides Platinum Pass</b>, together."},
    };
    std::vector<std::string> keys;
    for (const auto& [key, text] : table) {
        keys.push_back(key);
    }
    const DataNames names(keys, LongestNames::Of(TAVIOLO_BUILD_DIR), [&](std::string_view key) {
        const auto found = table.find(key);
        return found == table.end() ? std::nullopt : std::optional<std::string>(found->second);
    });
    const struct {
        std::string_view text;
        std::vector<std::string> joined;
    } cases[] = {
        {"Gems", {}},
        {"Gems Gems Gems Gems", {}},
        {"Gems Tides Platinum Pass Tid", {"gems", "tides platinum pass"}},
        {"Tides Platinum Pass Gems", {"tides platinum pass", "gems"}},
        {"Gems for Tides Platinum Pass", {}},
        {"Gems x3", {}},
        {"Gems and the Tides Platinum Pass, together.", {}},
        {"Gemstones of the Tides Platinum Pass", {}},
        {"Gems, Tides Platinum Pass", {}},
        {"Gems\nTides Platinum Pass", {}},
    };
    for (const auto& [text, joined] : cases) {
        EXPECT_EQ(names.JoinedNames(text), joined)
            << text << ", which holds " << testing::PrintToString(names.NamesIn(text));
    }
}

/// A journey in the language of its case, chosen on the phone.
class DrawnTexts : public Journey, public testing::WithParamInterface<GameLanguage> {
protected:
    void SetUp() override {
        Journey::SetUp();
        Engine::Application::Profile().CultureName = GameLanguageUtility::GetCultureInfoName(GetParam());
    }
};

// The gift of gems that a friend's row offers: its details name the gems in the grant's row, and only them,
// drawn whole, in English and in German, where the row read "Juwelen Freundschaftsschlüss".
TEST_P(DrawnTexts, AFriendsGiftNamesOnlyItsGemsWholeInItsDetails) {
    SetLevel(30);
    LongestNames::Of(TAVIOLO_BUILD_DIR).GiveTo(Server());
    StartAtHome();
    Tap("HomeView.SocialButton");
    WaitForView("SocialTabView");
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    const std::string gift = "FriendsView.FriendsScrollRect/FriendListItem[0]._utilityButton";
    WaitUntil([&] { return IsShowing(gift); }, "the friends' rows");
    Tap(gift);
    WaitForView("StoreItemDetailsView");
    Settle();

    const std::string row = "StoreItemDetailsView.GrantsScrollRect/StoreItemOddsPopupListItem[0]";
    const std::string gems = Localize("ITEM_NAME_GEMS");
    ASSERT_EQ(Text(row + "._descriptionLabel"), gems);
    const std::vector<std::string> words = WordsOf(gems);
    EXPECT_THAT(words, Each(words.front())) << gems;
    const auto label = Cast<TextGraphic>(Find(row + "._descriptionLabel"));
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->CurrentLayout().IsOverflowing()) << gems;
}

INSTANTIATE_TEST_SUITE_P(InEnglishAndGerman, DrawnTexts,
                         testing::Values(GameLanguage::English, GameLanguage::German),
                         [](const auto& info) { return std::string(EnumToString(info.param)); });

}  // namespace
}  // namespace Taviolo

// Each language, chosen as a player chooses it in the settings, leaves no English on home, on the tabs of the
// store, or on any screen of the tour of home.
//
// What counts as English left over: a word of a shown text that is a word of the English texts and no word
// of the language's own texts. A word is a run of Latin letters (accented ones too), of two letters or more,
// compared without case, in the texts as drawn, with their tags left out. So the game's own names (Thaumar,
// VIP) pass wherever the language keeps them, and so do numbers and the one-letter suffixes of counts and
// times. What players wrote themselves is theirs, in whatever language they wrote it: the labels that show
// chat messages and the names of players and clubs are passed over. A text built in code, a template's
// literal and a text that is not looked up at all are all caught, since each shows English words that the
// language's texts do not have.

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/ui/text_graphic.h"
#include "framework/localization/game_language.h"
#include "framework/localization/game_language_manager.h"
#include "framework/views/view_controller.h"
#include "store/screen/store_game_state.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;
using testing::TestParamInfo;
using testing::ValuesIn;
using testing::WithParamInterface;

constexpr int PLAYER_LEVEL = 30;
/// The labels that show what players wrote: chat messages, their senders and the names of clubs.
constexpr std::string_view PLAYERS_OWN[] = {"_messageLabel", "_senderLabel", "_clubNameLabel"};
constexpr size_t SHORTEST_WORD = 2;
constexpr const char* STORE_TABS = "StoreTabView.TabScrollRect/StoreUiTab";
constexpr int STORE_TAB_COUNT = 9;
/// The tabs from here on lie past the bar's right end until it is dragged.
constexpr int FIRST_HIDDEN_TAB = 6;

bool IsLatinLetter(char32_t character) {
    const bool isAscii = (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z');
    const bool isAccented =
        character >= U'\u00C0' && character <= U'\u024F' && character != U'\u00D7' && character != U'\u00F7';
    return isAscii || isAccented;
}

/// The words of a text, lower-cased, with its placeholders and tags left out. Letters that run into digits
/// make a code or a count ("BE00632C", "3d", "x3"), not a word.
std::vector<std::string> WordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool hasDigit = false;
    char32_t closing = 0;
    const auto endWord = [&] {
        if (!hasDigit && Strings::ToCodePoints(word).size() >= SHORTEST_WORD) {
            words.push_back(Strings::ToLower(word));
        }
        word.clear();
        hasDigit = false;
    };
    for (const char32_t character : Strings::ToCodePoints(text)) {
        if (closing != 0) {
            closing = character == closing ? 0 : closing;
        } else if (character == U'{' || character == U'<') {
            endWord();
            closing = character == U'{' ? U'}' : U'>';
        } else if (IsLatinLetter(character)) {
            word += Strings::FromCodePoint(character);
        } else if (character >= U'0' && character <= U'9') {
            hasDigit = true;
        } else {
            endWord();
        }
    }
    endWord();
    return words;
}

/// The words of every text of one language's folder of texts.
std::set<std::string> VocabularyOf(std::string_view culture) {
    std::set<std::string> words;
    const std::filesystem::path folder = std::filesystem::path(TAVIOLO_SOURCE_DIR "/content/texts") / culture;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
        std::ifstream texts(file.path());
        for (std::string line; std::getline(texts, line);) {
            const size_t bar = line.find('|');
            if (bar != std::string::npos) {
                for (std::string& word : WordsOf(std::string_view(line).substr(bar + 1))) {
                    words.insert(std::move(word));
                }
            }
        }
    }
    return words;
}

struct Language {
    GameLanguage Value;
    /// As the language picker lists it.
    std::string OwnName;

    friend void PrintTo(const Language& language, std::ostream* out) { *out << language.OwnName; }
};

std::vector<Language> OtherLanguages() {
    std::vector<Language> languages;
    for (int value = static_cast<int>(GameLanguage::French);
         value <= static_cast<int>(GameLanguage::PortugueseBrazilian); ++value) {
        const auto language = static_cast<GameLanguage>(value);
        languages.push_back({language, std::string(GameLanguageUtility::GetLanguageNameText(language))});
    }
    return languages;
}

class Languages : public ScreenTour, public WithParamInterface<Language> {
protected:
    void SetUp() override {
        _english = VocabularyOf("en");
        _own = VocabularyOf(GameLanguageUtility::GetCultureInfoName(GetParam().Value));
    }

    void SwitchLanguage() {
        Tap("HudView.SettingsButton");
        WaitForView("SettingsView");
        Tap("SettingsView.LanguageButton");
        WaitForView("LanguageSelectView");
        TapText(GetParam().OwnName);
        WaitForHome();
        ASSERT_EQ(Get<GameLanguageManager>()->Language(), GetParam().Value);
    }

    /// Each shown text that holds English, by where it shows: "path: text [words]".
    std::vector<std::string> EnglishShown() const {
        std::vector<std::string> found;
        for (const Ref<AView>& view : Get<ViewController>()->Views()) {
            if (!view || !view->HasFields() || !view->IsShowing()) {
                continue;
            }
            for (const Ref<TextGraphic>& label :
                 view->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
                if (!label->IsEnabled() || !label->GetSceneObject()->IsActiveInHierarchy() ||
                    std::ranges::count(PLAYERS_OWN, label->GetSceneObject()->Name()) != 0) {
                    continue;
                }
                const std::string text = label->PlainText();
                const std::vector<std::string> english = Lists::Filter(
                    WordsOf(text),
                    [&](const std::string& word) { return _english.contains(word) && !_own.contains(word); });
                if (!english.empty()) {
                    found.push_back(
                        Format("{0}: {1} [{2}]", PathOf(label), text, Strings::Join(english, " ")));
                }
            }
        }
        return found;
    }

    std::set<std::string> _english;
    std::set<std::string> _own;
};

TEST_P(Languages, HomeAndTheStoreShowNoEnglishOnceTheLanguageIsChosen) {
    SetLevel(PLAYER_LEVEL);
    StartAtHome();
    SwitchLanguage();
    Settle();
    EXPECT_THAT(EnglishShown(), IsEmpty()) << "at home";
    PhotographAtEveryShape("LanguageHome_" + EnumToString(GetParam().Value));

    Tap("HomeView.StoreButton");
    WaitForState<StoreGameState>();
    WaitForView("StoreView");
    for (int tab = 0; tab < STORE_TAB_COUNT; ++tab) {
        if (tab == FIRST_HIDDEN_TAB) {
            Drag("StoreTabView.TabScrollRect", {-600, 0});
        }
        Tap(Format("{0}[{1}]", STORE_TABS, tab));
        Settle();
        EXPECT_THAT(EnglishShown(), IsEmpty()) << "on the store's tab " << tab;
    }
    PhotographAtEveryShape("LanguageStore_" + EnumToString(GetParam().Value));
}

TEST_P(Languages, EveryScreenOfTheTourShowsNoEnglish) {
    // Screens still to come are refused with an error.
    AllowErrors();
    SetLevel(PLAYER_LEVEL);
    StartAtHome();
    SwitchLanguage();
    std::set<std::string> found;
    PlayRound([&](const std::string& stop) {
        Settle();
        for (std::string& each : EnglishShown()) {
            found.insert(stop + " > " + each);
        }
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_THAT(found, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Every, Languages, ValuesIn(OtherLanguages()),
                         [](const TestParamInfo<Language>& info) { return EnumToString(info.param.Value); });

TEST(LanguageWords, AreTheLatinWordsOfATextWithoutItsPlaceholdersAndTags) {
    const struct {
        std::string_view text;
        std::vector<std::string> words;
    } cases[] = {
        {"Level {0}", {"level"}},
        {"<b>Gem</b> Festival", {"gem", "festival"}},
        {"Niveau {0:N0} — Défi", {"niveau", "défi"}},
        {"3d 4h", {}},
        {"1.5 M", {}},
        {"Уровень 10 VIP", {"vip"}},
        {"レベル {0}", {}},
        {"OK", {"ok"}},
        {"ID BE00632C E4E54821", {"id"}},
        {"x3 3x 3d", {}},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(WordsOf(each.text), each.words) << each.text;
    }
}

}  // namespace
}  // namespace Taviolo

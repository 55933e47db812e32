// Each language, chosen as a player chooses it in the settings, leaves no English (`EnglishLeft`) on home,
// on the tabs of the store, or on any screen of the tour of home. The tour of the languages that the layout
// check tours in CI (`LANGUAGES_OF_THE_LAYOUT_TOURS`) is looked at there, as it goes; this tours the others.
// What players wrote themselves is theirs, in whatever language they wrote it: the labels that show chat
// messages and the names of players and clubs are passed over.

#include <algorithm>
#include <set>

#include "framework/localization/game_language.h"
#include "framework/localization/game_language_manager.h"
#include "store/screen/store_game_state.h"
#include "support/english_left.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;
using testing::TestParamInfo;
using testing::ValuesIn;
using testing::WithParamInterface;

constexpr int PLAYER_LEVEL = 30;
constexpr const char* STORE_TABS = "StoreTabView.TabScrollRect/StoreUiTab";
constexpr int STORE_TAB_COUNT = 9;
/// The tabs from here on lie past the bar's right end until it is dragged.
constexpr int FIRST_HIDDEN_TAB = 6;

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

/// Those whose tour the layout check does not take.
std::vector<Language> LanguagesToTour() {
    std::vector<Language> languages = OtherLanguages();
    std::erase_if(languages, [](const Language& language) {
        return std::ranges::find(LANGUAGES_OF_THE_LAYOUT_TOURS, language.Value) !=
               std::end(LANGUAGES_OF_THE_LAYOUT_TOURS);
    });
    return languages;
}

class Languages : public ScreenTour, public WithParamInterface<Language> {
protected:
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
    std::vector<std::string> EnglishShown() const { return ScreenTour::EnglishShown(_words); }

    const EnglishLeft _words{GetParam().Value};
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

INSTANTIATE_TEST_SUITE_P(Every, Languages, ValuesIn(OtherLanguages()),
                         [](const TestParamInfo<Language>& info) { return EnumToString(info.param.Value); });

class LanguageTour : public Languages {};

TEST_P(LanguageTour, EveryScreenOfTheTourShowsNoEnglish) {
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

INSTANTIATE_TEST_SUITE_P(Every, LanguageTour, ValuesIn(LanguagesToTour()),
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
        EXPECT_EQ(EnglishLeft::WordsOf(each.text), each.words) << each.text;
    }
}

}  // namespace
}  // namespace Taviolo

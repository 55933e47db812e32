// Each language writes numbers, dates, countdowns and counted things as its readers expect, once a player
// picks it: the culture's separators and dates, and the language's own texts for the suffixes and the counts.

#include <unicode/plurrule.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/culture.h"
#include "engine/di/container.h"
#include "engine/scene/runtime.h"
#include "framework/localization/game_language_manager.h"
#include "framework/localization/localization_manager.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/text/text_util.h"
#include "framework/text/time_format_util.h"

namespace Tessark {
namespace {

using UI::AbbreviationLevel;
namespace TextUtil = UI::TextUtil;
namespace TimeFormatUtil = UI::TimeFormatUtil;

/// The language's texts as the app ships them.
struct ShippedTexts final : Object, ILocalizationService {
    static std::string Of(GameLanguage language) {
        std::string texts;
        const std::filesystem::path folder = std::filesystem::path(TAVIOLO_SOURCE_DIR "/content/texts") /
                                             GameLanguageUtility::GetCultureInfoName(language);
        for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
            std::ifstream stream(file.path());
            for (std::string line; std::getline(stream, line);) {
                if (line.find('|') != std::string::npos) {
                    texts += line + "\n";
                }
            }
        }
        return texts;
    }

    void GetLocalization(GameLanguage language, const std::string&, const std::string&, TextLoaded finished,
                         Action) override {
        finished(Of(language));
    }

    void GetFallback(GameLanguage language, TextLoaded finished) override { finished(Of(language)); }
};

/// The plural category that ICU gives a whole number in the language.
std::string PluralCategory(GameLanguage language, int64_t number) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale =
        icu::Locale::forLanguageTag(std::string(GameLanguageUtility::GetCultureInfoName(language)), status);
    const std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(locale, status));
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    std::string category;
    rules->select(static_cast<int32_t>(number)).toUTF8String(category);
    return category;
}

/// The categories of the language's whole numbers, from the numbers up to a million.
std::set<std::string> PluralCategories(GameLanguage language) {
    std::set<std::string> categories;
    for (int64_t number = 0; number <= 200; ++number) {
        categories.insert(PluralCategory(language, number));
    }
    categories.insert(PluralCategory(language, 1'000'000));
    return categories;
}

class LanguageCultures : public testing::Test {
protected:
    LanguageCultures() {
        container->BindInstance<ILocalizationService>(New<ShippedTexts>());
        container->BindInstance(New<SharedPrefs>());
        container->BindInstance(texts);
    }

    /// As the settings do: the language, then the content fetch that loads its texts.
    void Choose(GameLanguage language) {
        languages->SetLanguage(language);
        texts->LoadLocalization("url", "1", false, {Unowned, [](FetchContentResult) {}});
    }

    void TearDown() override {
        Choose(GameLanguage::English);
        container->Dispose();
    }

    Runtime runtime;
    Ref<Container> container = New<Container>();
    Ref<LocalizationManager> texts = container->Instantiate<LocalizationManager>();
    Ref<GameLanguageManager> languages = container->Instantiate<GameLanguageManager>();
};

/// A number that counts something, with the text that shows it.
struct Counted {
    int64_t count;
    const char* text;
};

struct Expected {
    GameLanguage language;
    /// 1,234,567 whole and 1,500,000 abbreviated.
    const char* number;
    const char* abbreviated;
    /// 5 March 2026 as a short date, as a day of a month, and with 19:07:09 as a full date and time.
    const char* shortDate;
    const char* monthDay;
    const char* fullDateTime;
    /// 3 days 4 hours, 2 hours 5 minutes and 12 minutes 9 seconds to go.
    const char* days;
    const char* hours;
    const char* minutes;
    /// A quarter as a percentage, and 1.5 with two decimals.
    const char* percent;
    const char* decimals;
    /// The shards still needed to unlock a unit, one count of each plural category the language has.
    std::vector<Counted> shards;
};

// French and Russian group by a no-break space.
#define NBSP "\u00A0"

const Expected CULTURES[] = {
    {GameLanguage::English,
     "1,234,567",
     "1.5 M",
     "3/5/2026",
     "March 5",
     "2026-03-05 19:07:09",
     "3d 4h",
     "2h 5m",
     "12m 9s",
     "25%",
     "1.50",
     {{1, "1 more shard to unlock"}, {5, "5 more shards to unlock"}}},
    {GameLanguage::French,
     "1" NBSP "234" NBSP "567",
     "1,5 M",
     "05/03/2026",
     "5 mars",
     "2026-03-05 19:07:09",
     "3j 4h",
     "2h 5min",
     "12min 9s",
     "25%",
     "1,50",
     {{1, "Encore 1 fragment pour débloquer"},
      {5, "Encore 5 fragments pour débloquer"},
      {1'000'000, "Encore 1000000 fragments pour débloquer"}}},
    {GameLanguage::German,
     "1.234.567",
     "1,5 M",
     "5.3.2026",
     "5. März",
     "2026-03-05 19:07:09",
     "3T 4h",
     "2h 5min",
     "12min 9s",
     "25%",
     "1,50",
     {{1, "Noch 1 Splitter zum Freischalten"}, {5, "Noch 5 Splitter zum Freischalten"}}},
    {GameLanguage::Italian,
     "1.234.567",
     "1,5 M",
     "5/3/2026",
     "5 marzo",
     "2026-03-05 19:07:09",
     "3g 4h",
     "2h 5min",
     "12min 9s",
     "25%",
     "1,50",
     {{1, "Ancora 1 frammento per sbloccare"},
      {5, "Ancora 5 frammenti per sbloccare"},
      {1'000'000, "Ancora 1000000 frammenti per sbloccare"}}},
    {GameLanguage::Japanese,
     "1,234,567",
     "1.5 M",
     "2026/3/5",
     "3月5日",
     "2026-03-05 19:07:09",
     "3日 4時間",
     "2時間 5分",
     "12分 9秒",
     "25%",
     "1.50",
     {{5, "開放まであと 5 個のかけら"}}},
    {GameLanguage::Korean,
     "1,234,567",
     "1.5 M",
     "2026. 3. 5.",
     "3월 5일",
     "2026-03-05 19:07:09",
     "3일 4시간",
     "2시간 5분",
     "12분 9초",
     "25%",
     "1.50",
     {{5, "해금까지 조각 5개"}}},
    {GameLanguage::Russian,
     "1" NBSP "234" NBSP "567",
     "1,5 М",
     "05.03.2026",
     "5 марта",
     "2026-03-05 19:07:09",
     "3д 4ч",
     "2ч 5м",
     "12м 9с",
     "25%",
     "1,50",
     {{1, "Ещё 1 осколок до открытия"},
      {3, "Осколков до открытия: 3"},
      {5, "Осколков до открытия: 5"},
      {21, "Осколков до открытия: 21"}}},
    {GameLanguage::Spanish,
     "1.234.567",
     "1,5 M",
     "5/3/2026",
     "5 de marzo",
     "2026-03-05 19:07:09",
     "3d 4h",
     "2h 5min",
     "12min 9s",
     "25%",
     "1,50",
     {{1, "Falta 1 fragmento para desbloquear"},
      {5, "Faltan 5 fragmentos para desbloquear"},
      {1'000'000, "Faltan 1000000 fragmentos para desbloquear"}}},
    {GameLanguage::ChineseSimplified,
     "1,234,567",
     "1.5 M",
     "2026/3/5",
     "3月5日",
     "2026-03-05 19:07:09",
     "3天 4小时",
     "2小时 5分",
     "12分 9秒",
     "25%",
     "1.50",
     {{5, "还差 5 个碎片即可解锁"}}},
    {GameLanguage::ChineseTraditional,
     "1,234,567",
     "1.5 M",
     "2026/3/5",
     "3月5日",
     "2026-03-05 19:07:09",
     "3天 4小時",
     "2小時 5分",
     "12分 9秒",
     "25%",
     "1.50",
     {{5, "再 5 個碎片即可解鎖"}}},
    {GameLanguage::PortugueseBrazilian,
     "1.234.567",
     "1,5 M",
     "05/03/2026",
     "5 de março",
     "2026-03-05 19:07:09",
     "3d 4h",
     "2h 5min",
     "12min 9s",
     "25%",
     "1,50",
     {{1, "Falta 1 fragmento para desbloquear"},
      {5, "Faltam 5 fragmentos para desbloquear"},
      {1'000'000, "Faltam 1000000 fragmentos para desbloquear"}}},
};

TEST_F(LanguageCultures, NumbersDatesCountdownsAndCountsAreWrittenInEachLanguagesWay) {
    const DateTime moment(2026, 3, 5, 19, 7, 9);
    const auto countdown = [](int seconds) {
        return TimeFormatUtil::FormatTimeSpan(TimeSpan::FromSeconds(seconds),
                                              LocalizationManager::NumberFormatters(), true);
    };
    for (const Expected& culture : CULTURES) {
        SCOPED_TRACE(EnumToString(culture.language));
        Choose(culture.language);
        EXPECT_EQ(TextUtil::FormatNumber(1'234'567, AbbreviationLevel::None), culture.number);
        EXPECT_EQ(TextUtil::FormatNumber(1'500'000, AbbreviationLevel::Millions), culture.abbreviated);
        EXPECT_EQ(moment.ToString("d"), culture.shortDate);
        EXPECT_EQ(moment.ToString(Engine::Culture::Current()->MonthDayPattern), culture.monthDay);
        std::array<char16_t, TimeFormatUtil::FULL_DATETIME_BUFFER_SIZE> buffer{};
        TimeFormatUtil::IntoFullDateTime(buffer, moment, LocalizationManager::NumberFormatters());
        EXPECT_EQ(TextUtil::ToStringFromNullTerminatedCharArray(buffer), culture.fullDateTime);
        EXPECT_EQ(countdown(273'659), culture.days);
        EXPECT_EQ(countdown(7'500), culture.hours);
        EXPECT_EQ(countdown(729), culture.minutes);
        EXPECT_EQ(Format("{0:P0}", 0.25), culture.percent);
        EXPECT_EQ(Format("{0:0.00}", 1.5), culture.decimals);

        // The game has a singular and a plural text; each category must read right in the one it reaches.
        std::set<std::string> covered;
        for (const auto& [count, text] : culture.shards) {
            covered.insert(PluralCategory(culture.language, count));
            EXPECT_EQ(texts->Localize(count == 1 ? "HOME_PROMO_BUTTON_TITLE_UNLOCK_SINGULAR"
                                                 : "HOME_PROMO_BUTTON_TITLE_UNLOCK_PLURAL",
                                      count),
                      text);
        }
        EXPECT_EQ(covered, PluralCategories(culture.language));
    }
}

}  // namespace
}  // namespace Tessark

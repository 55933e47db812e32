/*
 * Checks how LocalizationManager loads, looks up and reloads texts, how it judges a text file, and
 * how device language tags map to game languages. The fixture binds an in-memory source whose
 * callbacks run before the request returns, so a load's result can be read straight away. Tests
 * swap the source's text to change or fail the next download, and read its request log to see what
 * was asked for.
 */
#include "framework/localization/localization_manager.h"

#include "engine/di/container.h"
#include "engine/scene/runtime.h"

namespace Tessark {
namespace {

using testing::ElementsAre;

struct TextSource final : Object, ILocalizationService {
    void GetLocalization(GameLanguage language, const std::string& contentUrl, const std::string& version,
                         TextLoaded finished, Action error) override {
        downloads.push_back(Format("{0} {1} {2}", contentUrl, version, language));
        // An empty optional makes the download fail; the request is already logged by then.
        file ? finished(*file) : error();
    }

    void GetFallback(GameLanguage, TextLoaded finished) override { finished("A|built in\nB|built in"); }

    std::optional<std::string> file =
        "\xEF\xBB\xBFHOME_PLAYER_LEVEL|Level {0}|x\r\nbroken\nA|\nCLOCK_SEPARATOR|h.";
    std::vector<std::string> downloads;
};

class Localization : public testing::Test {
protected:
    Localization() { container->BindInstance<ILocalizationService>(source); }

    FetchContentResult Load(std::string_view version) {
        // The callback writes to this local by reference, so it must run before Load returns. No
        // test here expects the starting value.
        auto result = FetchContentResult::NewAssets;
        texts->LoadLocalization("url", version, false,
                                {Unowned, [&](FetchContentResult got) { result = got; }});
        return result;
    }

    void TearDown() override { container->Dispose(); }

    Runtime runtime;
    Ref<Container> container = New<Container>();
    Ref<TextSource> source = New<TextSource>();
    Ref<LocalizationManager> texts = container->Instantiate<LocalizationManager>();
};

TEST_F(Localization, DownloadedTextsHideTheBuiltInOnes) {
    EXPECT_EQ(Load("1"), FetchContentResult::NewLocalization);

    // Only the first bar splits key from value, and the carriage return is dropped.
    EXPECT_EQ(texts->Localize("HOME_PLAYER_LEVEL", 7), "Level 7|x");
    // A has an empty downloaded value, which still hides the built-in one; B is absent from the
    // download and falls through.
    EXPECT_EQ(texts->LocalizeOrNull("A"), std::nullopt);
    EXPECT_EQ(texts->Localize("B"), "built in");
    // The text is "h.", and its first character becomes the separator.
    EXPECT_EQ(LocalizationManager::NumberFormatters().ClockSeparator, u'h');
    EXPECT_EQ(Load("1"), FetchContentResult::AlreadyUpToDate);
}

TEST_F(Localization, ALanguageStaysPendingUntilItsDownloadSucceeds) {
    Load("1");
    texts->SetLanguage(GameLanguage::French);
    const auto file = std::exchange(source->file, std::nullopt);

    EXPECT_EQ(Load("1"), FetchContentResult::Error);
    EXPECT_EQ(texts->LoadedLanguage(), GameLanguage::English);
    source->file = file;
    // Version 1 was already loaded, but in English, so French still needs a download.
    EXPECT_EQ(Load("1"), FetchContentResult::NewLocalization);
    EXPECT_EQ(texts->LoadedLanguage(), GameLanguage::French);
}

TEST_F(Localization, AMissReloadsADamagedTableOnceAndNeverBeforeTheFirstDownload) {
    texts->Initialize(nullptr);
    EXPECT_EQ(texts->Localize("MISSING"), "");
    EXPECT_THAT(source->downloads, ElementsAre());

    source->file = "C|no level text";
    Load("2");
    texts->Localize("MISSING");

    // The first request is Load's; the second comes from the miss, as the table lacks
    // HOME_PLAYER_LEVEL.
    EXPECT_THAT(source->downloads, ElementsAre("url 2 English", "url 2 English"));
}

TEST(LocalizationFiles, AFileIsUsableWhenItHoldsTheKeyOfEverySoundTable) {
    using namespace std::string_literals;
    // The UTF-16 case needs the s suffix: without it the string would end at the first zero byte.
    const std::pair<std::string, bool> cases[] = {
        {"A|a\nHOME_PLAYER_LEVEL|Level {0}", true},
        {"\xEF\xBB\xBFHOME_PLAYER_LEVEL|", true},
        {"\xFF\xFEH\0O\0M\0E\0_\0P\0L\0A\0Y\0E\0R\0_\0L\0E\0V\0E\0L\0|\0"s, true},
        {"", false},
        {"HOME_PLAYER_LEV", false},
        {"A|HOME_PLAYER_LEVEL|", false},
        {"\x89PNG\r\n", false},
    };
    for (const auto& [file, isUsable] : cases) {
        EXPECT_EQ(LocalizationManager::IsUsableTextFile(file), isUsable) << file;
    }
}

TEST(GameLanguages, TheDeviceLanguageMapsToAGameLanguage) {
    using enum GameLanguage;
    // Austrian German falls back to German, but European Portuguese and bare "zh" give English.
    const std::pair<const char*, GameLanguage> cases[] = {
        {"de-AT", German}, {"pt-BR", PortugueseBrazilian}, {"pt-PT", English},
        {"zh", English},   {"zh-TW", ChineseTraditional},  {"", English},
    };
    for (const auto& [tag, language] : cases) {
        EXPECT_EQ(GameLanguageUtility::GetGameLanguageFromSystemLanguage(tag), language) << tag;
    }
}

}  // namespace
}  // namespace Tessark

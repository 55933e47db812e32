// Joins the files of content/texts/CULTURE into one table for each language, which the content server offers
// and the app has built in. English fills in for whatever a language lacks.

#include <fmt/format.h>

#include <map>
#include <set>

#include "engine/core/enum.h"
#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "framework/localization/game_language.h"
#include "framework/tessark.h"
#include "tools/content/content_build.h"

namespace Taviolo::Content {
namespace {

namespace fs = std::filesystem;
using Texts = std::map<std::string, std::string>;

void ReadFile(const fs::path& file, Texts& texts, ContentTree& tree) {
    int lineNumber = 0;
    for (const std::string& line : Strings::SplitLines(Files::Read(file))) {
        ++lineNumber;
        if (Strings::IsBlank(line) || line.starts_with('#')) {
            continue;
        }
        if (const size_t bar = line.find('|'); bar != std::string::npos) {
            texts[line.substr(0, bar)] = line.substr(bar + 1);
        } else {
            tree.Problems.push_back(
                fmt::format("{}:{}: a text is written KEY|text", file.string(), lineNumber));
        }
    }
}

Texts ReadLanguage(const BuildSettings& settings, GameLanguage language, ContentTree& tree) {
    const fs::path folder =
        settings.SourceFolder / "texts" / GameLanguageUtility::GetCultureInfoName(language);
    std::error_code untranslated;
    Texts texts;
    for (const fs::path& file : std::set<fs::path>(fs::directory_iterator(folder, untranslated), {})) {
        ReadFile(file, texts, tree);
    }
    return texts;
}

/// The app shows a large number with one character after it (1.5K), so each suffix is one character, and no
/// two may be alike or a million would read as a billion.
constexpr std::string_view NUMBER_SUFFIX_KEYS[] = {
    "NUMBER_FORMAT_THOUSAND_SUFFIX", "NUMBER_FORMAT_MILLION_SUFFIX",     "NUMBER_FORMAT_BILLION_SUFFIX",
    "NUMBER_FORMAT_TRILLION_SUFFIX", "NUMBER_FORMAT_QUADRILLION_SUFFIX", "NUMBER_FORMAT_QUINTILLION_SUFFIX",
};

void CheckNumberSuffixes(const Texts& texts, GameLanguage language, ContentTree& tree) {
    std::set<std::u16string> seen;
    for (const std::string_view key : NUMBER_SUFFIX_KEYS) {
        const auto text = texts.find(std::string(key));
        if (text == texts.end()) {
            continue;
        }
        const std::u16string suffix = Strings::ToUtf16(text->second);
        if (suffix.size() != 1 || !seen.insert(suffix).second) {
            tree.Problems.push_back(
                fmt::format("texts/{}: {} is \"{}\"; a number suffix is one character, unlike the others",
                            GameLanguageUtility::GetCultureInfoName(language), key, text->second));
        }
    }
}

std::string ToTable(const Texts& texts) {
    std::string table;
    for (const auto& [key, text] : texts) {
        table += fmt::format("{}|{}\n", key, text);
    }
    return table;
}

void MergeTexts(const BuildSettings& settings, ContentTree& tree) {
    const Texts english = ReadLanguage(settings, GameLanguage::English, tree);
    if (english.empty()) {
        return;
    }
    for (const GameLanguage language : EnumValues<GameLanguage>()) {
        Texts texts = language != GameLanguage::English ? ReadLanguage(settings, language, tree) : Texts();
        texts.insert(english.begin(), english.end());
        CheckNumberSuffixes(texts, language, tree);
        const std::string table = ToTable(texts);

        tree.Resources.Files[GameLanguageUtility::GetFallbackResourcePath(language) + ".txt"] = table;
        const fs::path served =
            settings.BuildFolder / "content" / "localization" / fmt::format("Loc_{}.txt", EnumName(language));
        if (Files::TryRead(served) != table) {
            Files::Write(served, table);
        }
    }
}

const BuildStep MERGE_TEXTS{&MergeTexts};

}  // namespace
}  // namespace Taviolo::Content

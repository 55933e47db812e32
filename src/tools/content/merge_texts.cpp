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

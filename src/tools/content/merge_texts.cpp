// Joins the files of content/texts/CULTURE into one table for each language, which the content server offers
// and the app has built in. Each language is checked to be whole; English would fill in for what one lacked.

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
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

/// Where each key of a language was written, so that a key written twice is refused: which of the two a
/// player read would hang on the order of the files.
using Places = std::map<std::string, std::string>;

void ReadFile(const fs::path& file, Texts& texts, Places& places, ContentTree& tree) {
    int lineNumber = 0;
    for (const std::string& line : Strings::SplitLines(Files::Read(file))) {
        ++lineNumber;
        if (Strings::IsBlank(line) || line.starts_with('#')) {
            continue;
        }
        if (const size_t bar = line.find('|'); bar != std::string::npos) {
            const std::string key = line.substr(0, bar);
            const std::string place = fmt::format("{}:{}", file.string(), lineNumber);
            if (const auto [first, isNew] = places.emplace(key, place); !isNew) {
                tree.Problems.push_back(
                    fmt::format("{}: {} is written already at {}", place, key, first->second));
                continue;
            }
            texts[key] = line.substr(bar + 1);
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
    Places places;
    for (const fs::path& file : std::set<fs::path>(fs::directory_iterator(folder, untranslated), {})) {
        ReadFile(file, texts, places, tree);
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

/// The placeholders and tags of a text, in order of their kind: a translation moves them about but has each
/// of them, no more and no fewer.
std::multiset<std::string> Markers(std::string_view text) {
    std::multiset<std::string> markers;
    for (size_t at = 0; at < text.size(); ++at) {
        const bool isPlaceholder =
            text[at] == '{' && at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9';
        const char close = isPlaceholder ? '}' : text[at] == '<' ? '>' : '\0';
        if (close != '\0') {
            const size_t end = text.find(close, at);
            if (end != std::string_view::npos) {
                markers.emplace(text.substr(at, end - at + 1));
                at = end;
            }
        }
    }
    return markers;
}

constexpr size_t MOST_KEYS_NAMED = 5;

void AddList(ContentTree& tree, GameLanguage language, const std::vector<std::string>& keys,
             std::string_view what) {
    if (keys.empty()) {
        return;
    }
    const std::vector<std::string> named(keys.begin(), keys.begin() + std::min(keys.size(), MOST_KEYS_NAMED));
    tree.Problems.push_back(fmt::format("texts/{}: {} {} {}{}",
                                        GameLanguageUtility::GetCultureInfoName(language), keys.size(), what,
                                        fmt::join(named, ", "), keys.size() > named.size() ? ", ..." : ""));
}

/// Nothing reads escapes in a text, so a backslash and an n show on screen as they stand: a line is broken
/// with <br>.
void CheckNoEscapes(const Texts& texts, GameLanguage language, ContentTree& tree) {
    std::vector<std::string> escaped;
    for (const auto& [key, text] : texts) {
        if (text.find("\\n") != std::string::npos) {
            escaped.push_back(key);
        }
    }
    AddList(tree, language, escaped,
            "texts show a backslash and an n as they stand (break a line with <br>):");
}

/// A language that the game offers is whole: every text of English, with English's placeholders and tags,
/// and nothing that English does not have.
void CheckWhole(const Texts& texts, const Texts& english, GameLanguage language, ContentTree& tree) {
    std::vector<std::string> missing;
    std::vector<std::string> unknown;
    std::vector<std::string> unlike;
    for (const auto& [key, text] : english) {
        const auto translated = texts.find(key);
        if (translated == texts.end()) {
            missing.push_back(key);
        } else if (Markers(translated->second) != Markers(text)) {
            unlike.push_back(key);
        }
    }
    for (const auto& entry : texts) {
        if (!english.contains(entry.first)) {
            unknown.push_back(entry.first);
        }
    }
    AddList(tree, language, missing, "texts of English are missing:");
    AddList(tree, language, unknown, "texts are not in English:");
    AddList(tree, language, unlike, "texts have other placeholders or tags than English's:");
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
        if (language != GameLanguage::English) {
            CheckWhole(texts, english, language, tree);
        }
        CheckNoEscapes(language != GameLanguage::English ? texts : english, language, tree);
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

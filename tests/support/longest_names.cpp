#include "support/longest_names.h"

#include <nlohmann/json.hpp>

#include <array>
#include <regex>
#include <utility>

#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "sandbox/server.h"

namespace Taviolo {
namespace {

using Json = nlohmann::json;

constexpr const char* GAMEDATA = "gamedata/gamedata-static.json";
constexpr const char* TEXTS = "content/localization";
/// A player's own name as long as the name rules allow, in letters that draw wide.
constexpr std::string_view OWN_NAME = "WMWMWMWMWMWMWM";

/// The names that the server hands out, which no game data table holds, by the start of their keys: each
/// ends in "_NAME". The first that fits is the kind.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> SERVER_NAMES = {{
    {"EVENT_GROUP_", "event group"},
    {"EVENT_MILESTONE_", "event milestone"},
    {"EVENT_", "event"},
    {"CHALLENGE_", "leaderboard challenge"},
    {"TOWER_MAP_", "tower"},
    {"RAID_", "raid"},
    {"LTA_", "limited-time arena"},
    {"CLUB_ACTIVITY_", "club activity"},
}};

/// Whether a field of a game data table names a text that is a name or a description of what it holds.
bool NamesText(const std::string& field) {
    return field.ends_with("name_key") || field.ends_with("name_loc_key") || field == "description_key" ||
           field == "description" || field.ends_with("description_loc_key");
}

/// Wide letters of East Asian scripts take about two of a Latin letter's room.
int WidthOf(char32_t letter) {
    const bool isWide = (letter >= 0x1100 && letter <= 0x115F) || (letter >= 0x2E80 && letter <= 0xA4CF) ||
                        (letter >= 0xAC00 && letter <= 0xD7A3) || (letter >= 0xF900 && letter <= 0xFAFF) ||
                        (letter >= 0xFF00 && letter <= 0xFF60);
    return isWide ? 2 : 1;
}

int WidthOf(std::string_view text) {
    int width = 0;
    for (const char32_t letter : Strings::ToCodePoints(text)) {
        width += WidthOf(letter);
    }
    return width;
}

/// The words of a text without its markup and its placeholders, which draw as something else.
std::string PlainWords(std::string_view text) {
    static const std::regex markup(R"(<[^>]*>|\{[^}]*\})");
    return Strings::Trim(std::regex_replace(std::string(text), markup, " "));
}

/// Each "KEY|text" line of a text file, by key.
std::vector<std::pair<std::string, std::string>> Lines(std::string_view texts) {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const std::string& line : Strings::SplitLines(texts)) {
        const size_t bar = line.find('|');
        if (bar != std::string::npos) {
            lines.emplace_back(line.substr(0, bar), line.substr(bar + 1));
        }
    }
    return lines;
}

/// Every text key that a table of the game data names, by the kind of what it names: the path of lists that
/// lead to the table and the field, as "campaign/maps/nodes/battles:name_key".
void CollectKinds(const Json& value, const std::string& path,
                  std::map<std::string, std::string, std::less<>>& kinds) {
    if (value.is_array()) {
        for (const Json& each : value) {
            CollectKinds(each, path, kinds);
        }
        return;
    }
    if (!value.is_object()) {
        return;
    }
    for (const auto& [field, inner] : value.items()) {
        if (inner.is_string() && NamesText(field)) {
            kinds.try_emplace(inner.get<std::string>(), path + ":" + field);
        } else if (inner.is_structured()) {
            CollectKinds(inner, path.empty() ? field : path + "/" + field, kinds);
        }
    }
}

}  // namespace

std::string LongestNames::OwnName() {
    return std::string(OWN_NAME);
}

LongestNames::LongestNames(const std::filesystem::path& buildFolder) {
    CollectKinds(Json::parse(Files::Read(buildFolder / GAMEDATA)), "", _kindOfKey);
    for (const auto& file : std::filesystem::directory_iterator(buildFolder / TEXTS)) {
        Measure(Files::Read(file.path()), _longest);
    }
}

const LongestNames& LongestNames::Of(const std::filesystem::path& buildFolder) {
    static std::map<std::filesystem::path, LongestNames> made;
    return made.try_emplace(buildFolder, buildFolder).first->second;
}

void LongestNames::GiveTo(Sandbox::Server& server) const {
    server.Edit([](Sandbox::World& world) { world.Player().set_username(OwnName()); });
    server.GiveOutsideTextsLongestForms();
    server.RewriteTexts(
        [names = *this](const std::string&, std::string bytes) { return names.Lengthen(bytes); });
}

std::string LongestNames::KindOf(std::string_view key) const {
    if (const auto kind = _kindOfKey.find(key); kind != _kindOfKey.end()) {
        return kind->second;
    }
    if (!key.ends_with("_NAME")) {
        return {};
    }
    for (const auto& [start, kind] : SERVER_NAMES) {
        if (key.starts_with(start)) {
            return std::string(kind);
        }
    }
    return {};
}

void LongestNames::Measure(std::string_view texts,
                           std::map<std::string, Longest, std::less<>>& longest) const {
    for (const auto& [key, text] : Lines(texts)) {
        const std::string kind = KindOf(key);
        if (kind.empty()) {
            continue;
        }
        Longest& ofKind = longest[kind];
        if (const int width = WidthOf(text); width > ofKind.Width) {
            ofKind = {width};
        }
    }
}

std::string LongestNames::Lengthen(std::string_view texts) const {
    std::string lengthened;
    lengthened.reserve(texts.size() * 2);
    for (const std::string& line : Strings::SplitLines(texts)) {
        const size_t bar = line.find('|');
        const std::string kind = bar == std::string::npos ? std::string() : KindOf(line.substr(0, bar));
        const auto longest = _longest.find(kind);
        const std::string_view text =
            bar == std::string::npos ? std::string_view() : std::string_view(line).substr(bar + 1);
        const std::vector<std::string> words =
            Strings::Split(PlainWords(text), ' ', Strings::EmptyPieces::Drop);
        if (longest == _longest.end() || words.empty()) {
            lengthened += line + "\n";
            continue;
        }
        lengthened += line.substr(0, bar + 1) + Lengthened(text, words, longest->second.Width) + "\n";
    }
    return lengthened;
}

std::string LongestNames::Lengthened(std::string_view text, const std::vector<std::string>& words,
                                     int width) {
    // Its own words again, one after another, to the whole word that ends nearest the longest's width: so
    // lengthened, a name reads as its own, never as its own joined to another's, nor as one cut short.
    std::string shown(text);
    int shownWidth = WidthOf(text);
    for (size_t next = 0; shownWidth < width; next = (next + 1) % words.size()) {
        const int longer = shownWidth + 1 + WidthOf(words[next]);
        if (longer - width > width - shownWidth) {
            break;
        }
        shown += " " + words[next];
        shownWidth = longer;
    }
    return shown;
}

int LongestNames::WidthOfLongest(std::string_view kind) const {
    const auto longest = _longest.find(kind);
    return longest == _longest.end() ? 0 : longest->second.Width;
}

int LongestNames::Width(std::string_view text) {
    return WidthOf(text);
}

}  // namespace Taviolo

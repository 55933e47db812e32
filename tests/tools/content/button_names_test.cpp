// The buttons, tabs and toggles of one screen, where English tells them apart by their names, are told apart
// in every language: a victory screen whose "Continue" and "Next" both read "Weiter" leaves a player to guess
// which goes back to the map and which starts the next battle.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

namespace Taviolo::Content {
namespace {

namespace fs = std::filesystem;
using testing::IsEmpty;

const fs::path CONTENT = TAVIOLO_SOURCE_DIR "/content";
/// Templates may use each other's pieces, but not without end.
constexpr int MAX_PIECE_DEPTH = 8;

using Texts = std::map<std::string, std::string, std::less<>>;

/// Every language's texts by key, by the language's folder name.
std::map<std::string, Texts> ShippedTexts() {
    std::map<std::string, Texts> languages;
    for (const auto& folder : fs::directory_iterator(CONTENT / "texts")) {
        Texts& texts = languages[folder.path().filename().string()];
        for (const auto& file : fs::recursive_directory_iterator(folder.path())) {
            std::ifstream stream(file.path());
            for (std::string line; std::getline(stream, line);) {
                if (const size_t bar = line.find('|'); bar != std::string::npos) {
                    texts[line.substr(0, bar)] = line.substr(bar + 1);
                }
            }
        }
    }
    return languages;
}

/// The pieces that templates place by their names.
std::map<std::string, fs::path, std::less<>> Pieces() {
    std::map<std::string, fs::path, std::less<>> pieces;
    for (const auto& file : fs::recursive_directory_iterator(CONTENT / "pieces")) {
        if (file.path().extension() == ".xml") {
            pieces[file.path().stem().string()] = file.path();
        }
    }
    return pieces;
}

bool IsButton(std::string_view tag) {
    return tag.ends_with("Button") || tag == "ButtonFace" || tag == "Tab" || tag == "Toggle" ||
           tag == "SettingsSwitch";
}

/// The key of a button's name: its own, or that of the first label on it.
std::string NameKeyOf(const pugi::xml_node& button) {
    if (const char* key = button.attribute("key").as_string(); *key != '\0') {
        return key;
    }
    for (const pugi::xpath_node& label : button.select_nodes(".//Label[@key]")) {
        return label.node().attribute("key").as_string();
    }
    return {};
}

class ScreenButtons {
public:
    explicit ScreenButtons(const fs::path& file) { Collect(file, 0); }

    const std::set<std::string>& NameKeys() const { return _keys; }

private:
    void Collect(const fs::path& file, int depth) {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_file(file.c_str());
        ASSERT_TRUE(parsed) << file << ": " << parsed.description();
        Walk(document.document_element(), depth);
    }

    void Walk(const pugi::xml_node& node, int depth) {
        const std::string_view tag = node.name();
        if (IsButton(tag)) {
            if (std::string key = NameKeyOf(node); !key.empty()) {
                _keys.insert(std::move(key));
            }
        }
        if (const auto piece = _pieces.find(tag); piece != _pieces.end() && depth < MAX_PIECE_DEPTH) {
            Collect(piece->second, depth + 1);
        }
        for (const pugi::xml_node& child : node.children()) {
            Walk(child, depth);
        }
    }

    const std::map<std::string, fs::path, std::less<>> _pieces = Pieces();
    std::set<std::string> _keys;
};

TEST(ButtonNames, OfOneScreenThatDifferInEnglishDifferInEveryLanguage) {
    const std::map<std::string, Texts> languages = ShippedTexts();
    const Texts& english = languages.at("en");
    std::vector<std::string> alike;
    for (const auto& file : fs::recursive_directory_iterator(CONTENT / "views")) {
        if (file.path().extension() != ".xml") {
            continue;
        }
        const ScreenButtons buttons(file.path());
        const std::set<std::string>& keys = buttons.NameKeys();
        for (auto one = keys.begin(); one != keys.end(); ++one) {
            for (auto other = std::next(one); other != keys.end(); ++other) {
                const auto oneInEnglish = english.find(*one);
                const auto otherInEnglish = english.find(*other);
                if (oneInEnglish == english.end() || otherInEnglish == english.end() ||
                    oneInEnglish->second == otherInEnglish->second) {
                    continue;
                }
                for (const auto& [language, texts] : languages) {
                    const auto oneText = texts.find(*one);
                    const auto otherText = texts.find(*other);
                    if (oneText != texts.end() && otherText != texts.end() &&
                        oneText->second == otherText->second) {
                        alike.push_back(file.path().stem().string() + " in " + language + ": " + *one +
                                        " and " + *other + " both read \"" + oneText->second + "\"");
                    }
                }
            }
        }
    }
    EXPECT_THAT(alike, IsEmpty());
}

}  // namespace
}  // namespace Taviolo::Content

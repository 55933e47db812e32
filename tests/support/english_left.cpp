/*
 * Gathers the words of the English texts and those of one other language from the content folder,
 * then picks out of a shown text the words found only among the English ones. Files and shown
 * texts both go through `WordsOf`, so they are split and lower-cased alike and can be compared as
 * they are.
 */
#include "support/english_left.h"

#include <filesystem>
#include <fstream>

#include "engine/core/lists.h"
#include "engine/core/strings.h"

namespace Taviolo {
namespace {

constexpr size_t SHORTEST_WORD = 2;

bool IsLatinLetter(char32_t character) {
    const bool isAscii = (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z');
    // The two signs left out, for times and divided by, lie amid the accented letters.
    const bool isAccented =
        character >= U'\u00C0' && character <= U'\u024F' && character != U'\u00D7' && character != U'\u00F7';
    return isAscii || isAccented;
}

/// The words of every text of one language's folder of texts.
std::set<std::string> VocabularyOf(std::string_view culture) {
    std::set<std::string> words;
    const std::filesystem::path folder = std::filesystem::path(TAVIOLO_SOURCE_DIR "/content/texts") / culture;
    // A missing folder throws here, so it cannot pass for a language without words.
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
        std::ifstream texts(file.path());
        for (std::string line; std::getline(texts, line);) {
            // Only what follows the first bar is text, and a line without a bar is skipped.
            const size_t bar = line.find('|');
            if (bar != std::string::npos) {
                for (std::string& word : EnglishLeft::WordsOf(std::string_view(line).substr(bar + 1))) {
                    words.insert(std::move(word));
                }
            }
        }
    }
    return words;
}

}  // namespace

EnglishLeft::EnglishLeft(GameLanguage language)
    : _english(VocabularyOf("en")), _own(VocabularyOf(GameLanguageUtility::GetCultureInfoName(language))) {}

std::vector<std::string> EnglishLeft::WordsOf(std::string_view text) {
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
    // "Get {0} x3 <b>Gems</b>" gives "get" and "gems". A digit does not end a word but spoils the
    // whole run, so "x3" is dropped. An apostrophe does end it: "don't" leaves "don", as the "t"
    // is too short.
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

std::vector<std::string> EnglishLeft::In(std::string_view text) const {
    return Lists::Filter(WordsOf(text), [&](const std::string& word) {
        return _english.contains(word) && !_own.contains(word);
    });
}

}  // namespace Taviolo

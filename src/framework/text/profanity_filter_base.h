#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/regex.h"
#include "framework/tessark.h"

namespace Tessark {

/// Finds and masks bad words in what players write. Exact words match as whole words in any case; fuzzy words
/// also match with accents, look-alike digits, repeats and gaps. Any thread may search while the main thread
/// replaces the words.
class AProfanityFilter : public Object {
public:
    bool ContainsProfanity(std::string_view text) const;
    /// The text with a '*' for each UTF-16 unit of a bad word.
    std::string ReplaceProfanity(std::string_view text) const;

protected:
    struct BadWord {
        /// Throws `std::invalid_argument` for an empty word, and for a fuzzy one that makes no pattern.
        BadWord(std::string word, bool exactMatchOnly);

        std::vector<Regex::Match> Matches(std::u16string_view originalText,
                                          std::u16string_view sanitizedText) const;

        std::string Word;
        bool ExactMatchOnly;

    private:
        Regex _regex;
    };

    /// Replaces all words. A bad word goes unmasked where it starts inside a good word that contains it.
    void SetWords(std::vector<BadWord> badWords, const std::vector<std::string>& goodWords);

    virtual void LogWarning(std::string_view text) const {}

private:
    void AddFalsePositiveEntry(const std::string& badWord, const std::vector<std::string>& allGoodWords);
    std::u16string SanitizeText(std::u16string_view text) const;
    bool IsFalsePositive(const BadWord& badWord, const Regex::Match& match, std::u16string_view originalText,
                         std::u16string_view sanitizedText) const;
    /// With `earlyOut`, none as soon as a bad word is found.
    std::optional<std::string> SearchAndReplace(std::string_view text, bool earlyOut) const;

    mutable std::mutex _wordsMutex;
    std::vector<BadWord> _badWords;
    /// The good words, in lower case, that contain each bad word.
    std::map<std::string, std::vector<std::u16string>> _falsePositiveMap;
};

}  // namespace Tessark

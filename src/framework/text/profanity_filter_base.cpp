/*
 * Searches text for bad words in two forms, the original for exact words and a sanitized copy for
 * fuzzy ones, and masks the hits in the original. `SetWords` stores the bad words along with the
 * good words that excuse them, and `SearchAndReplace` reads both under the same mutex. The scheme
 * rests on the two forms having equal length, since an index found in one is used in the other.
 */
#include "framework/text/profanity_filter_base.h"

#include <algorithm>

#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/core/unicode.h"

namespace Tessark {

namespace {

/// Signs that stand in for letters, and the letters that they stand for.
constexpr std::u16string_view LOOK_ALIKES = u"!1$5(034@687";
// Paired by position with the signs above, so both strings must keep the same length and order:
// '$' and '5' both become 's'.
constexpr std::u16string_view LOOK_ALIKE_LETTERS = u"iisscoeaabbl";

Regex PatternOf(const std::string& word, bool exactMatchOnly) {
    if (word.empty()) {
        throw std::invalid_argument("A bad word must not be empty");
    }
    if (exactMatchOnly) {
        return Regex(Regex::Escape(word), Regex::Case::Ignore);
    }
    // Each letter may repeat and be followed by white space: "abc" becomes `a+\s*b+\s*c+`, which
    // finds "aa b  c".
    return Regex(
        Strings::Join(Lists::Transform(Strings::ToCodePoints(word), Strings::FromCodePoint), "+\\s*") + "+");
}

char16_t ToLower(char16_t character) {
    return static_cast<char16_t>(Unicode::ToLower(character));
}

std::u16string ToLowerText(std::u16string_view text) {
    std::u16string lower(text);
    std::ranges::transform(lower, lower.begin(), ToLower);
    return lower;
}

char16_t SanitizeCharacter(char16_t character) {
    // Look-alikes go first, since signs such as '!' and '@' are punctuation and would otherwise
    // turn into spaces. One unit always yields one unit, which preserves the length.
    if (const size_t index = LOOK_ALIKES.find(character); index != std::u16string_view::npos) {
        return LOOK_ALIKE_LETTERS[index];
    }
    return Unicode::IsPunctuation(character) ? u' ' : ToLower(character);
}

// `end` is one past the last unit, and the edges of the text count as boundaries.
bool IsWholeWord(std::u16string_view text, size_t start, size_t end) {
    return (start == 0 || Unicode::IsWhiteSpace(text[start - 1])) &&
           (end >= text.size() || Unicode::IsWhiteSpace(text[end]));
}

bool LiesInside(size_t index, std::u16string_view word, std::u16string_view text) {
    // Finds the last occurrence starting at or before `index`. A five-unit word found at 2 covers
    // 2 to 6, so an index of 4 lies inside and 7 does not.
    const size_t start = text.rfind(word, index);
    return start != std::u16string_view::npos && index < start + word.size();
}

}  // namespace

AProfanityFilter::BadWord::BadWord(std::string word, bool exactMatchOnly)
    : Word(std::move(word)), ExactMatchOnly(exactMatchOnly), _regex(PatternOf(Word, exactMatchOnly)) {}

std::vector<Regex::Match> AProfanityFilter::BadWord::Matches(std::u16string_view originalText,
                                                             std::u16string_view sanitizedText) const {
    return _regex.FindAll(ExactMatchOnly ? originalText : sanitizedText);
}

bool AProfanityFilter::ContainsProfanity(std::string_view text) const {
    // An early out gives an empty optional, which differs from any text. A failed search gives "",
    // so non-empty text is then reported as containing profanity.
    return SearchAndReplace(text, true) != text;
}

std::string AProfanityFilter::ReplaceProfanity(std::string_view text) const {
    return SearchAndReplace(text, false).value_or("");
}

void AProfanityFilter::SetWords(std::vector<BadWord> badWords, const std::vector<std::string>& goodWords) {
    // Held until the false positives are rebuilt too, so that no search sees new words with the
    // old map.
    const std::scoped_lock lock(_wordsMutex);
    _badWords = std::move(badWords);
    _falsePositiveMap.clear();
    for (const BadWord& badWord : _badWords) {
        AddFalsePositiveEntry(badWord.Word, goodWords);
    }
}

void AProfanityFilter::AddFalsePositiveEntry(const std::string& badWord,
                                             const std::vector<std::string>& allGoodWords) {
    for (const std::string& goodWord : allGoodWords) {
        if (Strings::Contains(goodWord, badWord)) {
            _falsePositiveMap[badWord].push_back(ToLowerText(Strings::ToUtf16(goodWord)));
        }
    }
}

std::u16string AProfanityFilter::SanitizeText(std::u16string_view text) const {
    std::u16string unmarked(text);
    // Marks typed as separate characters become spaces rather than vanish, which keeps their place
    // in the text. Marks that decomposition splits off below did not have a place of their own and
    // can be erased: a single 'é' ends as a single 'e'.
    std::ranges::replace_if(unmarked, Unicode::IsNonSpacingMark, u' ');

    std::u16string plain = Unicode::Decompose(unmarked);
    std::erase_if(plain, Unicode::IsNonSpacingMark);
    std::ranges::transform(plain, plain.begin(), SanitizeCharacter);
    // A NUL is a character like any other here: cutting NULs off the end would only make the length differ
    // and lose the sanitized text for the whole search.
    plain = Unicode::Compose(plain);

    // Matches in the sanitized text are masked in the original, so both must be of one length.
    if (plain.size() != unmarked.size()) {
        LogWarning("text sanization failed");
        // Marks were replaced one for one, so this text still lines up with the original.
        return unmarked;
    }
    return plain;
}

bool AProfanityFilter::IsFalsePositive(const BadWord& badWord, const Regex::Match& match,
                                       std::u16string_view originalText,
                                       std::u16string_view sanitizedText) const {
    // The boundaries are read from the sanitized text, where most punctuation has become a space,
    // so a word followed by a comma still counts as whole.
    if (badWord.ExactMatchOnly && !IsWholeWord(sanitizedText, match.Index, match.Index + match.Length)) {
        return true;
    }
    const std::vector<std::u16string>* goodWords = Lists::ValueOrNull(_falsePositiveMap, badWord.Word);
    if (goodWords == nullptr) {
        return false;
    }
    // Good words are stored in lower case, so the text is lowered to match. It is the same form
    // that the bad word was found in.
    const std::u16string searched = ToLowerText(badWord.ExactMatchOnly ? originalText : sanitizedText);
    return Lists::Any(*goodWords, [&](const std::u16string& goodWord) {
        return LiesInside(match.Index, goodWord, searched);
    });
}

std::optional<std::string> AProfanityFilter::SearchAndReplace(std::string_view text, bool earlyOut) const {
    try {
        const std::u16string original = Strings::ToUtf16(text);
        const std::u16string sanitized = SanitizeText(original);
        std::u16string masked;

        // Taken only after the conversions, which need no shared state, and held for the whole
        // loop because it walks `_badWords` and the map.
        const std::scoped_lock lock(_wordsMutex);
        for (const BadWord& badWord : _badWords) {
            // Only the whole match is tested and masked: the groups that a word's letters may form lie inside
            // it.
            for (const Regex::Match& match : badWord.Matches(original, sanitized)) {
                if (IsFalsePositive(badWord, match, original, sanitized)) {
                    continue;
                }
                if (earlyOut) {
                    return std::nullopt;
                }
                // Copied at the first hit only; an empty `masked` at the end means that nothing
                // was found.
                if (masked.empty()) {
                    masked = original;
                }
                // Swaps units one for one, so later match indices stay valid. Matching goes on in
                // the unmasked texts, so overlapping bad words are still found.
                masked.replace(match.Index, match.Length, match.Length, u'*');
            }
        }
        return masked.empty() ? std::string(text) : Strings::FromUtf16(masked);
    } catch (const std::exception&) {
        LogWarning("Exception thrown when sanitizing text");
        return "";
    }
}

}  // namespace Tessark

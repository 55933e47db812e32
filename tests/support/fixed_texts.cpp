#include "support/fixed_texts.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "engine/core/files.h"
#include "engine/core/strings.h"
#include "engine/core/unicode.h"
#include "framework/tessark.h"
#include "support/longest_names.h"

namespace Taviolo {
namespace {

/// The English table holds every key: the build checks each language to be whole.
constexpr const char* KEYS_FILE = "content/localization/Loc_English.txt";

/// Whether the text holds a letter of any script, as the "º" of "1º"; digits, white space, punctuation and
/// symbols are none.
bool HasLetter(std::string_view text) {
    return std::ranges::any_of(Strings::ToCodePoints(text), Unicode::IsLetter);
}

/// The text without its markup; a break of a line, as "<br>", breaks it still.
std::string WithoutMarkup(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t open = text.find('<', at);
        const size_t close = open == std::string_view::npos ? open : text.find('>', open);
        if (close == std::string_view::npos) {
            plain += text.substr(at);
            break;
        }
        plain += text.substr(at, open - at);
        const std::string tag =
            Strings::ToLower(Strings::Trim(text.substr(open + 1, close - open - 1), " /"));
        if (tag == "br") {
            plain += '\n';
        }
        at = close + 1;
    }
    return plain;
}

/// The text from its first letter to its last, as "level up" of "Level up!".
std::string LetterSpan(std::string_view text) {
    size_t begin = std::string_view::npos;
    size_t end = 0;
    size_t at = 0;
    for (const char32_t character : Strings::ToCodePoints(text)) {
        const size_t length = Strings::FromCodePoint(character).size();
        if (Unicode::IsLetter(character)) {
            begin = std::min(begin, at);
            end = at + length;
        }
        at += length;
    }
    return begin == std::string_view::npos ? std::string() : std::string(text.substr(begin, end - begin));
}

}  // namespace

std::vector<std::string> FixedTexts::KeysOf(std::string_view buildFolder) {
    std::vector<std::string> keys;
    for (const std::string& line :
         Strings::SplitLines(Files::Read(std::filesystem::path(buildFolder) / KEYS_FILE))) {
        if (const size_t bar = line.find('|'); bar != std::string::npos) {
            keys.push_back(line.substr(0, bar));
        }
    }
    return keys;
}

FixedTexts::FixedTexts(const std::vector<std::string>& keys, const LongestNames& names,
                       const TextOf& textOf) {
    static const std::regex placeholders(R"((\{[^}]*\})+)");
    for (const std::string& key : keys) {
        const std::optional<std::string> text = textOf(key);
        if (!text) {
            continue;
        }
        const std::string plain = Strings::ToLower(WithoutMarkup(*text));
        if (!names.KindOf(key).empty()) {
            _dataTexts.insert(Strings::Trim(plain));
            continue;
        }
        Pieces pieces;
        size_t from = 0;
        for (auto at = plain.find('{') == std::string::npos
                           ? std::sregex_iterator()
                           : std::sregex_iterator(plain.begin(), plain.end(), placeholders);
             at != std::sregex_iterator(); ++at) {
            pieces.push_back(plain.substr(from, at->position() - from));
            from = at->position() + at->length();
        }
        pieces.push_back(plain.substr(from));
        // A text is judged without the white space at its ends, as a label shows it.
        pieces.front() = Strings::TrimStart(pieces.front());
        pieces.back() = Strings::TrimEnd(pieces.back());
        // What holds no words of its own, as "{0}" or "{0}: {1}", is whatever fills it (`IsFixedFill`).
        if (std::ranges::any_of(pieces, [](const std::string& piece) { return HasLetter(piece); })) {
            if (pieces.size() == 1) {
                _wholeTexts.insert(Strings::Trim(plain));
                _wholeTexts.insert(LetterSpan(plain));
            } else {
                _patterns.push_back(std::move(pieces));
            }
        }
    }
}

bool FixedTexts::IsFixedFill(std::string_view fill) const {
    const std::string trimmed = Strings::Trim(fill);
    if (!HasLetter(trimmed) || _wholeTexts.contains(trimmed) || IsMadeOfWholeTexts(trimmed)) {
        return true;
    }
    if (const auto known = _fills.find(trimmed); known != _fills.end()) {
        return known->second;
    }
    // A text of the table with placeholders of its own, as "{0} PM" filled in "Ends at {0}".
    const bool isFixed = MatchesAPattern(trimmed);
    _fills.emplace(trimmed, isFixed);
    return isFixed;
}

bool FixedTexts::IsMadeOfWholeTexts(std::string_view text) const {
    // The runs of letters, each by where it begins and ends, as the "d" and the "h" of "2d 5h" or the "K" of
    // "12.5K".
    std::vector<std::pair<size_t, size_t>> words;
    size_t at = 0;
    for (const char32_t character : Strings::ToCodePoints(text)) {
        const size_t length = Strings::FromCodePoint(character).size();
        if (Unicode::IsLetter(character) && !words.empty() && words.back().second == at) {
            words.back().second += length;
        } else if (Unicode::IsLetter(character)) {
            words.emplace_back(at, at + length);
        }
        at += length;
    }
    // Whether the words before each are whole texts of the table one after another, each of one word or
    // more, as "club war" and "gold" in "Club War Gold: 40".
    std::vector<bool> covered(words.size() + 1, false);
    covered[0] = true;
    for (size_t end = 1; end <= words.size(); ++end) {
        for (size_t begin = 0; begin < end && !covered[end]; ++begin) {
            covered[end] =
                covered[begin] && _wholeTexts.contains(text.substr(
                                      words[begin].first, words[end - 1].second - words[begin].first));
        }
    }
    return covered.back();
}

bool FixedTexts::MatchesAPattern(const std::string& plain) const {
    // Whether `plain` from `at` on is the pieces from `piece` on, each placeholder between them filled with
    // what is fixed.
    const std::function<bool(const Pieces&, size_t, size_t)> matches = [&](const Pieces& pieces, size_t piece,
                                                                           size_t at) {
        if (piece + 1 == pieces.size()) {
            const std::string& last = pieces.back();
            return plain.size() >= at + last.size() && plain.ends_with(last) &&
                   IsFixedFill(std::string_view(plain).substr(at, plain.size() - last.size() - at));
        }
        const std::string& next = pieces[piece];
        for (size_t found = plain.find(next, at); found != std::string::npos;
             found = plain.find(next, found + 1)) {
            if (IsFixedFill(std::string_view(plain).substr(at, found - at)) &&
                matches(pieces, piece + 1, found + next.size())) {
                return true;
            }
        }
        return false;
    };
    return std::ranges::any_of(_patterns, [&](const Pieces& pieces) {
        // Most patterns hold a piece that the text does not: those are passed over at once.
        return plain.starts_with(pieces.front()) && plain.ends_with(pieces.back()) &&
               std::ranges::all_of(
                   pieces,
                   [&](const std::string& piece) { return plain.find(piece) != std::string::npos; }) &&
               matches(pieces, 1, pieces.front().size());
    });
}

bool FixedTexts::IsFixed(std::string_view text) const {
    const std::string plain = Strings::ToLower(WithoutMarkup(text));
    // A name that the data give, as it stands, is theirs, though it be made of the table's own words, as an
    // item's "Gems" lengthened with its own words (`LongestNames`) beside the store's tab of "Gems"; the very
    // text of a label of the table stays the label's.
    if (const std::string trimmed = Strings::Trim(plain);
        _dataTexts.contains(trimmed) && !_wholeTexts.contains(trimmed)) {
        return false;
    }
    // What holds nothing but texts of the table, numbers and signs, as "{0}: {1}" filled with "Gold" and
    // "40", or a text of the table.
    if (HasLetter(plain) && IsFixedFill(plain)) {
        return true;
    }
    // Lines of such texts one under another, as two ranks of a leaderboard's each on its own line.
    const std::vector<std::string> lines = Strings::SplitLines(plain);
    return lines.size() > 1 && std::ranges::any_of(lines, HasLetter) &&
           std::ranges::all_of(lines, [&](const std::string& line) { return IsFixedFill(line); });
}

}  // namespace Taviolo

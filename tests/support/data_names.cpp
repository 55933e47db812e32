#include "support/data_names.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "engine/core/unicode.h"
#include "engine/text/rich_text.h"
#include "framework/tessark.h"
#include "support/longest_names.h"

namespace Taviolo {
namespace {

/// Names of a letter or two, as a tier's "S", would be found inside any word's bounds.
constexpr size_t SHORTEST_NAME = 3;

std::string Plain(std::string_view text) {
    return Strings::Trim(Strings::ToLower(Engine::RichText::Parse(text, {}).PlainText()));
}

/// Whether the kind of a text, as `LongestNames::KindOf` gives it, is a name and not a description.
bool IsAName(std::string_view kind) {
    const size_t colon = kind.find(':');
    return colon == std::string_view::npos || kind.substr(colon).find("name") != std::string_view::npos;
}

bool IsWordy(char32_t letter) {
    return Unicode::IsLetter(letter) || Unicode::IsDigit(letter);
}

/// Whether a name found from `begin` to `end` is part of a longer word: a letter or a digit stands just
/// before it or just after it.
bool IsInsideAWord(std::string_view text, size_t begin, size_t end) {
    if (begin > 0) {
        size_t start = begin - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
            --start;
        }
        const std::u32string before = Strings::ToCodePoints(text.substr(start, begin - start));
        if (!before.empty() && IsWordy(before.front())) {
            return true;
        }
    }
    if (end < text.size()) {
        const std::u32string after = Strings::ToCodePoints(text.substr(end, 4));
        if (!after.empty() && IsWordy(after.front())) {
            return true;
        }
    }
    return false;
}

}  // namespace

DataNames::DataNames(const std::vector<std::string>& keys, const LongestNames& names,
                     const FixedTexts::TextOf& textOf) {
    std::set<std::string, std::less<>> found;
    for (const std::string& key : keys) {
        const std::optional<std::string> text = textOf(key);
        if (!text) {
            continue;
        }
        const std::string plain = Plain(*text);
        if (plain.find('{') == std::string::npos) {
            _wholeTexts.insert(plain);
        } else {
            Pieces pieces;
            size_t from = 0;
            for (size_t open = plain.find('{'); open != std::string::npos; open = plain.find('{', from)) {
                const size_t close = plain.find('}', open);
                if (close == std::string::npos) {
                    break;
                }
                pieces.push_back(plain.substr(from, open - from));
                from = close + 1;
            }
            pieces.push_back(plain.substr(from));
            // What only white space joins, as "{0} {1}", says no more than two names side by side do.
            if (std::ranges::any_of(pieces,
                                    [](const std::string& each) { return !Strings::Trim(each).empty(); })) {
                _patterns.push_back(std::move(pieces));
            }
        }
        if (const std::string kind = names.KindOf(key);
            !kind.empty() && IsAName(kind) && plain.find('{') == std::string::npos &&
            Strings::ToCodePoints(plain).size() >= SHORTEST_NAME) {
            found.insert(plain);
        }
    }
    _names.assign(found.begin(), found.end());
    std::ranges::stable_sort(_names, std::greater{}, &std::string::size);
}

std::vector<DataNames::Found> DataNames::Find(std::string_view text) const {
    const std::string plain = Strings::ToLower(text);
    // Each name by where it starts and ends; a name inside a longer one found before it is that one's.
    std::vector<Found> found;
    for (const std::string& name : _names) {
        for (size_t at = plain.find(name); at != std::string::npos; at = plain.find(name, at + 1)) {
            const size_t end = at + name.size();
            const bool isInsideAnother = std::ranges::any_of(
                found, [&](const Found& other) { return at < other.End && end > other.Begin; });
            if (!IsInsideAWord(plain, at, end) && !isInsideAnother) {
                found.push_back({name, at, end});
            }
        }
    }
    std::ranges::stable_sort(found, {}, &Found::Begin);
    return found;
}

std::vector<std::string> DataNames::NamesIn(std::string_view text) const {
    std::vector<std::string> names;
    for (const Found& found : Find(text)) {
        if (std::ranges::find(names, found.Name) == names.end()) {
            names.push_back(found.Name);
        }
    }
    return names;
}

std::vector<std::string> DataNames::JoinedNames(std::string_view text) const {
    const std::string plain = Strings::Trim(Strings::ToLower(text));
    // Two names side by side, with nothing but white space between them; names that a comma or a line keeps
    // apart, as a unit's kinds "Hero, Guardian, Grove", are a list, each naming its own.
    const std::vector<Found> found = Find(plain);
    std::vector<std::string> joined;
    for (size_t index = 1; index < found.size(); ++index) {
        const Found& before = found[index - 1];
        const Found& after = found[index];
        const std::string_view between = std::string_view(plain).substr(before.End, after.Begin - before.End);
        if (before.Name != after.Name && between.find_first_not_of(" \t") == std::string_view::npos) {
            for (const std::string& name : {before.Name, after.Name}) {
                if (std::ranges::find(joined, name) == joined.end()) {
                    joined.push_back(name);
                }
            }
        }
    }
    if (joined.empty() || _wholeTexts.contains(plain) || IsJoinedByAPattern(plain)) {
        return {};
    }
    return joined;
}

bool DataNames::HoldsOneNameAtMost(std::string_view fill) const {
    return NamesIn(fill).size() <= 1;
}

bool DataNames::IsJoinedByAPattern(const std::string& text) const {
    return std::ranges::any_of(_patterns, [&](const Pieces& pieces) {
        // Most patterns hold a piece that the text does not: those are passed over at once.
        return text.starts_with(pieces.front()) && text.ends_with(pieces.back()) &&
               std::ranges::all_of(
                   pieces, [&](const std::string& piece) { return text.find(piece) != std::string::npos; }) &&
               MatchesFrom(text, pieces, 1, pieces.front().size());
    });
}

bool DataNames::MatchesFrom(const std::string& text, const Pieces& pieces, size_t piece, size_t at) const {
    if (piece + 1 == pieces.size()) {
        const std::string& last = pieces.back();
        return text.size() >= at + last.size() && text.ends_with(last) &&
               HoldsOneNameAtMost(std::string_view(text).substr(at, text.size() - last.size() - at));
    }
    const std::string& next = pieces[piece];
    for (size_t found = text.find(next, at); found != std::string::npos; found = text.find(next, found + 1)) {
        if (HoldsOneNameAtMost(std::string_view(text).substr(at, found - at)) &&
            MatchesFrom(text, pieces, piece + 1, found + next.size())) {
            return true;
        }
    }
    return false;
}

}  // namespace Taviolo

#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/fixed_texts.h"

namespace Taviolo {

class LongestNames;

/// The names that the game data and the server give (an item's, a unit's, an event's), as the app shows them
/// now, and what tells a text made of data that names one thing from one that names two by mistake: an
/// item's name followed by another item's, as a row that was built from two entries or that kept a part of
/// the last one shows.
///
/// A text names two where two names stand in it side by side, at the bounds of their words, with nothing but
/// white space between them (names that a comma or a line keeps apart are a list), and it is neither a text
/// of the table as it stands (a description may name other things) nor a text of the table whose
/// placeholders each hold one name at most, as "{0} for {1}" filled with two; a text whose placeholders only
/// white space joins, as "{0} {1}", joins nothing.
class DataNames {
public:
    /// The names are the texts of those of `keys` that `names` takes for a name of data, as `textOf` gives
    /// them; the table is every key's text.
    DataNames(const std::vector<std::string>& keys, const LongestNames& names,
              const FixedTexts::TextOf& textOf);

    /// The names that `text` holds, in lower case, each once, in the order that they start: where two
    /// overlap, the longer.
    std::vector<std::string> NamesIn(std::string_view text) const;

    /// The names that `text` sets side by side where no text of the table does: empty where it names one
    /// thing, or lists several.
    std::vector<std::string> JoinedNames(std::string_view text) const;

private:
    /// A name found in a text, by where it starts and ends.
    struct Found {
        std::string Name;
        size_t Begin = 0;
        size_t End = 0;
    };

    /// Each name that `text` holds at the bounds of its words, in lower case, in the order that they start;
    /// where two overlap, the longer.
    std::vector<Found> Find(std::string_view text) const;

    /// A text of the table split at its placeholders, in lower case, without markup.
    using Pieces = std::vector<std::string>;

    /// Whether `text` is one of the patterns, each placeholder filled with one name at most.
    bool IsJoinedByAPattern(const std::string& text) const;
    bool MatchesFrom(const std::string& text, const Pieces& pieces, size_t piece, size_t at) const;
    /// Whether `fill` holds one name at most.
    bool HoldsOneNameAtMost(std::string_view fill) const;

    /// Longest first, so that the longer of two that overlap is found first.
    std::vector<std::string> _names;
    std::set<std::string, std::less<>> _wholeTexts;
    std::vector<Pieces> _patterns;
};

}  // namespace Taviolo

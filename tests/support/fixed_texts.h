#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Taviolo {

class LongestNames;

/// Tells a text that the game's own string tables give, as a button's, a tab's, a title's or a heading's,
/// from one that data fill: a name that a player, a club or the game data chose, a chat line, a description.
/// A fixed text is the text of a key that names no data, one whose placeholders hold nothing but numbers,
/// times and other such texts of the table, as "Level 40" or "Ends at 9 PM", or such texts and numbers alone,
/// as "Gold: 40" or "Club War: 40", or lines of such texts one under another.
/// A text that holds anything else, as a key's words around a player's name, is data, and so is a text that
/// no key gives, and one that a key of data gives as it stands, unless it is the very text of a key that
/// names no data.
class FixedTexts {
public:
    /// A key's text as the app shows it now, or none.
    using TextOf = std::function<std::optional<std::string>(std::string_view key)>;

    /// Every key of `keys` that `names` does not take for data, by its text as `textOf` gives it.
    FixedTexts(const std::vector<std::string>& keys, const LongestNames& names, const TextOf& textOf);

    /// The keys of the texts that the build in `buildFolder` made.
    static std::vector<std::string> KeysOf(std::string_view buildFolder);

    bool IsFixed(std::string_view text) const;

private:
    /// A text of the table split at its placeholders: the words before the first, between each two and after
    /// the last, in lower case, without markup. A text without placeholders is one piece.
    using Pieces = std::vector<std::string>;

    /// Whether what a placeholder holds is fixed: no letters, only words that are whole texts of the table,
    /// or a text of the table whose own placeholders hold what is fixed.
    bool IsFixedFill(std::string_view fill) const;
    /// Whether the runs of letters of a text in lower case are whole texts of the table, one after another.
    bool IsMadeOfWholeTexts(std::string_view text) const;
    /// Whether a text in lower case and trimmed is one of `_patterns`, its placeholders filled with what is
    /// fixed.
    bool MatchesAPattern(const std::string& plain) const;

    /// Each text of the table with placeholders, without the white space at its ends.
    std::vector<Pieces> _patterns;
    /// Each text of the table that is a whole word or more, in lower case, trimmed.
    std::set<std::string, std::less<>> _wholeTexts;
    /// Each text of a key that names data, in lower case, without markup, trimmed.
    std::set<std::string, std::less<>> _dataTexts;
    /// What each fill judged by `MatchesAPattern` was found to be.
    mutable std::map<std::string, bool, std::less<>> _fills;
};

}  // namespace Taviolo

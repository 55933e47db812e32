#pragma once

#include <functional>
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
/// times and other such texts of the table, as "Level 40", or such texts and numbers alone, as "Gold: 40".
/// A text that holds anything else, as a key's words around a player's name, is data, and so is a text that
/// no key gives.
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

    /// Whether what a placeholder holds is fixed: no letters, or only words that are whole texts of the
    /// table.
    bool IsFixedFill(std::string_view fill) const;

    std::vector<Pieces> _patterns;
    /// Each text of the table that is a whole word or more, in lower case, trimmed.
    std::set<std::string, std::less<>> _wholeTexts;
};

}  // namespace Taviolo

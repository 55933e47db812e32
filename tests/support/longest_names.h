#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Taviolo {

namespace Sandbox {
class Server;
}

/// Gives every name that a player or the game data chooses its longest allowed form, so that a screen laid
/// out where the tour's short sample names happen to fit shows what a long one does to it. The player's own
/// name takes its whole 14 letters and what other players wrote its longest form (`Sandbox::OutsideTexts`),
/// in wide letters; each name and description of the game data, and each name of what the server hands out
/// (its events, towers, raids, challenges), is lengthened to the width of the longest of its kind in any
/// language that ships, with its own words again, to a whole word: lengthened so, a name reads as its own,
/// and a text that shows another's words beside it was made of two names.
class LongestNames {
public:
    /// What the name rules let a player's own name run to, in the widest letters.
    static std::string OwnName();

    /// From the game data and the texts that the build in `buildFolder` made.
    explicit LongestNames(const std::filesystem::path& buildFolder);

    /// Those of the build in `buildFolder`, made once for the program: they read only what the build wrote,
    /// which no case changes, and reading it all takes a good part of a second under the sanitizers.
    static const LongestNames& Of(const std::filesystem::path& buildFolder);

    /// Sets the sandbox up for a player who starts now: their name, the others' texts and the texts served.
    void GiveTo(Sandbox::Server& server) const;

    /// The lines of a text file, each name of a kind lengthened to the longest of its kind.
    std::string Lengthen(std::string_view texts) const;

    /// The kind of a text, by its key, as "unit:name_key"; empty for a text that no data names.
    std::string KindOf(std::string_view key) const;

    /// How wide the longest text of a kind is, in the room of a Latin letter; 0 for a kind that no text has.
    int WidthOfLongest(std::string_view kind) const;

    /// How wide a text is, in the room of a Latin letter: an East Asian letter takes two.
    static int Width(std::string_view text);

private:
    /// The longest text of a kind, by how wide it is drawn.
    struct Longest {
        int Width = 0;
    };

    /// `text` followed by its `words` as often as it takes to come nearest `width`.
    static std::string Lengthened(std::string_view text, const std::vector<std::string>& words, int width);

    /// Keeps in `longest` the width of the longest text of each kind that `texts` hold.
    void Measure(std::string_view texts, std::map<std::string, Longest, std::less<>>& longest) const;

    std::map<std::string, std::string, std::less<>> _kindOfKey;
    std::map<std::string, Longest, std::less<>> _longest;
};

}  // namespace Taviolo

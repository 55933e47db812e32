#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/localization/game_language.h"
#include "framework/tessark.h"

namespace Taviolo {

/// What counts as English left over in a language: a word of a shown text that is a word of the English texts
/// and no word of the language's own texts. A word is a run of Latin letters (accented ones too), of two
/// letters or more, compared without case, in the texts as drawn, with their tags left out. So the game's own
/// names (Thaumar, VIP) pass wherever the language keeps them, and so do numbers and the one-letter suffixes
/// of counts and times. A text built in code, a template's literal and a text that is not looked up at all
/// are all caught, since each shows English words that the language's texts do not have.
class EnglishLeft {
public:
    explicit EnglishLeft(GameLanguage language);

    /// The words of a text, lower-cased, with its placeholders and tags left out. Letters that run into
    /// digits make a code or a count ("BE00632C", "3d", "x3"), not a word.
    static std::vector<std::string> WordsOf(std::string_view text);

    /// The words of the text that are English and not the language's own, in order.
    std::vector<std::string> In(std::string_view text) const;

private:
    std::set<std::string> _english;
    std::set<std::string> _own;
};

/// The languages whose whole tour the layout check takes in CI, at one shape or more: it looks for English
/// left over on each screen of it as it goes, so that no other tour need take theirs again.
inline constexpr GameLanguage LANGUAGES_OF_THE_LAYOUT_TOURS[] = {
    GameLanguage::German,  GameLanguage::French,  GameLanguage::Russian,
    GameLanguage::Spanish, GameLanguage::Italian, GameLanguage::PortugueseBrazilian,
};

}  // namespace Taviolo

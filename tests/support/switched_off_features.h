#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/all_tables.h"
#include "support/journey.h"

namespace Taviolo {

/// The server may switch off a feature that the player has long unlocked. Each entry to it then either
/// leaves its screen or shows that it is locked; it never looks open while a tap on it comes to nothing,
/// and it never tells a player past the feature's level the level that opens it. A tap on an entry that
/// stays on show says that the feature is not available.
class SwitchedOffFeatures : public Journey {
public:
    /// The screens that offer entries to features, as a player reaches them.
    enum class Screen { Home, BattleSelection, StoreSeasonPass, SocialHub, ClubHub, Collection, Settings };

    /// Where the entry to a feature stands.
    struct Entry {
        Gamedata::LockableFeature Feature;
        Screen Where;
        std::string_view Path;
        /// A text key of the screen's own that tells the level that opens the feature, beside those of the
        /// game data.
        std::string_view LevelKey = {};

        friend void PrintTo(const Entry& entry, std::ostream* out);
    };

    /// Every entry to a lockable feature of the content, by the screen that offers it.
    static const std::vector<Entry>& Entries();
    /// A name for the entry's case: its feature and its path.
    static std::string NameOf(const Entry& entry);

protected:
    /// Switches the entry's feature off on the server for a player past every feature's level, plays to the
    /// entry's screen, looks at the entry and taps it. What is wrong with it; empty when nothing is.
    std::string FaultOf(const Entry& entry);

private:
    void Reach(const Entry& entry);
    /// The texts that tell the level that opens the feature.
    std::vector<std::string> LevelTexts(const Entry& entry) const;
};

}  // namespace Taviolo

#pragma once

// What a screen shows once an answer that it merges leaves out a section, or an optional field, that an
// earlier answer held.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/stale_screens.h"

namespace Taviolo {

/// A part of an answer that a later answer of the same call leaves out, and what its absence means.
struct LeftOutPart {
    enum class Absence {
        /// There is none of it now: what it told of goes, and the screen shows what it shows to a player
        /// whose answers never held it.
        MeansNone,
        /// It changes nothing: the screen keeps what the earlier answer told.
        Keeps,
    };

    std::string RpcName;
    /// The field by its names from the answer down: "home_club_war", "home_store.rv_free_pack_item".
    std::string Path;
    Absence What = Absence::Keeps;
    /// The errors that the screens' rules may log for the absence, as of missing game data.
    std::vector<std::string> Errors;
    /// A list, which is left empty.
    bool IsList = false;

    /// A name for a test's case, of letters, digits and underscores.
    std::string Name() const;
    /// Leaves the part out of the answer. False where the answer did not hold it.
    bool LeaveOutOf(google::protobuf::Message& answer) const;
};

inline void PrintTo(const LeftOutPart& part, std::ostream* out) {
    *out << part.RpcName << "'s " << part.Path;
}

/// Each single message of the answer of the call, and each single message and each list within one, with what
/// its absence means. Those that the sandbox never sends are among them, and find nothing to leave out.
std::vector<LeftOutPart> LeftOutPartsOf(const std::string& rpcName);

/// Those of home's answer: each section, and each single message within a section.
std::vector<LeftOutPart> HomesLeftOutParts();

/// Plays a screen with whole answers, then asks again with a part left out of every answer of its call, and
/// holds what the absence means: the screen shows what it showed (`Keeps`), or what the same screen shows
/// after a new start whose answers never held the part (`MeansNone`). What is compared is what a player
/// reads, as `StaleScreens` reads it; nothing may throw or be logged as an error on the way.
class LeftOutSections : public StaleScreens {
public:
    /// A screen that merges the answers of a call.
    struct Screen {
        std::string Name;
        /// The taps from home that open it, each with the view that it waits for; none for home itself.
        std::vector<std::pair<std::string, std::string>> Way;
        /// From a new start, up to the screen with its answers landed.
        std::function<void(LeftOutSections&)> Open;
        /// Asks for the screen's answers again while it stays open, as the game does of its own accord.
        std::function<void(LeftOutSections&)> AskAgain;
        /// The parts without which it cannot stand, by call and path, with what it logs as it gives way.
        std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> CannotStandWithout;

        /// What it logs as it gives way without the part, or nothing where it stands.
        std::optional<std::vector<std::string>> GivesWayWithout(const LeftOutPart& part) const;
    };

    /// Home, asked again as the app comes back to the front.
    static Screen Home();
    /// The club's co-op hub, from home's club battles sign, asked again as the player comes back to it.
    static Screen CoopHub();
    /// The club's hub of a member, from home's social button, asked again as the player comes back to it.
    static Screen ClubHub();
    /// The scheduled events, from home's events button, asked again as the player comes back to them.
    static Screen Events();
    /// The arena hub, from home's battle choice, asked again as the player comes back to it.
    static Screen ArenaHub();
    /// The club war's map, from home's war sign, asked again as the player comes back to it.
    static Screen ClubWar();
    /// The first raid's details, from the co-op hub, asked again as the player comes back to them.
    static Screen RaidDetails();
    /// The daily events, from home's daily events sign, asked again as the player comes back to them.
    static Screen DailyEvents();
    /// The friends, from the social tabs, asked again as the player comes back to them.
    static Screen Friends();

protected:
    /// A player whom home asks every section for: every feature that home tells of is open, and the player
    /// is in a club at war.
    void SeeEverySection();

    /// Plays the screen with whole answers, then without `part`; fails with each part of the screen that
    /// shows otherwise than the absence means. Skips the case where no answer held the part.
    void PlayWithThenWithout(const Screen& screen, const LeftOutPart& part);

private:
    /// The screen that the taps of `way` open from home, each followed by the view that it waits for.
    static Screen ReachedFromHome(std::string name, std::vector<std::pair<std::string, std::string>> way,
                                  decltype(Screen::CannotStandWithout) cannotStandWithout = {});
    /// From now on each answer of `part`'s call goes with no cache settings, so that each fetch asks the
    /// server again, and, while `*leaving`, without the part; `*left` counts the answers that held it.
    void HookAnswers(const LeftOutPart& part, std::shared_ptr<bool> leaving, std::shared_ptr<int> left);
};

}  // namespace Taviolo

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/battle_ways.h"
#include "support/kind_names.h"

namespace Taviolo {

/// Plays a battle against other players to its end while its result is on its way, and then loses that
/// result: the app is quit or killed before the answer comes, the call's connection is cut, its answer is
/// lost after the server has done it, or the server refuses the result.
///
/// Expected: a call that got no answer while the app runs is asked again at once, and its results show. Of a
/// mode that the app may rejoin, a result that got no answer as the app ended keeps the battle, so the next
/// start rejoins it once, asks for its result again and shows it. The results show what the server holds,
/// the server grants the result once, and the player's record shows what the server holds. A refused result
/// forgets the battle: the player leaves it, and the next start goes home. Once the result has been answered
/// or refused, a further start goes home and grants nothing more. A mode that is never rejoined (co-op) goes
/// home at the next start. Each case prints its name before it plays, so that a crash of the sanitizers names
/// it.
class LostResults : public BattleWays {
public:
    /// How the result is lost.
    enum class Ending { AppQuits, AppIsKilled, ConnectionCut, AnswerLost, ResultRefused };
    static constexpr std::array ENDING_NAMES = std::to_array<KindName<Ending>>({
        {Ending::AppQuits, "AppQuits"},
        {Ending::AppIsKilled, "AppIsKilled"},
        {Ending::ConnectionCut, "ConnectionCut"},
        {Ending::AnswerLost, "AnswerLost"},
        {Ending::ResultRefused, "ResultRefused"},
    });

    /// A mode whose battles run on the battle server.
    struct Mode {
        std::string Name;
        /// From a new game to the squad screen of the mode's battle: gives the path of its battle button.
        std::function<std::string(LostResults&)> OpenSquad;
        /// Whether the player is in the mode's battle.
        std::function<bool(const LostResults&)> IsInBattle;
        /// The call that asks for the battle's result.
        std::string ResultCall;
        /// Whether the mode's results show.
        std::function<bool(const LostResults&)> ShowsResults;
        /// What the won battle's results show otherwise than the server holds; empty when they agree.
        std::function<std::string(LostResults&)> ResultShown;
        /// What the won battle grants, as the server holds it: it grows once the result has been granted.
        std::function<int64_t(Sandbox::World&)> Granted;
        /// Whether the app rejoins the mode's battles after a restart.
        bool Rejoinable = true;
    };

    static const std::vector<Mode>& Modes();
    static const Mode& ModeNamed(std::string_view name);

    /// Plays as above.
    void PlayLost(const Mode& mode, Ending ending);

protected:
    template <class TState>
    static std::function<bool(const LostResults&)> InStateOf();
    /// Plays until the result has been asked for, with its answer held back.
    void PlayUntilTheResultIsAsked(const Mode& mode);
    /// The app's next start, past the title, to where it leads once it has settled: the battle again or home.
    void StartAgain(const Mode& mode);
    /// Empty when the label at `path` shows `expected`; else what it shows.
    std::string TextIs(const std::string& path, const std::string& expected) const;
    /// Empty when the view shows; else that it does not.
    std::string ViewShows(const std::string& view) const {
        return IsShowing(view) ? "" : view + " does not show";
    }
    /// Whether the app keeps a battle to rejoin.
    bool KeepsABattle() const;
    /// What the player's record shows otherwise than the server holds.
    std::vector<std::string> ShownNotHeld();
};

}  // namespace Taviolo

#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/fresh_look.h"

namespace Taviolo {

/// Keeps a screen open across the end of a countdown that it shows. On each stop of home's tour (what a
/// widget of home opens, or home itself), every countdown shown is found (`TimerLabel::Census`, and the texts
/// of time drawn otherwise); for each that ends within a few days, nearest first, the clock moves to 20 s
/// before its end with the screen open and plays 40 s of frames. Then no countdown reads empty, zero or
/// below, counts up, or starts again higher without a new read; the screen, once the alerts that the end
/// raised are answered, looks as the same screen entered afresh (`FreshLook`), or has gone where a fresh
/// entry goes; and each control still offered, tapped once, earns no client fault, and a refusal that comes
/// is told by its own reason, never a generic "try again".
///
///     for (const auto& finding : PlayTheEnd(Stops()[3], 0)) ADD_FAILURE() << finding;
class EndsWhileOpen : public FreshLook {
public:
    /// One countdown that the showing views show.
    struct Countdown {
        /// The label's path, from the scene's root.
        std::string Path;
        std::string Reads;
        /// When it reads its end. For a text of time drawn otherwise, the earliest moment that its figures
        /// allow, and `Slack` the unit that they count in.
        DateTime Ends;
        TimeSpan Slack;
        bool IsATimerLabel = false;
    };

    /// How far ahead the ends are played: those of the day, of tomorrow and of the day after.
    static constexpr int DAYS_AHEAD = 3;

protected:
    /// Every countdown that the showing views show and that ends within `DAYS_AHEAD`, nearest end first.
    std::vector<Countdown> CountdownsShown() const;

    /// What is held of a screen past an end. A control that changes the game or leads elsewhere leaves no
    /// screen that stood to compare, so each case plays the end twice, in a game of its own each time.
    enum class Past {
        /// The countdowns as they play, and the screen against the same screen entered afresh.
        Looks,
        /// Each control still offered, tapped once.
        Controls,
    };

    /// Opens what the widget of home at `stop` opens (none: home itself), with each popup that it opens kept
    /// open, and plays the end of the countdown at `countdown` among those shown, nearest first; the popups
    /// that the end raises are closed, as a player closes them. Gives the findings of `past`, each beginning
    /// with the stop and the countdown; none where it shows no such countdown.
    std::vector<std::string> PlayTheEnd(const std::string& stop, size_t countdown, Past past);

    /// The number of countdowns that the stop shows, opened afresh.
    size_t CountdownsAt(const std::string& stop);

    /// How many of a screen's controls are tapped once its countdown has ended; all where empty.
    std::optional<size_t> ControlsTapped;

private:
    /// Opens the stop from wherever the app is.
    void OpenTheStop(const std::string& stop);
    /// The names of the popups that show.
    std::set<std::string> PopupsShown() const;
    /// Closes by the back key the popups that show now and did not in `before`, as a player closes what an
    /// end told.
    void CloseThePopupsRaisedSince(const std::set<std::string>& before);
    /// Watches every countdown shown for `forS`, and adds a finding for each that misreads.
    void WatchTheCountdowns(float forS, const std::string& where, std::vector<std::string>& findings);
    /// Taps each control of the screen once, and adds a finding for each client fault or generic refusal.
    void TapTheControls(const std::string& where, std::vector<std::string>& findings);
};

}  // namespace Taviolo

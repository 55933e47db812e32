#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/double_tap.h"

namespace Taviolo {

/// Keeps a screen open while what lies under it changes, and compares what it shows then with what the same
/// screen shows opened afresh on the same state. The changes are those a player meets with the screen open:
/// a tap of a widget of home, of a button of what it opens or of a button of what one of those opens, that
/// changes the player's state (a claim, a request, a purchase, a limit reached), and the clock passing the
/// ends that the screens count down to (a countdown's, a lock's, an event's or a season's). What a player
/// reads is compared: the texts, the buttons shown and whether they take a tap, the pictures and the badges.
/// A difference is a finding that names the screen, the change and the part, with what each shows.
///
///     ChangeWhatItShows(stop);    // each button of what the widget opens, and of what those open
///     PassTheTimeOn(stop);        // the clock passes each span of `TIME_PASSED` with the screen open
class StaleScreens : public DoubleTap {
public:
    /// What a player reads of the screen: by the path of each part of the showing views, with the places of
    /// twins left out (a list's rows are told by what they show, not by the order the list keeps them in),
    /// what each part shows. A part faded out, as a list's spare rows are, shows nothing.
    struct Shown {
        std::set<std::string> Views;
        std::map<std::string, std::multiset<std::string>> Parts;
        /// How far each list is scrolled, by its path.
        std::map<std::string, Vector2> Scrolls;
    };

protected:
    /// The spans that the clock passes with a screen open, one after the other: past a minute's countdown,
    /// an hour's, a day's end and its reset, a week's event and a season.
    static const std::vector<TimeSpan>& TimePassed();
    /// The findings of one comparison as a failure tells them: the first dozen in full, one a line, and the
    /// rest counted.
    static std::string FindingsTold(const std::vector<std::string>& findings);

    Shown WhatShows() const;

    /// From home, the taps of `way`, each by the key of its button (the first a widget of home), and the
    /// screen so opened with its answers landed. An empty way is home itself, entered again. False where a
    /// button of the way shows no more.
    bool OpenAlong(const std::vector<std::string>& way);

    /// Taps the widget of home at `stop`, and, where it changes the player's state, compares home with home
    /// entered again; where it opens something, the same for each button of what it opened, and of what
    /// those open in turn.
    void ChangeWhatItShows(const std::string& stop);

    /// As `ChangeWhatItShows`, for the screen that `open` reaches from home by a journey's own taps, as one
    /// that a state of the player shows: each of its buttons, and of what each of those opens. `screen` names
    /// it in the findings.
    void ChangeWhatItShowsOn(const std::string& screen, const std::function<void()>& open);

    /// Opens what the widget of home at `stop` opens (none: home itself), and passes each span of
    /// `TimePassed` with it open, comparing it each time with it opened afresh.
    void PassTheTimeOn(const std::string& stop);

    /// Compares the screen that `way` opened and that stays open with the same screen opened afresh along
    /// `way`, and fails with each part that differs. `change` says what changed under it, and `byTheClock`
    /// whether it was time passing. `beforeAfresh`, if given, runs between the two looks. Leaves the screen
    /// opened afresh. Gives the findings.
    std::vector<std::string> CompareWithAfresh(const std::string& screen, const std::string& change,
                                               const std::vector<std::string>& way, bool byTheClock,
                                               const std::function<void()>& beforeAfresh = {});
    /// As `CompareWithAfresh`, with the screen opened afresh by `openAfresh`, which says whether it could.
    /// `differs` says in a failure what a difference means, and `afresh`, where given, takes what the screen
    /// opened afresh shows.
    std::vector<std::string> CompareWithOpenedAfresh(const std::string& screen, const std::string& change,
                                                     const std::function<bool()>& openAfresh, bool byTheClock,
                                                     std::string_view differs, Shown* afresh = nullptr);

    /// The findings of two looks at a screen, each with the parts that changed by themselves while it was
    /// looked at (a countdown, an idle animation): those are told apart by what they show but for their
    /// figures and pictures.
    static std::vector<std::string> WhatDiffers(const Shown& stale, const std::set<std::string>& staleMoving,
                                                const Shown& fresh, const std::set<std::string>& freshMoving);
    /// Whether the widget of home at `stop` stands on a part that turns from one entry to the next by itself,
    /// so that what it opens depends on the moment.
    static bool TurnsByItself(const std::string& stop);
    /// The parts that show otherwise in one look than in the other.
    static std::set<std::string> Moving(const Shown& before, const Shown& after);

    /// Looks at the screen twice, a moment apart: the look, and the parts that moved in between.
    std::pair<Shown, std::set<std::string>> LookTwice();
    /// Scrolls each list that `scrolls` names as far as it says.
    void ScrollAsBefore(const std::map<std::string, Vector2>& scrolls);

private:
    /// The buttons of the screen at `way`, by key, tapped in turn: `depth` taps below home.
    void TryTheButtons(const std::string& screen, const std::vector<std::string>& way,
                       const std::vector<std::string>& keys, int depth);
    /// Taps the button at `key` of the screen at `way`, whose buttons are `keys`, and follows what it changed
    /// or opened. Says whether the screen at `way` still shows as it did.
    bool TryTheButton(const std::string& screen, const std::vector<std::string>& way,
                      const std::vector<std::string>& keys, const std::string& key,
                      const std::set<std::string>& keysBefore, int depth);
    /// Closes what the change opened over the screen (a reward, a message), by the back key. Says whether the
    /// screen's views are again those of `views`.
    bool CloseWhatItOpened(const std::set<std::string>& views);
    /// The taps of `ChangeWhatItShowsOn`, which a way that begins with `BY_ITS_OWN_WAY` takes from home.
    std::function<void()> _ownWay;
};

}  // namespace Taviolo

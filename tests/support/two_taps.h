#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/stale_screens.h"

namespace Taviolo {

/// Plays two controls of one screen as a player on a slow network does who changes their mind: while every
/// answer comes a second late, a control that sends a request (A: a tab, a filter, a sort, a pager, a search,
/// a row that loads its details, a claim) is tapped, and 0.1 to 0.3 s later another control of the same
/// screen (B), without waiting for the first. While a request is unanswered, the wait that shows once B has
/// been tapped (the loading scrim, a question, or a spinner of the screen's own) stays up in every frame, and
/// nothing that A's answer brings shows; once every answer, and every request that those set off, has landed:
/// no client fault, no exception, each change of the player's state made once, the screen shows what the
/// same screen opened afresh shows once B alone has been tapped on it, after A where A only reads, each with
/// its answer on time (`StaleScreens::WhatShows`), and A tapped again, where it is still offered, earns no
/// client fault. Where A's first request only reads, what
/// its answer brings is what the screen opened afresh shows once A alone has been tapped, less what showed
/// before its answer came.
///
/// A pair whose B the first tap's wait covers, as the loading scrim covers the screen, is no pair: B's tap
/// reaches nothing. The ways out of the screen (back, home, a popup's close), which the drivers of leaving
/// while pending take, and a battle's start, which the driver of battle starts takes, are neither A nor B;
/// another tab of a row of tabs is both. A finding names the screen
/// and the pair, and each pair prints `Case:` and its name before it plays, so that a crash of the
/// sanitizers names it too.
///
/// Each A is paired with the first other control that takes a tap, those that send nothing of their own
/// first, since a claim or a purchase that A makes can be tried once; with TWO_TAP_PAIRS=all, with every
/// other control. The screen's last controls are taken first as A: a screen lists its claims, which take
/// what they claim away with them, before the choices that it offers about them.
class TwoTaps : public StaleScreens {
protected:
    /// Every pair of the buttons of what the widget of home at `stop` opens.
    void PlayStopInPairs(const std::string& stop);
    /// The same for the screen that `open` opens from wherever the app is, such as one that the player's
    /// state leads to; `screen` names it in the findings.
    void PlayScreenInPairs(const std::string& screen, const std::function<void()>& open);

    /// How many pairs have been played so far, for a case to tell that it played any.
    size_t PairsPlayed() const { return _pairsPlayed; }

private:
    /// A's first request and what its answer brings, once known.
    struct First {
        /// The RPC of A's first request; empty while unknown.
        std::string Call;
        bool OnlyReads = false;
        /// What the screen shows with A's answer landed that it did not show before the answer, by part;
        /// known for a reading A once A alone has been played.
        std::optional<std::map<std::string, std::multiset<std::string>>> Brought;
    };

    /// A look at the screen while the answers land: what it shows then, and whether A's first answer has
    /// come by then.
    struct Moment {
        Shown Look;
        float AtS = 0;
    };

    /// Plays A at `a` and then B at `b`, `gapS` apart, on the screen that `open` opens; `quiet` gains A's key
    /// where its tap sends nothing. Gives whether the pair was played: not where A sends nothing, where B's
    /// tap reaches nothing, or where either leads to another screen.
    bool PlayPair(const std::string& screen, const std::function<void()>& open, const std::string& a,
                  const std::string& b, float gapS, std::set<std::string>& quiet);
    /// Plays on while the answers land, watching each frame for the wait, and looking at the screen now and
    /// then once A's first answer has come. `sinceCall` counts the calls before A's tap.
    /// The wait is watched only while `hasLeft` says that the player is still on the screen.
    std::vector<Moment> WatchTheAnswersLand(const std::string& where, size_t sinceCall,
                                            const std::string& aCall, const std::function<bool()>& hasLeft);
    /// Plays A alone on the screen opened afresh, as the pairs do, and keeps what its answer brings.
    void LearnWhatItBrings(const std::function<void()>& open, const std::string& a, First& first);
    /// Fails where a look of `moments` shows a part of what A's answer brought, unless `alone`, the screen
    /// that B alone leaves, shows it too.
    void ExpectNothingOfItsAnswer(const std::string& where, const std::vector<Moment>& moments,
                                  const First& first, const Shown& alone);
    /// The views that show a wait: the loading scrim, a question, and those with a spinner of their own.
    std::set<std::string> ViewsWaiting() const;
    /// Whether any call since the first `sinceCall` waits for its answer.
    bool IsAnswerDue(size_t sinceCall);
    /// The button that a tap at `point` would reach now and that listens; null when none does.
    Ref<Selectable> ButtonUnder(Vector2 point) const;
    /// The buttons of the screen shown now that are neither ways out nor home's own.
    std::vector<std::string> PairedKeys(const std::set<std::string>& home) const;

    std::map<std::string, First> _firsts;
    /// The keys of the buttons of the screen that lead to another, as a row that opens its club's hub.
    std::set<std::string> _leaving;
    /// The keys of the buttons that send nothing of their own and open a popup, as an info button.
    std::set<std::string> _opening;
    /// The keys of the buttons whose wait covers the whole screen, so that no B takes a tap after them.
    std::set<std::string> _covering;
    size_t _pairsPlayed = 0;
};

}  // namespace Taviolo

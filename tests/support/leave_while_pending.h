#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/double_tap.h"

namespace Taviolo {

/// Plays the buttons of the tour of home as a player on a slow network does who does not wait for an answer:
/// while each answer comes a second late, a button is tapped and 0.1 s later the player leaves the screen
/// (by the back key, the top bar's back or home button, a popup's close, another tab, a button of the screen
/// that leaves) or taps another button of it. Once the answers have landed, the sandbox has called out no
/// client fault, the app has logged no exception, the screen reached can be used, and back on the first
/// screen the client counts the player's items as the server does and offers nothing that the server would
/// refuse: a tap there of the same button again earns no client fault. A finding names the screen, the
/// button and the way out. Each case prints its name before it plays, so that a crash, such as the
/// sanitizer's use after free, names it too.
///
/// A button is left by the back key, and by one other way out: of those that the screen offers, the kind
/// that has been taken least often on the screen so far, so that a screen with buttons enough is left by
/// every kind of way that it offers. `scripts/soak` leaves each button by every way: LEAVE_WAYS=all.
class LeaveWhilePending : public DoubleTap {
public:
    enum class Form {
        /// The tap, then a way out of the screen.
        WayOut,
        /// The tap, then a tap of another button of the screen that is not known to send nothing.
        SecondRequest,
    };

protected:
    /// Takes every button of what the widget of home at `stop` opens in that form, but for those that leave
    /// it, which are its ways out; in the first form, also the widget itself, left by the back key.
    void PlayStopLeaving(const std::string& stop, Form form);
    /// The same for the screen that `open` opens from home or from wherever the app is, such as one that the
    /// player's state leads to; `screen` names it in the findings. Starts at home.
    void PlayScreenLeaving(const std::string& screen, const std::function<void()>& open, Form form);

private:
    /// Brings back the screen where the button showed first, and gives the button; null when it shows no
    /// more, as a claim that has been claimed.
    using Finder = std::function<Ref<Selectable>()>;

    /// How often the buttons of a screen have been left by each kind of way out.
    using Leavings = std::map<WayOut::Kind, int>;

    /// Where a way out led, as the player saw it just before the late answers were due.
    struct Arrival {
        /// Whether the screen that the player meant to leave still stood then, as where a scrim took the way
        /// out: what lands then lands on its own screen.
        bool LeftStands = false;
        /// The popups, dialogs and messages that showed then.
        std::vector<Ref<AView>> Shown;
        std::string State;
    };
    /// The top-most screen or popup that shows now, which a way out taken now leaves; a row of tabs is none.
    Ref<AView> TopScreen() const;
    /// Taken once a button's tap has played, just before the player goes on: whether the screen where the
    /// button showed in `stateBefore` still stands, or, for a widget of home, what it opened.
    std::function<bool()> WhetherItStands(const Ref<AGameState>& stateBefore, bool isAWidgetOfHome) const;
    /// Plays on from the way out, `sinceRequestS` after the request, until just before the answers are due,
    /// and says what shows then.
    Arrival Arrive(const std::function<bool()>& leftStands, float sinceRequestS);
    /// What the late answers left once they had landed: what showed anew over the screen, and the state.
    struct Landing {
        std::set<std::string> Opened;
        std::string State;
        /// The screen then, where anything changed.
        std::string Screen;
    };
    Landing WhatLanded(const Arrival& arrival) const;
    /// Where the player had left the screen before the answers were due, nothing of `landing` opened over
    /// the screen reached and the player is still in its state, unless `goAgain`, which takes the way there
    /// without a late answer, shows the same.
    void ExpectNothingLandsOnTheScreenReached(const std::string& where, const Arrival& arrival,
                                              const Landing& landing, const std::function<void()>& goAgain);
    /// Answers the question to try again that a refused load asks, as a player does.
    void AnswerARetry();
    std::string StateName() const;

    /// The ways out of the screen after a tap of the button, as above, or only the back key when `leftBy` is
    /// null; `quiet` gains the key when the tap sends nothing, so that nothing is left while it is on its
    /// way.
    void LeaveAfterTapping(const std::string& screen, const std::string& key, const Finder& find,
                           std::set<std::string>& quiet, Leavings* leftBy);
    /// A tap of another of `keys` after a tap of the one at `index`.
    void TapAnotherAfterTapping(const std::string& screen, const std::vector<std::string>& keys, size_t index,
                                const Finder& find, std::set<std::string>& quiet);

    /// Taps at `point` with the answers late and plays the tap gap, after the tap's first request if
    /// `untilItsRequest`. Says whether a request went meanwhile.
    bool TapLate(const std::string& where, Vector2 point, bool untilItsRequest = false);
    /// Plays on until the late answers have landed and what they start has played out, `waitedS` of that
    /// having been played already.
    void LetTheAnswersLand(float waitedS = 0);
    /// Whether a tap that sent nothing at once sends something once the answers have landed; `quiet` gains
    /// the key when it never does.
    bool SendsLater(const std::string& where, const std::string& key, size_t callsBefore,
                    std::set<std::string>& quiet);
    /// Back on the first screen: the client counts the items as the server does, and the button tapped
    /// again earns no client fault.
    void ExpectTheFirstScreenHolds(const std::string& where, const Finder& find);
};

}  // namespace Taviolo

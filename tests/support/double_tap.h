#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "support/screen_tour.h"
#include "support/step_checks.h"

namespace Taviolo {

struct HostileGamedataKind;

/// Plays the buttons of the tour of home as a careless player on a slow network does: each tapped twice
/// 0.1 s apart while each answer comes a second late, tapped once while the answer to the first request that
/// changes the player's state comes after the client has given up on it, or tapped once and then left by the
/// back key pressed twice 0.1 s apart while its request is on its way, or, where it opens a popup, that
/// popup's buttons that close it tapped twice 0.1 s apart, or tapped once while each answer comes three
/// seconds late with a popup opened over the screen before the answer, where the tap's request waits under
/// the scrim. Its text popups take Enter twice in the same way. A popup that a double tap opens before the
/// late answers land takes a tap on its close at once. A finding names the screen and the button. The drivers
/// that leave a screen while its call is on its way derive from this.
class DoubleTap : public ScreenTour {
public:
    /// The tab that shows already: a tap on it has nothing more to show.
    static bool IsTabOn(const Ref<Component>& button);
    /// Whether the control that is off stands lit as the chosen one of its row, rather than greyed.
    static bool StandsChosen(const Ref<Selectable>& control);

protected:
    static constexpr TimeSpan REPLY_DELAY = TimeSpan::FromSeconds(1);
    static constexpr float TAP_GAP_S = 0.1f;
    /// Time for the late answers to come and for what they start to play out.
    static constexpr float ANSWER_PATIENCE_S = 2.5f;

    /// `CloseTwiceQuickly` taps a button and, where that opened a popup, each of the popup's buttons that
    /// closes it twice 0.1 s apart: the second tap must change nothing beneath, as against one tap.
    /// `PopupOverItsLateAnswer` taps it once and, while its request waits under the scrim, opens a popup over
    /// the screen, as a message does that brings one: the scrim stays up, the back key closes nothing under
    /// it, and taps where the player tapped reach nothing. `BackKeyOnItsPopup` taps it and, where that opened
    /// a popup, presses the back key once, with the checks of `ExpectTheBackKeyClosesAsItsCloseDoes`.
    /// `TwiceWhileItsSceneIsHeld` holds the download of every scene part way and taps the button; where that
    /// asks for a scene, it taps again while the download is held, and once the rest has come no scene may be
    /// loaded twice nor its bundle asked for twice.
    /// `ConfirmTwiceQuickly` takes each control that asks for a second press before it acts, as a price that
    /// confirms on itself does, on the screen and on what each of its other buttons opens: tapped twice 0.1
    /// s apart a fingertip from each other, it sends and spends nothing and goes on asking, and a single tap
    /// after that confirms it, once. Each popup that a price opens has its buttons but its closes tapped
    /// twice 0.1 s apart too: its confirmation buys once.
    /// `DateSetWhilePending` taps it once while each answer comes a second late and, before the answer comes,
    /// sets the phone's date back by `DATE_SHIFT`, as its owner or its own correction of the clock may: no
    /// call may fail unanswered, the connection may not close, the player may not be told that the server
    /// cannot be reached, and the checks after a double tap hold. The date is set forward again after.
    /// `RowsOfWhatItOpens` taps it once and, where that opened a popup or a screen, takes each button of a
    /// row of a list that it brought (a where-to-find row's Go, a tile's details, a reward's row) twice
    /// 0.1 s apart, with the checks of `TwiceQuickly`: none of them may be silent.
    enum class Way {
        TwiceQuickly,
        WithItsAnswerLost,
        BackKeyTwiceWhilePending,
        CloseTwiceQuickly,
        PopupOverItsLateAnswer,
        BackKeyOnItsPopup,
        TwiceWhileItsSceneIsHeld,
        ConfirmTwiceQuickly,
        DateSetWhilePending,
        RowsOfWhatItOpens
    };

    /// Longer than any wait that the client measures while a call is on its way, and short enough to leave
    /// the day, and what the sandbox counts of it, as it was.
    static constexpr TimeSpan DATE_SHIFT = TimeSpan::FromMinutes(3);

    /// What has gone wrong so far, to tell a case's own findings from those before it.
    struct Findings {
        size_t Changes = 0;
        size_t Faults = 0;
        size_t Exceptions = 0;
    };

    /// A player well on in the game, with the means to buy what the screens offer, so that their purchases
    /// are tapped too.
    void StartTour();
    /// The same tour on game data damaged in one way throughout, served in place of the sample's, with the
    /// player in the variant that it damages: a unit or an item that the data does not define is not the
    /// client's to show, what the data misses is logged, and the sandbox, which rules by its own data, says
    /// nothing of the client by its refusals. What the player taps must still answer as on the sample: a
    /// control that the data leaves with nothing to do is hidden, or greyed and says why.
    void StartTourOn(const HostileGamedataKind& kind);

    /// Taps the widget of home at `stop`, then every button of what it opens, each on that screen as it first
    /// showed, in that way.
    void PlayStop(const std::string& stop, Way way);

    /// As a member of a club, the tour starts and gives the widget of home whose path ends so; empty, and a
    /// failure, where home shows none.
    std::string StartAsAMemberAt(const std::string& widget);

    /// Home's Battle button, by its path, which is on home whatever else shows; known once the tour starts.
    const std::string& BattleButton() const { return _battleButton; }

    /// From wherever the app is, home's Battle button, the modes against other players and the limited-time
    /// arena's row: the podium of an arena whose run the player fought in and that has ended
    /// (`BattleWays::EndTheArenaFoughtIn`), once the footer's lobby has come, and with it the option to
    /// raise the rewards.
    void OpenTheEndedArenasPodium();

    /// Every button of the screen that `open` opens from home or from wherever the app is, such as one that
    /// the player's state leads to, each on that screen as it first showed, in that way; `screen` names it in
    /// the findings.
    void PlayScreen(const std::string& screen, const std::function<void()>& open, Way way);

    /// The buttons of what the widget of home at `stop` opened, without those that home shows too, such as
    /// the top bar's: the stops of its own take those. `home` holds the keys of home's buttons.
    std::vector<std::string> KeysOfWhatItOpened(const std::set<std::string>& home) const;
    /// The keys of the buttons that show now.
    std::set<std::string> ShownKeys() const;

    /// What the player could tap now, each named as `Buttons` names them: the buttons, and the buttons of a
    /// board that scrolls, which take a tap but are no buttons of the engine's (a board's rooms, a run's
    /// floors).
    std::vector<std::pair<std::string, Ref<Component>>> TapTargets() const;
    /// The one of them so named; null when none is.
    Ref<Component> TargetAt(const std::string& key) const;
    /// `ShownKeys` and `KeysOfWhatItOpened` of them.
    std::set<std::string> ShownTargetKeys() const;
    std::vector<std::string> TargetKeysOpened(const std::set<std::string>& home) const;

    Findings FindingsSoFar();
    /// Presses Enter twice 0.1 s apart while each answer comes a second late, as a player does who thinks the
    /// first press was lost, after `first` if it is given; then the same checks as after a double tap.
    void PressEnterTwice(const std::string& where, const std::function<void()>& first = {});
    /// Taps the button twice while the answers are late, and says what went wrong.
    void DoubleTapOnce(const std::string& screen, const std::string& key, const Ref<Component>& button);

    /// After a case: no client fault, no exception, each change once, the screen usable, and the items
    /// counted as on the server.
    void ExpectAllHolds(const std::string& where, const Findings& before);
    /// Fails, after `where`, on each client fault and exception since `before`.
    void ExpectNoNewFaults(const std::string& where, const Findings& before);
    /// Fails, after `where`, on each request that has changed the player's state more than once since
    /// `before`. A read may fill a record on its first call, so a request counts as changing the player's
    /// state again only when it has done so twice.
    void ExpectEachChangeOnce(const std::string& where, const Findings& before);

    /// Whether a player's tap on the button is heard at all: its component is on and it is no open tab.
    static bool Listens(const Ref<Component>& button);
    /// Whether the button answers only a finger held on it or dragged over it, as a unit's turntable does or
    /// a hint that shows while it is held, or a board's own button beneath its rooms: a tap, lifted at once,
    /// has nothing of its own to show.
    static bool AnswersOnlyAHoldOrADrag(const Ref<Component>& button);
    /// Whether every call sent since the server had recorded `callsBefore` only reads the game: none at all,
    /// or reads alone. A tap that only reads must still show something new; one that changes the player's
    /// state, or asks for a file, has done something.
    bool SentOnlyReadsSince(size_t callsBefore);

    /// The back key pressed once over `opened`, the popups that have just opened: where one of them offers a
    /// close (its close button or its scrim), the top-most that does closes, and the key leaves beneath, and
    /// sends, what a tap on that close does once `reopen` has opened them again; where none does, the key may
    /// close them, as their controllers decide, but nothing beneath them changes, and nothing is sent where
    /// they stay. `reopen` gives the popups that it opened, or none
    /// when it cannot. `where` begins each finding.
    void ExpectTheBackKeyClosesAsItsCloseDoes(const std::string& where, const std::vector<Ref<AView>>& opened,
                                              const std::function<std::vector<Ref<AView>>()>& reopen);
    /// The popups, each with a controller of its own, that show now and did not `before`, lowest first.
    std::vector<Ref<AView>> PopupsSince(const std::vector<Ref<AView>>& before) const;
    /// The popups, dialogs and messages that show now, lowest first.
    std::vector<Ref<AView>> PopupsShowing() const;

    /// Whether the button waits for a second press of its own before it does anything, as a purchase that
    /// asks to be confirmed on the button itself does.
    static bool AsksToConfirm(const Ref<Component>& button);
    /// What the checks of `StepChecks` see of the game through the driver. `openAfresh` opens the screen that
    /// the step stands on again, and says whether it could; none where the driver cannot.
    class StepSight;
    /// A step of the driver's, `where` and at the control `key`, with the counts of what the game has done
    /// and found so far, that tell the step's own from those before it.
    StepChecks::Step StepFromHere(StepChecks::Step::Kind what, std::string where, std::string key);
    /// Runs the checks of `StepChecks` on the step, but those named in `skip`, and fails with each finding.
    void CheckTheStep(const StepChecks::Step& step, const std::set<std::string>& skip);
    /// The checks of `StepChecks` that a double tap holds in its own way after each case.
    static const std::set<std::string>& ChecksOfItsOwn();
    /// Nothing covers the screen for good, and something on it can be tapped.
    void ExpectUsable(const std::string& where);

    /// The client counts each of the player's items as the server does. Energy is left out, since both work
    /// it out from the time.
    void ExpectCountsAsOnTheServer(const std::string& where);

private:
    std::string _battleButton;

    /// Plays on for `forS` while the answers are late, and says so of a popup that shows anew meanwhile and,
    /// once nothing that opens it holds the input (a loading scrim or a change of screen), takes no tap on
    /// its close: something else stands over it until the answers land. Gives the time played.
    float ExpectWhatShowsTakesATap(const std::string& where, const std::vector<Ref<AView>>& before,
                                   float forS);

    /// Taps the button once while the answers are late, and sets the phone's date back before they come.
    void SetTheDateWhilePending(const std::string& screen, const std::string& key,
                                const Ref<Component>& button);
    /// Taps the button, and again while the download of the scene that it asks for is held part way.
    void TapTwiceWhileItsSceneIsHeld(const std::string& screen, const std::string& key,
                                     const Ref<Component>& button);

    /// Taps the button while the answers are late and, once its request has gone, presses the back key twice
    /// 0.1 s apart before the answer comes: the first leaves what the request was for, the second what lies
    /// below it. A button that sends nothing and opens something, such as a purchase's popup, has the buttons
    /// of what it opened taken in the same way, `depth` taps below the screen's own.
    void BackKeyTwiceWhilePending(const std::string& screen, const std::string& key,
                                  const Ref<Component>& button, int depth);

    /// A tap that sent nothing, or only reads, has changed what the player sees or opened something, unless
    /// all that changed goes on changing by itself, as a countdown or an idle animation does.
    void ExpectHeard(const std::string& where, const Look& before, const Look& between);
    /// Each control of the screen that is greyed or locked, tapped once: it says why, by an alert, a toast or
    /// anything else that the player sees change, or it is switched off as a control that only shows.
    void TapEachControlThatIsOff(const std::string& screen);
    /// How long after a tap on a control that is off what it says is looked for.
    static constexpr float OFF_TAP_LOOK_S = 0.3f;
    /// How long before the tap what changes by itself is looked for: longer than a countdown's second, so
    /// that a countdown that turns just after the tap is not taken for what the tap said.
    static constexpr float MOVING_LOOK_S = 1.1f;

    /// Taps the button while the answer to the first request that it makes to change the player's state
    /// comes after the client has given up on it; then, if it still shows, taps it again. A button that opens
    /// something, such as a purchase's popup, has the buttons of what it opened taken in the same way.
    void TapWithLostAnswer(const std::string& screen, const std::string& key, const Ref<Component>& button);

    /// Taps the button while each answer comes three seconds late and, where the first request that it sends
    /// waits under the scrim while no screen is changing, opens a popup over the screen before the answer
    /// comes, with the checks of `OpenAPopupOverTheWait`; then closes that popup and checks as after a double
    /// tap. A button that sends nothing and opens something, such as a purchase's popup, has the buttons of
    /// what it opened taken in the same way.
    void OpenAPopupUnderItsAnswer(const std::string& screen, const std::string& key,
                                  const Ref<Component>& button, int depth);

    /// `isConfirming` for the second press of a button that asked for one: that press goes no deeper.
    void TapWithLostAnswerAt(const std::string& screen, const std::string& key, const Ref<Component>& button,
                             int depth, bool isConfirming = false);

    /// The buttons that a tap of `opener` brought, each as it first showed, in that way: the opener is tapped
    /// again for each while it can be.
    void TapWhatItOpened(const std::string& screen, const std::set<std::string>& shownBefore,
                         const Ref<Component>& opener, Vector2 point, int depth, Way way);

    void TapOnce(Way way, const std::string& screen, const std::string& key, const Ref<Component>& button);

    /// Taps the button once and takes the buttons of the list rows that it brought twice quickly, opening it
    /// again for each while it can.
    void DoubleTapTheRowsOfWhatItOpens(const std::string& screen, const std::string& key,
                                       const Ref<Component>& button);

    /// Taps the button and, when that opened a popup, takes each of the popup's buttons in turn: one that
    /// closes it is tapped once, and then, on the popup opened again, twice 0.1 s apart.
    void CloseWhatItOpensTwice(const std::string& screen, const std::string& key,
                               const Ref<Component>& opener);
    /// Taps the button and, where that opened popups, takes them with `ExpectTheBackKeyClosesAsItsCloseDoes`,
    /// opening them again by the same button, from what `openBelow` opens where it shows no more; then the
    /// same for each button of those popups, `depth` popups below the screen's own.
    void PressBackOnWhatItOpens(const std::string& screen, const std::string& key,
                                const Ref<Component>& opener, const std::function<void()>& openBelow,
                                int depth);
    /// Taps the button at `key` of `popup` once and, if that closed the popup, opens it again by `reopen` and
    /// taps the button twice 0.1 s apart, unless it looks otherwise now. Fails where the second tap opened or
    /// showed or sent anything that one tap does not.
    void CloseTwice(const std::string& where, const std::string& key, const Ref<AView>& popup,
                    const std::function<Ref<AView>()>& reopen);

    /// Opens the screen whose buttons are taken, from wherever the app is.
    std::function<void()> _openScreen;

    // The controls that ask for a second press before they act.

    /// Whether the button asks for a second press before it acts, whichever component asks for it.
    static bool ConfirmsInPlace(const Ref<Component>& button);
    /// Where the button asks for a second press, `DoubleTapItsConfirmation`; otherwise, `depth` taps below
    /// the screen's own, taps it once and takes what it opened: each control there that asks for a second
    /// press so, and where it is a price that opened a popup, each of the popup's buttons but its closes
    /// tapped twice, on the popup opened again for each.
    void ConfirmWhatAsks(const std::string& screen, const std::string& key, const Ref<Component>& button,
                         int depth);
    /// Taps the button, which asks for a second press, twice 0.1 s apart, the second a fingertip beside the
    /// first: nothing is sent or spent, nothing opens, and the button still asks; then, past the double tap,
    /// once more, which confirms it: it asks no more, and each change that it makes is made once.
    void DoubleTapItsConfirmation(const std::string& where, const Ref<Component>& button);
    /// Taps a button of a price's popup twice 0.1 s apart: each change is made once, and the client counts
    /// the items as the server does.
    void DoubleTapAPricesPopup(const std::string& where, const Ref<Component>& button);
};

}  // namespace Taviolo

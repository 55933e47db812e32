#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/screen_states.h"

namespace Taviolo {

class EnglishLeft;

/// The tour of what home leads to: each widget of home, found by its path, is tapped, a driver acts on what
/// it opened, and the back key leads home again. The leak check, the double-tap sweep and other drivers walk
/// it.
class ScreenTour : public ScreenStates {
public:
    /// Whether the label shows what players wrote themselves: a chat message, its sender or a club's name.
    static bool ShowsPlayersOwn(const Ref<TextGraphic>& label);
    /// Whether the last name of a widget's path is that of a button that leaves where it stands: a back,
    /// home, close, continue, done, quit, exit or skip button.
    static bool IsALeavingButton(std::string_view path);
    /// As `WhatStrands` for a screen away from home, of the views loaded and the widgets a tap can reach.
    static std::string WhatStrands(const std::vector<Ref<AView>>& loaded,
                                   const std::vector<Ref<Selectable>>& reachable);

protected:
    /// Acts on what the widget of home at `path` opened, before the tour goes back home.
    using Visitor = std::function<void(const std::string& path)>;

    /// The names of the objects from the scene's root down to the widget's, joined by "/".
    static std::string PathOf(const Ref<Component>& widget);

    /// What a player can tell of the screen: the state and the showing views, and for each active object of
    /// those views its texts, picture, colour, size, fade, whether it can be tapped or is switched on, and
    /// how far its list is scrolled; and where the main camera stands. Places and the tint of a press are
    /// left out, since a pressed button changes them by itself, and so is an alert that shows no words, since
    /// its band tells the player nothing.
    struct Look {
        /// The state, the views, and what was opened outside the game: one entry each.
        std::map<std::string, std::string> Screen;
        /// By the path of each object, numbered where several share one.
        std::map<std::string, std::string> Objects;
    };
    Look LookAtScreen() const;
    /// What a player can tell of one active object, as a look holds it.
    static std::string DescribeObject(const Ref<SceneObject>& object);
    /// The keys of what differs between two looks.
    static std::set<std::string> Differences(const Look& before, const Look& after);
    /// Of what differs between `before` and any of `since`, what a tap did: the screen is watched on for
    /// `forS`, looked at every few frames, and whatever changes meanwhile goes on changing by itself, as a
    /// countdown, an idle animation or a picture that plays in a loop, and is left out. What a tap played
    /// once and is over, as an emote's frames, stays in.
    std::set<std::string> WhatATapChanged(const Look& before, const std::vector<Look>& since, float forS);

    /// The widgets of home that a player could tap now, by their paths.
    std::map<std::string, Ref<Selectable>> HomeWidgets() const;
    /// The one of them at `path`, as `HomeWidgets` holds it; null when none is.
    Ref<Selectable> HomeWidget(const std::string& path) const;
    /// Their paths, in the order that the tour takes them.
    std::vector<std::string> Stops() const;

    /// Whether home shows, with the widget at `path` on it.
    bool IsBackHome(const std::string& path) const;

    /// Taps the widget, lets the visitor act on what it opened, and goes back home by the back key. Fails
    /// fatally when the back key does not lead there.
    void Visit(const std::string& path, const Ref<Selectable>& widget, const Visitor& visitor = {});
    /// The same for the widget of home at `path`; fails when home shows none there.
    void Visit(const std::string& path, const Visitor& visitor = {});

    /// Presses the back key until home shows the widget at `path` again, at most `presses` times; a press at
    /// home asks whether to quit, and the next closes the question. Says whether home shows it.
    bool PressBackHome(const std::string& path, int presses);
    /// The same, failing fatally when a few presses do not lead there.
    void GoBackHome(const std::string& path);

    /// Visits every widget of home once, also those that show only after another's visit, in the order of
    /// their paths. Stops at a fatal failure. Gives the paths visited.
    std::vector<std::string> PlayRound(const Visitor& visitor = {});

    /// The widgets that a player could tap now, each named by its path and, where several share that, by its
    /// place among them: "Canvas/RewardsView/List/Row/ClaimButton#2".
    std::vector<std::pair<std::string, Ref<Selectable>>> Buttons() const;
    /// The one of them so named; null when none is.
    Ref<Selectable> ButtonAt(const std::string& key) const;

    /// What strands the player on the screen that `entry` left them on: no way out that a tap can take (the
    /// top bar's back or home button, a popup's or a dialog's buttons, a button of the screen's own that
    /// leaves, or home itself), or nothing shown but the backdrop, the bar and a row of tabs. Empty when
    /// neither.
    std::string WhatStrands() const;
    /// Fails, naming the entry and the screen, when the player is stranded there once the alerts with one
    /// answer that it raised, such as a feature's locked message or a retry, have been answered.
    void ExpectAWayOut(const std::string& entry);
    /// Answers the alerts with one answer that show, such as a feature's locked message, a retry or the news
    /// that a day has ended, as a player does, by that answer: a few, one after the other.
    void AnswerTheAlerts();
    /// The one answer of the alert that shows, such as its OK; null where none shows, or it offers several.
    Ref<Selectable> AlertsAnswer() const;

    /// A tap that leaves where the player stands, as a player takes it: the top bar's back or home button,
    /// the top-most popup's own button that leaves, another tab of a row of tabs, or a button of the screen's
    /// own that leaves. At most one of each kind, those of the top-most view first.
    struct WayOut {
        enum class Kind { TopBarBack, TopBarHome, Tab, Popup, Screen };

        Kind What = Kind::TopBarBack;
        /// What a player would call it: "the top bar's back button", "the tab Tabs/Friends".
        std::string Name;
        Ref<Selectable> Widget;
    };
    std::vector<WayOut> WaysOut() const;

    /// Each text of the showing views that holds English left over (`EnglishLeft`), by where it shows: "path:
    /// text [words]". What players wrote themselves is theirs, in whatever language they wrote it: the labels
    /// that show chat messages, their senders and the names of clubs are passed over.
    std::vector<std::string> EnglishShown(const EnglishLeft& words) const;

    /// Back home by the back key, from a battle once it has been played out, or else by a new start.
    void ComeHome(const std::string& path);
    /// Has the battle that shows play itself out, on auto where it offers that, and leaves its results by
    /// their own buttons.
    void PlayOutTheBattle();
    /// Opens what the widget of home at `path` opens, from wherever the app is. Fails fatally when home shows
    /// none there.
    void Reopen(const std::string& path);
    /// Opens `stop` afresh from home, as `Reopen` does, and gives the keys of the buttons that it brought,
    /// those of home left out.
    std::vector<std::string> ButtonsThatItBrings(const std::string& stop);
};

}  // namespace Taviolo

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/vector.h"
#include "engine/ui/scroll_view.h"
#include "support/screen_tour.h"
#include "support/step_checks.h"

namespace Taviolo {

/// Holds a screen that has stood a while, after a re-read, a rebind of its rows, a change of the window's
/// shape or time passing, against the same screen entered afresh on the same state: what a player reads of
/// each object (`ScreenTour::LookAtScreen`) must be the same in both. What goes on changing by itself in
/// either look, as a countdown or a picture that loops, is left out, as the silent-button check leaves it
/// out. Every other difference is a finding that names the object, with what it shows standing and entered
/// afresh.
///
///     LoseTheAnswer({.Call = "claim_energy_gift"}, [&] { Tap(claim); });
///     ExpectAsAfresh("the gift's claim with its answer lost", ByTheWay({"HomeView.DailyButton"}));
class FreshLook : public ScreenTour {
public:
    /// The check of a driver's rest (a step that waits): the screen as it stands, as the driver's sight looks
    /// at it, held against the same screen opened afresh where the driver can open it so. Registered with
    /// `StepChecks`.
    static std::vector<std::string> AtARest(StepChecks::Sight& sight, const StepChecks::Step& step);

protected:
    /// Enters the screen afresh from wherever the journey stands, and says whether it could.
    using Entry = std::function<bool()>;

    /// What a look at a screen holds for a comparison: each object's description by its path, with the places
    /// of twins left out, so that a list's rows are told by what they show and not by the order in which the
    /// list keeps them; and the paths that changed by themselves while it was watched.
    struct Standing {
        std::map<std::string, std::string> Screen;
        std::map<std::string, std::multiset<std::string>> Objects;
        std::set<std::string> Moving;
    };
    /// Looks at the screen as it stands, once what an answer or an entrance started has played out, and
    /// watches it a moment longer for what changes by itself.
    Standing LookAtItStanding();
    /// The same, through the looks that `look` takes, flat, with the screen's own entries begun "screen: ",
    /// and the time that `wait` plays.
    static Standing WatchTheLook(const std::function<std::map<std::string, std::string>()>& look,
                                 const std::function<void(float seconds)>& wait);

    /// The findings of two looks at one screen, each "PATH shows X, and entered afresh Y".
    static std::vector<std::string> WhatDiffers(const Standing& standing, const Standing& afresh);

    /// Looks at the screen as it stands, enters it afresh by `enterAfresh`, looks again, and gives each
    /// object that differs, `where` beginning each finding. None where it could not be entered afresh, which
    /// it tells.
    std::vector<std::string> LookAfresh(const std::string& where, const Entry& enterAfresh);
    /// The same, failing with the findings.
    void ExpectAsAfresh(const std::string& where, const Entry& enterAfresh);

    /// Home entered again, and then each of `taps` tapped in turn, each a journey's path, or a text to tap
    /// where it begins with `TEXT`: "text:Claim".
    Entry ByTheWay(std::vector<std::string> taps);
    /// As `ByTheWay`, from a new start of the app on the same state, as a second device signed in as the same
    /// player would enter it: for a screen whose leaving changes what it shows, as one that marks what it
    /// showed as seen.
    Entry ByANewStart(std::vector<std::string> taps);
    /// `ByANewStart` by the taps that the journey took since its start (`TheWayFromTheStart`), for a screen
    /// whose fixture starts the app itself; it cannot enter where other gestures came between, nor where it
    /// leads to another state or shows no popup that stands, as one that opened by itself.
    Entry ByTheWayFromTheStart(std::optional<std::vector<std::string>> way);

    /// Scrolls each list of the showing views to its far end, so that its rows are bound to other entries,
    /// and back to where it stood, as a player does.
    void ScrollEveryListToItsEndAndBack();
    /// Turns the window to each shape of phone that the game is laid out for, lets the screen lay itself out
    /// at each, and turns it back to its own.
    void TakeEveryShapeAndBack();
    /// Scrolls each list of the showing views to its far end, and gives each with where it stood.
    std::vector<std::pair<Ref<ScrollView>, Vector2>> ScrollEveryListToItsEnd();

    /// Home entered again, and then the journey's own way from there.
    Entry FromHome(std::function<void()> way);

    /// Whether the object at `path` stands on a part of home that turns from one entry to the next by
    /// itself, as its carousel of promoted entries and its marquee of events do: what it shows depends on the
    /// moment, and it is told apart by neither look.
    static bool TurnsByItself(const std::string& path);

    static constexpr std::string_view TEXT = TAPPED_TEXT;

private:
    bool TapAlong(const std::vector<std::string>& taps);
};

}  // namespace Taviolo

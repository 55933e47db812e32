#include "support/fresh_look.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <regex>

#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "engine/ui/scroll_view.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "support/tap_listeners.h"

namespace Taviolo {
namespace {

/// Long enough for what an answer or an entrance starts, a reward flying to its counter or a panel sliding
/// in, to play out.
constexpr float PLAY_OUT_S = 1.5f;
/// How long a screen is watched for what changes by itself: long enough for a countdown of seconds to tick.
constexpr float WATCH_S = 1.2f;
/// How often it is looked at meanwhile: two frames, quicker than a flip-book of 8 or 12 pictures a second
/// turns its pages.
constexpr float MOVING_LOOK_S = 2.0f / 30.0f;
/// The findings told in full in a failure; the rest are counted.
constexpr size_t FINDINGS_TOLD = 12;
/// Parts of home that turn from one entry to the next by themselves.
constexpr std::string_view TURN_BY_THEMSELVES[] = {"/PassportSeasonWidget/", "/Marquee/"};
/// Parts that a flight brings up and that stay, holding nothing in sight, once it is over: the top bar's
/// canvas of flying items, whose bag has slid back out of the screen.
constexpr std::string_view LEFT_OUT_OF_SIGHT[] = {"HudView/ParticleFlyupCanvasRoot"};
/// How a flat look names the entries of the screen's own, as the state and the views.
constexpr std::string_view SCREEN = "screen: ";
/// Entries of a look's screen that say where the game is in its frame rather than what it shows.
constexpr std::string_view PASSING[] = {"transitioning"};

/// A path with the places of twins left out: "List/Row#3/Label" reads "List/Row/Label".
std::string WithoutPlaces(const std::string& key) {
    static const std::regex places(R"(#\d+(?=/|$))");
    return std::regex_replace(key, places, "");
}

/// What a part that moves by itself shows that holds still: its texts, with their figures masked. Its
/// picture, colour, size and fade are what a loop turns.
std::string Steady(const std::string& seen) {
    std::string steady;
    for (const std::string& each : Strings::Split(seen, ";")) {
        if (!each.starts_with("text=")) {
            continue;
        }
        for (const char c : each) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                steady += c;
            } else if (steady.empty() || steady.back() != '#') {
                steady += '#';
            }
        }
        steady += ";";
    }
    return steady;
}

std::multiset<std::string> SteadyOf(const std::multiset<std::string>& shown) {
    std::multiset<std::string> steady;
    for (const std::string& seen : shown) {
        steady.insert(Steady(seen));
    }
    return steady;
}

std::string Told(const std::multiset<std::string>& shown) {
    if (shown.empty()) {
        return "nothing";
    }
    std::string told;
    for (const std::string& seen : shown) {
        told += (told.empty() ? "" : " | ") + seen;
    }
    return told;
}

std::string TextsOf(const std::vector<std::string>& findings) {
    std::string told;
    for (size_t index = 0; index < std::min(findings.size(), FINDINGS_TOLD); ++index) {
        told += "\n  " + findings[index];
    }
    if (findings.size() > FINDINGS_TOLD) {
        told += Format("\n  and {0} more", findings.size() - FINDINGS_TOLD);
    }
    return told;
}

}  // namespace

/// At a driver's rest, the screen as it stands held against the same screen opened afresh.
const bool LOOKS_AS_AFRESH = StepChecks::Add("looks as entered afresh", &FreshLook::AtARest);

FreshLook::Standing FreshLook::LookAtItStanding() {
    return WatchTheLook(
        [this] {
            Look look = LookAtScreen();
            for (auto& [name, seen] : look.Screen) {
                look.Objects.emplace(std::string(SCREEN) + name, std::move(seen));
            }
            return std::move(look.Objects);
        },
        [this](float seconds) { Wait(seconds); });
}

std::vector<std::string> FreshLook::AtARest(StepChecks::Sight& sight, const StepChecks::Step& step) {
    if (step.What != StepChecks::Step::Kind::Wait || sight.Look().empty()) {
        return {};
    }
    const auto look = [&sight] { return sight.Look(); };
    const auto wait = [&sight](float seconds) { sight.Wait(seconds); };
    const Standing standing = WatchTheLook(look, wait);
    if (!sight.OpenAfresh()) {
        return {};
    }
    return WhatDiffers(standing, WatchTheLook(look, wait));
}

FreshLook::Standing FreshLook::WatchTheLook(const std::function<std::map<std::string, std::string>()>& look,
                                            const std::function<void(float seconds)>& wait) {
    wait(PLAY_OUT_S);
    const auto take = [&look] {
        Standing standing;
        std::map<std::string, std::string> seenNow = look();
        // A part faded out whole, as the spare rows that a list keeps ready, shows nothing of itself or of
        // what lies in it: how many such a list keeps depends on the largest shape that the window took.
        std::vector<std::string> fadedOut;
        for (const auto& [key, seen] : seenNow) {
            if (seen.find("fade=0;") != std::string::npos) {
                fadedOut.push_back(key);
            }
        }
        const auto isFadedOut = [&fadedOut](const std::string& key) {
            return std::ranges::any_of(fadedOut, [&key](const std::string& faded) {
                return key == faded || key.starts_with(faded + "/");
            });
        };
        for (auto& [key, seen] : seenNow) {
            if (!key.starts_with(SCREEN) && isFadedOut(key)) {
                continue;
            }
            if (key.starts_with(SCREEN)) {
                standing.Screen.emplace(key.substr(SCREEN.size()), std::move(seen));
            } else {
                standing.Objects[WithoutPlaces(key)].insert(std::move(seen));
            }
        }
        for (const std::string_view passing : PASSING) {
            standing.Screen.erase(std::string(passing));
        }
        return standing;
    };
    Standing standing = take();
    for (float watchedS = 0; watchedS < WATCH_S; watchedS += MOVING_LOOK_S) {
        wait(MOVING_LOOK_S);
        const Standing now = take();
        for (const auto& [path, shown] : now.Objects) {
            const auto was = standing.Objects.find(path);
            if (was == standing.Objects.end() || was->second != shown) {
                standing.Moving.insert(path);
            }
        }
        for (const auto& [path, shown] : standing.Objects) {
            if (!now.Objects.contains(path)) {
                standing.Moving.insert(path);
            }
        }
    }
    return standing;
}

std::vector<std::string> FreshLook::WhatDiffers(const Standing& standing, const Standing& afresh) {
    std::vector<std::string> findings;
    for (const auto& [entry, seen] : standing.Screen) {
        const auto is = afresh.Screen.find(entry);
        const std::string fresh = is == afresh.Screen.end() ? "nothing" : is->second;
        if (entry == "views") {
            // A view that opens by itself on entry, as the day's first message does, stands over the screen
            // entered afresh and is no part of it; one that the standing screen shows and the fresh one does
            // not is left from before.
            for (const std::string& view : Strings::Split(seen, ";")) {
                if (!view.empty() && std::ranges::count(Strings::Split(fresh, ";"), view) == 0) {
                    findings.push_back(Format("the screen shows {0}, and entered afresh does not", view));
                }
            }
            continue;
        }
        if (fresh != seen) {
            findings.push_back(Format("the screen's {0} is {1}, and entered afresh {2}", entry, seen, fresh));
        }
    }
    const auto viewOf = [](const std::string& path) { return path.substr(0, path.find('/')); };
    const auto views = [](const Standing& look) {
        const auto found = look.Screen.find("views");
        return found == look.Screen.end() ? std::vector<std::string>() : Strings::Split(found->second, ";");
    };
    const std::vector<std::string> standingViews = views(standing);
    const std::vector<std::string> freshViews = views(afresh);
    const auto isShownByBoth = [&](const std::string& path) {
        const std::string view = viewOf(path);
        return std::ranges::count(standingViews, view) != 0 && std::ranges::count(freshViews, view) != 0;
    };
    std::set<std::string> paths;
    for (const auto& [path, shown] : standing.Objects) {
        paths.insert(path);
    }
    for (const auto& [path, shown] : afresh.Objects) {
        paths.insert(path);
    }
    const std::multiset<std::string> none;
    for (const std::string& path : paths) {
        const auto isOutOfSight = [&](std::string_view part) { return path.starts_with(part); };
        if (!isShownByBoth(path) || TurnsByItself(path) ||
            std::ranges::any_of(LEFT_OUT_OF_SIGHT, isOutOfSight)) {
            continue;
        }
        const auto was = standing.Objects.find(path);
        const auto is = afresh.Objects.find(path);
        const std::multiset<std::string>& before = was == standing.Objects.end() ? none : was->second;
        const std::multiset<std::string>& after = is == afresh.Objects.end() ? none : is->second;
        const bool isMoving = standing.Moving.contains(path) || afresh.Moving.contains(path);
        if (isMoving ? SteadyOf(before) == SteadyOf(after) : before == after) {
            continue;
        }
        findings.push_back(Format("{0} shows {1}, and entered afresh {2}", path, Told(before), Told(after)));
    }
    return findings;
}

bool FreshLook::TurnsByItself(const std::string& path) {
    return std::ranges::any_of(TURN_BY_THEMSELVES,
                               [&](std::string_view part) { return path.find(part) != std::string::npos; });
}

std::vector<std::string> FreshLook::LookAfresh(const std::string& where, const Entry& enterAfresh) {
    const Standing standing = LookAtItStanding();
    const TapListeners::Counts standingTaps = TapListeners::Count(*Get<ViewController>());
    if (!enterAfresh()) {
        std::cout << where << ": the screen could not be entered afresh by the same way\n";
        return {};
    }
    Settle();
    const Standing afresh = LookAtItStanding();
    std::vector<std::string> findings = WhatDiffers(standing, afresh);
    // What a player cannot see: a tap that acts twice where the screen was bound twice.
    Lists::Append(findings, TapListeners::Differ(standingTaps, TapListeners::Count(*Get<ViewController>())));
    for (std::string& finding : findings) {
        finding = where + ": " + finding;
    }
    return findings;
}

void FreshLook::ExpectAsAfresh(const std::string& where, const Entry& enterAfresh) {
    const std::vector<std::string> findings = LookAfresh(where, enterAfresh);
    EXPECT_TRUE(findings.empty()) << "The screen that stood does not look as the same screen entered afresh:"
                                  << TextsOf(findings);
}

bool FreshLook::TapAlong(const std::vector<std::string>& taps) {
    for (const std::string& tap : taps) {
        if (HasFatalFailure()) {
            return false;
        }
        if (tap.starts_with(TEXT)) {
            TapText(tap.substr(TEXT.size()));
        } else {
            Tap(tap);
        }
    }
    return !HasFatalFailure();
}

FreshLook::Entry FreshLook::ByTheWay(std::vector<std::string> taps) {
    return [this, taps = std::move(taps)] {
        ComeBackHome();
        Settle();
        return TapAlong(taps);
    };
}

namespace {
/// Frames for a scrolled list to bind the rows that come into sight.
constexpr int SCROLL_FRAMES = 10;
}  // namespace

std::vector<std::pair<Ref<ScrollView>, Vector2>> FreshLook::ScrollEveryListToItsEnd() {
    std::vector<std::pair<Ref<ScrollView>, Vector2>> lists;
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (!view || !view->HasFields() || !view->IsShowing()) {
            continue;
        }
        for (const Ref<ScrollView>& list : view->GetSceneObject()->GetComponentsInChildren<ScrollView>()) {
            if (list->IsActiveAndEnabled()) {
                lists.emplace_back(list, list->NormalizedPosition());
            }
        }
    }
    for (const auto& [list, at] : lists) {
        // The far end: the right of a row, the bottom of a column.
        list->SetNormalizedPosition(Vector2{1, 0});
    }
    Step(SCROLL_FRAMES);
    return lists;
}

void FreshLook::ScrollEveryListToItsEndAndBack() {
    const std::vector<std::pair<Ref<ScrollView>, Vector2>> lists = ScrollEveryListToItsEnd();
    for (const auto& [list, at] : lists) {
        if (list) {
            list->SetNormalizedPosition(at);
        }
    }
    Step(SCROLL_FRAMES);
    Settle();
}

void FreshLook::TakeEveryShapeAndBack() {
    // Long enough at a shape for its layout, and the lists' rows that it binds, to settle.
    constexpr float AT_A_SHAPE_S = 0.5f;
    AtEveryShape([this](const std::string&) { Wait(AT_A_SHAPE_S); });
    Wait(AT_A_SHAPE_S);
    Settle();
}

FreshLook::Entry FreshLook::FromHome(std::function<void()> way) {
    return [this, way = std::move(way)] {
        ComeBackHome();
        Settle();
        way();
        return !HasFatalFailure();
    };
}

FreshLook::Entry FreshLook::ByTheWayFromTheStart(std::optional<std::vector<std::string>> way) {
    if (!way) {
        return [] { return false; };
    }
    // Long enough for what a tap opens to show.
    constexpr float SHOWS_WITHIN_S = 2.0f;
    const std::string standing = Get<GameStateMachine>()->Current()->GetType().Name();
    // The popups that stand: one that opened by itself at the first start, as the day's login, or that a
    // change told once, as a level reached, no tap takes again.
    const auto popups = [this] {
        std::set<std::string> shown;
        for (const Ref<AView>& view : Get<ViewController>()->Views()) {
            if (view && view->HasFields() && view->IsShowing() && view->Depth() >= ViewDepth::Popup) {
                shown.insert(view->TypeName());
            }
        }
        return shown;
    };
    return [this, taps = std::move(*way), standing, popups, stood = popups()] {
        Restart();
        Settle();
        for (const std::string& tap : taps) {
            const bool isText = tap.starts_with(TEXT);
            const std::string_view what = isText ? std::string_view(tap).substr(TEXT.size()) : tap;
            const auto shows = [&] { return isText ? Shows(what) : IsShowing(what); };
            for (float waitedS = 0; !shows() && waitedS < SHOWS_WITHIN_S; waitedS += FRAME_S) {
                Step();
            }
            // What the first entry told once, as a popup of rewards closed by this tap, a new start does not
            // tell again.
            if (!shows()) {
                continue;
            }
            if (!TapAlong({tap})) {
                return false;
            }
        }
        // A way that led elsewhere without the taps passed over did not enter the same screen.
        return Get<GameStateMachine>()->Current()->GetType().Name() == standing &&
               std::ranges::includes(popups(), stood);
    };
}

FreshLook::Entry FreshLook::ByANewStart(std::vector<std::string> taps) {
    return [this, taps = std::move(taps)] {
        Restart();
        Settle();
        return TapAlong(taps);
    };
}

}  // namespace Taviolo

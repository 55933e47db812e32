#include "support/ends_while_open.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <regex>
#include <set>

#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "framework/controls/label.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/chronos.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "framework/widgets/timer_label.h"
#include "home/screen/home_game_state.h"

namespace Taviolo {
namespace {

/// The clock stops this long before an end, and the screen plays this long from there.
constexpr double BEFORE_THE_END_S = 20;
constexpr float PLAYED_S = 40;
/// How often the countdowns are read while the screen plays: every few frames, quicker than a second turns.
constexpr float READ_EVERY_S = 0.1f;
/// The views around a screen, whose controls are the frame's rather than the screen's.
constexpr std::string_view FRAME_VIEWS[] = {"HudView", "ChatPreviewView", "BackdropView"};
/// Popups that a control opens, closed one after the other by the back key.
constexpr int MAX_CLOSES = 3;
/// What a refusal says that tells no reason of its own.
constexpr std::string_view GENERIC_WORDS[] = {"try again", "(Error "};

/// The figures of a countdown that a label shows whole, as the game writes a time left: "2d 3h", "3h 20m",
/// "12m 5s", "5s", "04:59", "1:02:03". Seconds, and the unit that the last figure counts in.
struct Figures {
    int64_t Seconds = 0;
    int64_t Unit = 1;
};

std::optional<Figures> FiguresOf(const std::string& text) {
    static const std::regex units(R"(^\s*(-?\d+)\s?([dhms])(?:\s+(-?\d+)\s?([dhms]))?\s*$)",
                                  std::regex::icase);
    static const std::regex clock(R"(^\s*(-?\d+):(\d{2})(?::(\d{2}))?\s*$)");
    std::smatch match;
    const auto unitOf = [](const std::string& letter) -> int64_t {
        switch (std::tolower(static_cast<unsigned char>(letter[0]))) {
            case 'd':
                return 86400;
            case 'h':
                return 3600;
            case 'm':
                return 60;
            default:
                return 1;
        }
    };
    if (std::regex_match(text, match, units)) {
        Figures figures{std::stoll(match[1].str()) * unitOf(match[2].str()), unitOf(match[2].str())};
        if (match[3].matched) {
            figures.Unit = unitOf(match[4].str());
            figures.Seconds += std::stoll(match[3].str()) * figures.Unit;
        }
        return figures;
    }
    if (std::regex_match(text, match, clock)) {
        int64_t seconds = std::stoll(match[1].str()) * 60 + std::stoll(match[2].str());
        if (match[3].matched) {
            seconds = seconds * 60 + std::stoll(match[3].str());
        }
        return Figures{seconds, 1};
    }
    return std::nullopt;
}

bool IsAFrameView(const std::string& name) {
    return std::ranges::count(FRAME_VIEWS, name) != 0;
}

bool SaysNoReason(const std::string& text) {
    const std::string lower = Strings::ToLower(text);
    return std::ranges::any_of(GENERIC_WORDS, [&](std::string_view words) {
        return lower.find(Strings::ToLower(std::string(words))) != std::string::npos;
    });
}

}  // namespace

std::vector<EndsWhileOpen::Countdown> EndsWhileOpen::CountdownsShown() const {
    const DateTime now = Chronos::SyncedRealTimeUtc();
    const DateTime last = now + TimeSpan::FromDays(DAYS_AHEAD);
    std::vector<Countdown> shown;
    std::set<std::string> timed;
    for (const Ref<TimerLabel>& timer : TimerLabel::Census()) {
        if (!timer->IsVisible() || !timer->CountsOn()) {
            continue;
        }
        const std::string path = PathOf(timer->CountsOn());
        timed.insert(path);
        if (timer->ExpireTimeUtc() > now && timer->ExpireTimeUtc() <= last) {
            shown.push_back(
                {path, timer->CountsOn()->Text(), timer->ExpireTimeUtc(), TimeSpan::Zero(), true});
        }
    }
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (!view || !view->HasFields() || !view->IsShowing() || IsAFrameView(view->TypeName())) {
            continue;
        }
        for (const Ref<TextGraphic>& label : view->GetSceneObject()->GetComponentsInChildren<TextGraphic>()) {
            if (!label->IsActiveAndEnabled()) {
                continue;
            }
            const std::string path = PathOf(label);
            const std::optional<Figures> figures = FiguresOf(label->Text());
            if (timed.contains(path) || !figures || figures->Seconds <= 0) {
                continue;
            }
            const DateTime ends = now + TimeSpan::FromSeconds(static_cast<double>(figures->Seconds));
            if (ends <= last) {
                shown.push_back({path, label->Text(), ends,
                                 TimeSpan::FromSeconds(static_cast<double>(figures->Unit)), false});
            }
        }
    }
    std::ranges::stable_sort(shown, [](const Countdown& a, const Countdown& b) { return a.Ends < b.Ends; });
    return shown;
}

void EndsWhileOpen::OpenTheStop(const std::string& stop) {
    if (stop.empty()) {
        ComeBackHome();
    } else {
        Reopen(stop);
    }
    Settle();
}

std::set<std::string> EndsWhileOpen::PopupsShown() const {
    std::set<std::string> popups;
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (view && view->HasFields() && view->IsShowing() && view->Depth() == ViewDepth::Popup) {
            popups.insert(view->TypeName());
        }
    }
    return popups;
}

void EndsWhileOpen::CloseThePopupsRaisedSince(const std::set<std::string>& before) {
    // What an end tells once, as the rewards that it resolved, the player reads and closes; the screen
    // entered afresh does not tell it again.
    for (int close = 0; close < MAX_CLOSES; ++close) {
        const std::set<std::string> now = PopupsShown();
        if (std::ranges::all_of(now, [&](const std::string& popup) { return before.contains(popup); })) {
            return;
        }
        User().PressBack();
        Settle();
        AnswerTheAlerts();
    }
}

size_t EndsWhileOpen::CountdownsAt(const std::string& stop) {
    OpenTheStop(stop);
    return CountdownsShown().size();
}

void EndsWhileOpen::WatchTheCountdowns(float forS, const std::string& where,
                                       std::vector<std::string>& findings) {
    struct Reading {
        std::string Text;
        std::optional<Figures> Read;
        size_t CallsBefore = 0;
    };
    const auto read = [this] {
        std::map<std::string, Reading> readings;
        for (const Ref<TimerLabel>& timer : TimerLabel::Census()) {
            if (timer->IsVisible() && timer->CountsOn()) {
                const std::string& text = timer->CountsOn()->Text();
                readings[PathOf(timer->CountsOn())] = {text, FiguresOf(text), Server().Calls().size()};
            }
        }
        for (const Countdown& countdown : CountdownsShown()) {
            readings.try_emplace(countdown.Path, Reading{countdown.Reads, FiguresOf(countdown.Reads),
                                                         Server().Calls().size()});
        }
        return readings;
    };
    std::map<std::string, Reading> before = read();
    const std::map<std::string, Reading> first = before;
    std::set<std::string> told;
    const auto find = [&](const std::string& finding) {
        if (told.insert(finding).second) {
            findings.push_back(where + ": " + finding);
        }
    };
    for (float playedS = 0; playedS < forS; playedS += READ_EVERY_S) {
        Wait(READ_EVERY_S);
        std::map<std::string, Reading> now = read();
        for (const auto& [path, reading] : now) {
            const auto was = before.find(path);
            // A countdown on a part that turns by itself counts to the end of the entry that shows.
            if (was == before.end() || !was->second.Read || !reading.Read || TurnsByItself(path)) {
                continue;
            }
            // A new read, as a screen that asks for its record again at the end, may start it higher.
            const bool hasRead = reading.CallsBefore > was->second.CallsBefore;
            if (reading.Read->Seconds > was->second.Read->Seconds && !hasRead) {
                find(Format("{0} counts up, from \"{1}\" to \"{2}\", with nothing read", path,
                            was->second.Text, reading.Text));
            }
        }
        before = std::move(now);
    }
    // What it reads once its end has passed and the screen has had time to read again.
    for (const auto& [path, reading] : before) {
        if (!first.contains(path) || Strings::Trim(first.at(path).Text).empty()) {
            continue;
        }
        if (Strings::Trim(reading.Text).empty()) {
            find(Format("{0} reads empty, and counted \"{1}\" before", path, first.at(path).Text));
        } else if (reading.Read && reading.Read->Seconds <= 0) {
            find(Format("{0} reads \"{1}\", zero or below", path, reading.Text));
        }
    }
}

void EndsWhileOpen::TapTheControls(const std::string& where, std::vector<std::string>& findings) {
    const auto showing = [this] {
        std::vector<Ref<AView>> views;
        for (const Ref<AView>& view : Get<ViewController>()->Views()) {
            if (view && view->HasFields() && view->IsShowing()) {
                views.push_back(view);
            }
        }
        return views;
    };
    // The frame's views come and go with settings, as the chat's preview does, and are no part of the screen.
    const auto namesOf = [](const std::vector<Ref<AView>>& views) {
        std::set<std::string> names;
        for (const Ref<AView>& view : views) {
            if (!IsAFrameView(view->TypeName())) {
                names.insert(view->TypeName());
            }
        }
        return names;
    };
    const std::vector<Ref<AView>> viewsBefore = showing();
    const std::set<std::string> views = namesOf(viewsBefore);
    const auto isOfTheFrame = [&](const Ref<Selectable>& widget) {
        for (Ref<Transform> at = widget->GetTransform(); at; at = at->Parent()) {
            for (const Ref<AView>& view : viewsBefore) {
                if (view->GetSceneObject()->GetTransform() == at) {
                    return IsAFrameView(view->TypeName());
                }
            }
        }
        return true;
    };
    std::vector<std::string> keys;
    for (const auto& [key, widget] : Buttons()) {
        if (!isOfTheFrame(widget) && !IsALeavingButton(key.substr(0, key.rfind('#')))) {
            keys.push_back(key);
        }
    }
    if (ControlsTapped && keys.size() > *ControlsTapped) {
        keys.resize(*ControlsTapped);
    }
    for (const std::string& key : keys) {
        const Ref<Selectable> button = ButtonAt(key);
        if (!button || HasFatalFailure()) {
            continue;
        }
        const size_t faults = Server().ClientFaults().size();
        User().Tap(button);
        Settle();
        const std::vector<std::string> called = Server().ClientFaults();
        for (size_t fault = faults; fault < called.size(); ++fault) {
            findings.push_back(
                Format("{0}: {1}, tapped past the end, is called out: {2}", where, key, called[fault]));
        }
        for (const std::string& text : Texts()) {
            if (SaysNoReason(text)) {
                findings.push_back(
                    Format("{0}: {1}, tapped past the end, is told \"{2}\", no reason of its own", where, key,
                           text));
            }
        }
        AnswerTheAlerts();
        for (int close = 0; close < MAX_CLOSES && namesOf(showing()) != views; ++close) {
            const std::vector<Ref<AView>> now = showing();
            const bool isAPopupOver = std::ranges::any_of(now, [&](const Ref<AView>& view) {
                return view->Depth() == ViewDepth::Popup && !views.contains(view->TypeName());
            });
            if (!isAPopupOver) {
                break;
            }
            User().PressBack();
            Settle();
        }
        if (namesOf(showing()) != views) {
            // The control led elsewhere, and the screen that stood past the end is gone.
            break;
        }
    }
}

std::vector<std::string> EndsWhileOpen::PlayTheEnd(const std::string& stop, size_t countdown, Past past) {
    // A screen may log its own words for what its end asks again.
    AllowErrors();
    OpenTheStop(stop);
    if (!PopupsShown().empty()) {
        // What a screen tells once, on its first entry, as the rewards that an event ended meanwhile
        // resolved, a fresh entry does not tell again: the end is played on the stop entered again, as a
        // fresh one is.
        OpenTheStop(stop);
    }
    const std::vector<Countdown> shown = CountdownsShown();
    if (countdown >= shown.size()) {
        std::cout << Format("{0} shows {1} countdowns that end within {2} days\n",
                            stop.empty() ? "home" : stop, shown.size(), DAYS_AHEAD);
        return {};
    }
    const Countdown& end = shown[countdown];
    const std::string where =
        Format("{0}, past the end of {1} (\"{2}\")", stop.empty() ? "home" : stop, end.Path, end.Reads);
    std::cout << "Case: " << where << "\n" << std::flush;
    // What the clock's move and the end raise, the player reads and closes.
    const std::set<std::string> before = PopupsShown();
    const TimeSpan untilTheEnd = end.Ends - Chronos::SyncedRealTimeUtc();
    if (untilTheEnd.TotalSeconds() > BEFORE_THE_END_S) {
        Skip(untilTheEnd - TimeSpan::FromSeconds(BEFORE_THE_END_S));
    }
    const Ref<AGameState> entered = Get<GameStateMachine>()->Current();
    std::vector<std::string> findings;
    WatchTheCountdowns(PLAYED_S + static_cast<float>(end.Slack.TotalSeconds()), where, findings);
    AnswerTheAlerts();
    CloseThePopupsRaisedSince(before);
    Settle();
    if (past == Past::Controls) {
        // The countdowns' findings are the looks' case's.
        findings.clear();
        TapTheControls(where, findings);
        return findings;
    }
    if (Get<GameStateMachine>()->Current() != entered) {
        // The screen entered itself again at the end, as the Daily tab does at the day's turn, or went
        // elsewhere: what shows is an entry of the game's own, with nothing that stood.
        std::cout << where << ": the screen was entered afresh by the end itself\n";
        return findings;
    }
    const Standing standing = LookAtItStanding();
    OpenTheStop(stop);
    if (TurnsByItself(stop) && Get<GameStateMachine>()->Current()->GetType() != entered->GetType()) {
        // A part of home that turns leads, tapped later, where it shows then.
        std::cout << where << ": the stop, a part of home that turns, leads elsewhere now\n";
        return findings;
    }
    for (std::string& finding : WhatDiffers(standing, LookAtItStanding())) {
        findings.push_back(where + ": " + finding);
    }
    return findings;
}

}  // namespace Taviolo

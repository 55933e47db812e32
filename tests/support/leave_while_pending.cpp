#include "support/leave_while_pending.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "engine/core/lists.h"
#include "engine/ui/selectable.h"
#include "framework/states/game_state_machine.h"
#include "framework/tabs/tab_view.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "home/screen/home_game_state.h"

namespace Taviolo {
namespace {

constexpr std::string_view BACK_KEY = "the back key";
/// A question to try again is answered this often at most.
constexpr int RETRIES = 3;
/// The look at where a way out led is taken this long before the late answers are due.
constexpr float BEFORE_THE_ANSWER_S = 0.2f;

/// The popups, dialogs, messages and system dialogs that show now: what stands over a screen as something
/// that the player reads or answers. Scrims only wait.
std::vector<Ref<AView>> ShownOverTheScreen(const ViewController& views) {
    return Lists::Filter(views.Views(), [](const Ref<AView>& view) {
        const ViewDepth depth = view ? view->Depth() : ViewDepth::Standard;
        return view && view->HasFields() && view->IsShowing() &&
               (depth == ViewDepth::Popup || depth == ViewDepth::Tutorial || depth == ViewDepth::Message ||
                depth == ViewDepth::System);
    });
}

std::set<std::string> TypeNames(const std::vector<Ref<AView>>& views) {
    std::set<std::string> names;
    for (const Ref<AView>& view : views) {
        names.insert(view->TypeName());
    }
    return names;
}

bool TakesEveryWay() {
    const char* ways = std::getenv("LEAVE_WAYS");
    return ways != nullptr && std::string_view(ways) == "all";
}

}  // namespace

bool LeaveWhilePending::TapLate(const std::string& where, Vector2 point, bool untilItsRequest) {
    // A crash of the sanitizers ends the program here: the last case printed is the finding.
    std::cout << "Case: " << where << "\n" << std::flush;
    const size_t callsBefore = Server().CallCount();
    Server().DelayReplies(REPLY_DELAY);
    User().TapAt(point);
    for (float waitedS = 0;
         untilItsRequest && Server().CallCount() == callsBefore && waitedS < ANSWER_PATIENCE_S;
         waitedS += FRAME_S) {
        Step();
    }
    Wait(TAP_GAP_S - 2 * FRAME_S);
    return Server().CallCount() > callsBefore;
}

void LeaveWhilePending::LetTheAnswersLand(float waitedS) {
    Wait(ANSWER_PATIENCE_S - waitedS);
    Server().DelayReplies(TimeSpan::Zero());
    Settle();
}

Ref<AView> LeaveWhilePending::TopScreen() const {
    const std::vector<Ref<AView>>& views = Get<ViewController>()->Views();
    for (auto view = views.rbegin(); view != views.rend(); ++view) {
        if (*view && (*view)->HasFields() && (*view)->IsShowing() && !(*view)->As(TypeOf<ATabView>()) &&
            ((*view)->Depth() == ViewDepth::Standard || (*view)->Depth() == ViewDepth::Popup)) {
            return *view;
        }
    }
    return nullptr;
}

std::function<bool()> LeaveWhilePending::WhetherItStands(const Ref<AGameState>& stateBefore,
                                                         bool isAWidgetOfHome) const {
    if (isAWidgetOfHome) {
        // What the widget opened is left for home by the back key.
        return [this] {
            return !IsIn<HomeGameState>() || !View("HomeView") || Get<GameStateMachine>()->IsTransitioning();
        };
    }
    // A button that changes the screen by itself, as one that sends the player to the store does, takes its
    // answers along to the screen that it opens: what the player does next lands on a screen on its way.
    const bool tapLeaves =
        Get<GameStateMachine>()->IsTransitioning() || Get<GameStateMachine>()->Current() != stateBefore;
    return [tapLeaves, left = TopScreen()] { return tapLeaves || (left && left->IsShowing()); };
}

LeaveWhilePending::Arrival LeaveWhilePending::Arrive(const std::function<bool()>& leftStands,
                                                     float sinceRequestS) {
    Wait(static_cast<float>(REPLY_DELAY.TotalSeconds()) - sinceRequestS - BEFORE_THE_ANSWER_S);
    return {.LeftStands = leftStands(),
            .Shown = ShownOverTheScreen(*Get<ViewController>()),
            .State = StateName()};
}

std::string LeaveWhilePending::StateName() const {
    const Ref<AGameState> state = Get<GameStateMachine>()->Current();
    return state ? state->GetType().Name() : std::string("none");
}

LeaveWhilePending::Landing LeaveWhilePending::WhatLanded(const Arrival& arrival) const {
    Landing landing{.State = StateName()};
    for (const Ref<AView>& view : ShownOverTheScreen(*Get<ViewController>())) {
        if (std::ranges::find(arrival.Shown, view) == arrival.Shown.end()) {
            landing.Opened.insert(view->TypeName());
        }
    }
    if (!landing.Opened.empty() || landing.State != arrival.State) {
        landing.Screen = DescribeScreen();
    }
    return landing;
}

void LeaveWhilePending::ExpectNothingLandsOnTheScreenReached(const std::string& where, const Arrival& arrival,
                                                             const Landing& landing,
                                                             const std::function<void()>& goAgain) {
    if (HasFatalFailure() || arrival.LeftStands ||
        (landing.Opened.empty() && landing.State == arrival.State)) {
        return;
    }
    // What the screen reached shows of itself, as home's offers or a state that it hands on to, shows as well
    // when the player goes there without a late answer.
    goAgain();
    if (HasFatalFailure()) {
        return;
    }
    const std::set<std::string> ownPopups = TypeNames(ShownOverTheScreen(*Get<ViewController>()));
    for (const std::string& popup : landing.Opened) {
        EXPECT_TRUE(ownPopups.contains(popup))
            << where << "the late answer opens " << popup << " over the screen that the player went to. "
            << landing.Screen;
    }
    const std::string ownState = StateName();
    EXPECT_TRUE(landing.State == arrival.State || landing.State == ownState)
        << where << "the late answer moves the player from " << arrival.State << " to " << landing.State
        << ", where the way out alone leads to " << ownState << ". " << landing.Screen;
}

void LeaveWhilePending::AnswerARetry() {
    const Ref<AGameState> before = Get<GameStateMachine>()->Current();
    for (int tries = 0; tries < RETRIES && View("SystemDialogView"); ++tries) {
        Tap("SystemDialogView.ButtonOne");
        Settle();
    }
    // A fatal error's retry starts the app again, by the title, to a home of its own.
    WaitOutARestartFrom(before);
}

bool LeaveWhilePending::SendsLater(const std::string& where, const std::string& key, size_t callsBefore,
                                   std::set<std::string>& quiet) {
    const Findings before = FindingsSoFar();
    LetTheAnswersLand();
    ExpectNoNewFaults(where, before);
    if (Server().CallCount() > callsBefore) {
        return true;
    }
    quiet.insert(key);
    return false;
}

void LeaveWhilePending::ExpectTheFirstScreenHolds(const std::string& where, const Finder& find) {
    const Ref<Selectable> again = find();
    if (HasFatalFailure()) {
        return;
    }
    ExpectCountsAsOnTheServer(where + "back on the first screen, ");
    if (!Listens(again)) {
        return;
    }
    // What it offers again the server takes: a reward claimed while the player was away shows claimed.
    const Findings before = FindingsSoFar();
    User().Tap(again);
    Settle();
    ExpectNoNewFaults(where + "tapped again on the first screen, ", before);
    ExpectUsable(where + "tapped again on the first screen, ");
}

void LeaveWhilePending::LeaveAfterTapping(const std::string& screen, const std::string& key,
                                          const Finder& find, std::set<std::string>& quiet,
                                          Leavings* leftBy) {
    Ref<Selectable> button = find();
    if (!Listens(button)) {
        return;
    }
    // The ways as the screen offers them before the tap; the back key is there on every screen. What a
    // widget of home opens shows only after the tap, so it is left by the back key.
    std::vector<WayOut> others;
    for (const WayOut& way : leftBy == nullptr ? std::vector<WayOut>() : WaysOut()) {
        if (way.Widget != button) {
            others.push_back(way);
        }
    }
    if (!TakesEveryWay() && others.size() > 1) {
        others = {
            *std::ranges::min_element(others, {}, [&](const WayOut& way) { return (*leftBy)[way.What]; })};
    }
    std::vector<std::string> ways = {std::string(BACK_KEY)};
    std::map<std::string, WayOut::Kind> kinds;
    for (const WayOut& way : others) {
        ways.push_back(way.Name);
        kinds[way.Name] = way.What;
    }
    // The first tap tells whether the button sends at once. One that sends once it has played something
    // out, as a chest's opening does, is left while that plays, and then by each way while its request is
    // on its way; and by the back key once more with its answer a refusal, which must not be told on the
    // screen reached either.
    struct Leaving {
        std::string Way;
        bool UntilItsRequest = false;
        bool IsRefused = false;
    };
    std::vector<Leaving> leavings = {{ways.front()}};
    for (size_t index = 0; index < leavings.size() && !HasFatalFailure(); ++index) {
        const Leaving leaving = leavings[index];
        const std::string where = Format("On {0}, {1}, then {2}{3}{4}: ", screen, key, leaving.Way,
                                         leaving.UntilItsRequest ? " once its request has gone" : "",
                                         leaving.IsRefused ? ", its answer a refusal" : "");
        if (index > 0) {
            button = find();
            if (!Listens(button)) {
                return;
            }
        }
        std::optional<Vector2> wayPoint;
        for (const WayOut& way : WaysOut()) {
            if (way.Name == leaving.Way) {
                wayPoint = UiDriver::PointOn(way.Widget);
            }
        }
        if (leaving.Way != BACK_KEY && !wayPoint) {
            // The screen came back otherwise, without that way.
            continue;
        }
        const Findings before = FindingsSoFar();
        const size_t callsBefore = Server().CallCount();
        const Ref<AGameState> stateBefore = Get<GameStateMachine>()->Current();
        if (leaving.IsRefused) {
            Server().InjectAt(0, Fault::Fail(Serverproto::Error));
        }
        const bool sent = TapLate(where, UiDriver::PointOn(button), leaving.UntilItsRequest);
        if (index == 0) {
            const bool sendsLate =
                !sent && SendsLater(Format("On {0}, {1}: ", screen, key), key, callsBefore, quiet);
            if (!sent && !sendsLate) {
                return;
            }
            if (sendsLate) {
                leavings.push_back({ways.front()});
            }
            for (size_t way = sendsLate ? 0 : 1; way < ways.size(); ++way) {
                leavings.push_back({ways[way], sendsLate});
            }
            leavings.push_back({.Way = ways.front(), .UntilItsRequest = sendsLate, .IsRefused = true});
            if (sendsLate) {
                continue;
            }
        }
        // What the way out leaves: the screen of the button, or what a widget of home opened.
        const std::function<bool()> leftStands = WhetherItStands(stateBefore, leftBy == nullptr);
        if (wayPoint) {
            User().TapAt(*wayPoint);
            ++(*leftBy)[kinds.at(leaving.Way)];
        } else {
            User().PressBack();
        }
        const auto takeTheWay = [this, way = leaving.Way] {
            if (way == BACK_KEY) {
                User().PressBack();
                return true;
            }
            for (const WayOut& each : WaysOut()) {
                if (each.Name == way) {
                    User().TapAt(UiDriver::PointOn(each.Widget));
                    return true;
                }
            }
            return false;
        };
        const Arrival arrival = Arrive(leftStands, TAP_GAP_S);
        LetTheAnswersLand(static_cast<float>(REPLY_DELAY.TotalSeconds()) - TAP_GAP_S - BEFORE_THE_ANSWER_S);
        // A refusal meant for a request that never went is for none after it.
        Server().ClearFaults();
        const Landing landing = WhatLanded(arrival);
        if (leaving.IsRefused) {
            // A screen whose own load was refused asks to try again, as the player then does.
            AnswerARetry();
        }
        ExpectNoNewFaults(where, before);
        ExpectEachChangeOnce(where, before);
        ExpectUsable(where);
        // The way taken again, with no answer late: a widget of home has nothing to leave, but home.
        ExpectNothingLandsOnTheScreenReached(where, arrival, landing, [&] {
            if (find() && (leftBy == nullptr || takeTheWay())) {
                Wait(ANSWER_PATIENCE_S);
                Settle();
            }
        });
        ExpectTheFirstScreenHolds(where, find);
    }
}

void LeaveWhilePending::TapAnotherAfterTapping(const std::string& screen,
                                               const std::vector<std::string>& keys, size_t index,
                                               const Finder& find, std::set<std::string>& quiet) {
    const std::string& key = keys[index];
    for (bool sendsLate = false;;) {
        const Ref<Selectable> button = find();
        if (!Listens(button)) {
            return;
        }
        // The next of the screen's buttons that shows and is not known to send nothing.
        std::string otherKey;
        Ref<Selectable> other;
        for (size_t step = 1; step < keys.size() && !other; ++step) {
            otherKey = keys[(index + step) % keys.size()];
            const Ref<Selectable> candidate = ButtonAt(otherKey);
            if (!quiet.contains(otherKey) && candidate != button && Listens(candidate)) {
                other = candidate;
            }
        }
        const std::string where = other ? Format("On {0}, {1}, then {2}: ", screen, key, otherKey)
                                        : Format("On {0}, {1}: ", screen, key);
        const Findings before = FindingsSoFar();
        const size_t callsBefore = Server().CallCount();
        const std::optional<Vector2> otherPoint =
            other ? std::optional(UiDriver::PointOn(other)) : std::nullopt;
        const Ref<AGameState> stateBefore = Get<GameStateMachine>()->Current();
        const bool sent = TapLate(where, UiDriver::PointOn(button));
        if (!sent && !sendsLate) {
            if (!SendsLater(Format("On {0}, {1}: ", screen, key), key, callsBefore, quiet)) {
                return;
            }
            sendsLate = true;
            continue;
        }
        // Another button may leave the screen as well, as another tab does.
        const std::function<bool()> leftStands = WhetherItStands(stateBefore, false);
        if (otherPoint) {
            User().TapAt(*otherPoint);
        }
        const Arrival arrival = Arrive(leftStands, TAP_GAP_S);
        LetTheAnswersLand(static_cast<float>(REPLY_DELAY.TotalSeconds()) - TAP_GAP_S - BEFORE_THE_ANSWER_S);
        const Landing landing = WhatLanded(arrival);
        ExpectNoNewFaults(where, before);
        ExpectUsable(where);
        ExpectNothingLandsOnTheScreenReached(where, arrival, landing, [&] {
            const Ref<Selectable> again = find() ? ButtonAt(otherKey) : nullptr;
            if (otherPoint && again && Listens(again)) {
                User().Tap(again);
                Wait(ANSWER_PATIENCE_S);
                Settle();
            }
        });
        ExpectTheFirstScreenHolds(where, find);
        return;
    }
}

void LeaveWhilePending::PlayStopLeaving(const std::string& stop, Form form) {
    SCOPED_TRACE(stop);
    if (form == Form::WayOut) {
        std::set<std::string> quiet;
        LeaveAfterTapping(
            "home", stop,
            [&]() -> Ref<Selectable> {
                ComeHome(stop);
                return HomeWidget(stop);
            },
            quiet, nullptr);
        ComeHome(stop);
    }
    PlayScreenLeaving(Format("what {0} opens", stop), [this, stop] { Reopen(stop); }, form);
    ComeHome(stop);
}

void LeaveWhilePending::PlayScreenLeaving(const std::string& screen, const std::function<void()>& open,
                                          Form form) {
    const std::set<std::string> home = ShownKeys();
    open();
    if (HasFatalFailure()) {
        return;
    }
    // A button that leaves, such as the top bar's back button, is taken as a way out of the others. Another
    // tab is a way out too, but it has a screen of its own to show, which may need a call.
    const std::vector<WayOut> ways = WaysOut();
    std::vector<std::string> keys;
    for (const std::string& key : KeysOfWhatItOpened(home)) {
        const Ref<Selectable> button = ButtonAt(key);
        if (std::ranges::none_of(ways, [&](const WayOut& way) {
                return way.Widget == button && way.What != WayOut::Kind::Tab;
            })) {
            keys.push_back(key);
        }
    }
    std::cout << Format("{0}: a screen of {1} buttons\n", screen, keys.size()) << std::flush;
    std::set<std::string> quiet;
    Leavings leftBy;
    for (size_t index = 0; index < keys.size() && !HasFatalFailure(); ++index) {
        const std::string& key = keys[index];
        const Finder find = [this, &open, &key]() -> Ref<Selectable> {
            if (const Ref<Selectable> button = ButtonAt(key)) {
                return button;
            }
            open();
            return HasFatalFailure() ? nullptr : ButtonAt(key);
        };
        if (form == Form::WayOut) {
            LeaveAfterTapping(screen, key, find, quiet, &leftBy);
        } else {
            TapAnotherAfterTapping(screen, keys, index, find, quiet);
        }
    }
}

}  // namespace Taviolo

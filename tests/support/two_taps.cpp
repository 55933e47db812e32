#include "support/two_taps.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "engine/core/lists.h"
#include "engine/ui/selectable.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "sandbox/core/handlers.h"
#include "support/engine/case_watchdog.h"

namespace Taviolo {
namespace {

constexpr TimeSpan LATE = TimeSpan::FromSeconds(1);
/// The second tap follows the first by one of these, each pair by the next.
constexpr std::array<float, 3> TAP_GAPS_S = {0.1f, 0.2f, 0.3f};
/// The answers, and what they set off, land within this; the watch ends once nothing has been due for
/// `QUIET_S`.
constexpr float LANDING_PATIENCE_S = 8;
constexpr float QUIET_S = 0.5f;
/// Between two looks at the screen while the answers land.
constexpr float LOOK_EVERY_S = 0.1f;
/// How long a case that takes every pair of its screen may run.
constexpr std::chrono::hours EVERY_PAIRS_LIMIT{2};
/// How many Bs the sample tries for each A, until one takes a tap.
constexpr size_t SAMPLE_TRIES = 3;
/// The names of the parts of a view that wait for an answer of their own, as a board's spinner.
constexpr std::array<std::string_view, 2> WAITS = {"Loading", "Spinner"};

bool TakesEveryPair() {
    const char* pairs = std::getenv("TWO_TAP_PAIRS");
    return pairs != nullptr && std::string_view(pairs) == "all";
}

bool HasAWaitWithin(const Ref<Transform>& at) {
    const Ref<SceneObject> object = at->GetSceneObject();
    if (!object->IsActiveSelf()) {
        return false;
    }
    const std::string& name = object->Name();
    if (std::ranges::any_of(WAITS,
                            [&](std::string_view wait) { return name.find(wait) != std::string::npos; })) {
        return true;
    }
    return std::ranges::any_of(at->Children(),
                               [](const Ref<Transform>& child) { return HasAWaitWithin(child); });
}

/// What `after` shows of each part that `before` did not.
std::map<std::string, std::multiset<std::string>> Anew(const StaleScreens::Shown& before,
                                                       const StaleScreens::Shown& after) {
    std::map<std::string, std::multiset<std::string>> anew;
    for (const auto& [path, shown] : after.Parts) {
        const auto was = before.Parts.find(path);
        for (const std::string& seen : shown) {
            if (was == before.Parts.end() || !was->second.contains(seen)) {
                anew[path].insert(seen);
            }
        }
    }
    return anew;
}

}  // namespace

std::set<std::string> TwoTaps::ViewsWaiting() const {
    std::set<std::string> waiting;
    for (const Ref<AView>& view : Get<ViewController>()->Views()) {
        if (!view || !view->HasFields() || !view->IsShowing() ||
            !view->GetSceneObject()->IsActiveInHierarchy()) {
            continue;
        }
        const std::string name = view->TypeName();
        if (name == "LoadingScrimView" || name == "DialogView" ||
            HasAWaitWithin(view->GetSceneObject()->GetTransform())) {
            waiting.insert(name);
        }
    }
    return waiting;
}

bool TwoTaps::IsAnswerDue(size_t sinceCall) {
    const std::vector<std::string> calls = Server().Calls();
    for (size_t index = sinceCall; index < calls.size(); ++index) {
        if (Server().Unanswered(calls[index]) > 0) {
            return true;
        }
    }
    return false;
}

Ref<Selectable> TwoTaps::ButtonUnder(Vector2 point) const {
    for (const Ref<Selectable>& button : Reachable()) {
        if (Listens(button) && OnScreen(button).Contains(point)) {
            return button;
        }
    }
    return nullptr;
}

std::vector<std::string> TwoTaps::PairedKeys(const std::set<std::string>& home) const {
    const std::vector<WayOut> ways = WaysOut();
    std::vector<std::string> keys;
    for (const std::string& key : KeysOfWhatItOpened(home)) {
        const Ref<Selectable> button = ButtonAt(key);
        const std::string_view name = std::string_view(key).substr(key.rfind('/') + 1);
        // A popup's close and its scrim close it, and a battle's start leaves for the battle, which the
        // driver of battle starts takes.
        if (!IsALeavingButton(key) && name.find("Close") == std::string_view::npos &&
            name.find("Scrim") == std::string_view::npos &&
            name.find("attleButton") == std::string_view::npos &&
            std::ranges::none_of(ways, [&](const WayOut& way) {
                return way.Widget == button && way.What != WayOut::Kind::Tab;
            })) {
            keys.push_back(key);
        }
    }
    return keys;
}

void TwoTaps::PlayStopInPairs(const std::string& stop) {
    SCOPED_TRACE(stop);
    PlayScreenInPairs(Format("what {0} opens", stop), [this, stop] { Reopen(stop); });
    ComeHome(stop);
}

void TwoTaps::PlayScreenInPairs(const std::string& screen, const std::function<void()>& open) {
    ComeHome(BattleButton());
    const std::set<std::string> home = ShownKeys();
    open();
    if (HasFatalFailure()) {
        return;
    }
    const std::vector<std::string> keys = PairedKeys(home);
    std::cout << Format("{0}: a screen of {1} buttons\n", screen, keys.size()) << std::flush;
    _firsts.clear();
    _leaving.clear();
    _opening.clear();
    _covering.clear();
    if (TakesEveryPair()) {
        // Every pair of a screen of a few dozen controls takes longer than a case of CI may.
        Engine::Testing::LimitThisCase(EVERY_PAIRS_LIMIT);
    }
    std::set<std::string> quiet;
    size_t pairs = 0;
    // The last buttons first: a screen lists its claims, which take what they claim away with them, before
    // the choices that it offers about them.
    for (size_t index = keys.size(); index-- > 0 && !HasFatalFailure();) {
        const std::string& a = keys[index];
        // The Bs that send nothing of their own come first, as a footer's button that shows the screen
        // again from what it holds: a claim or a purchase that A makes can be tried once, and those show
        // best whether it is offered again while its answer is on its way.
        std::vector<std::string> others;
        for (size_t step = 1; step < keys.size(); ++step) {
            others.push_back(keys[(index + step) % keys.size()]);
        }
        // Those that open nothing, but show the screen anew, before those that open a popup over it.
        std::ranges::stable_partition(others, [&](const std::string& key) { return quiet.contains(key); });
        std::ranges::stable_partition(
            others, [&](const std::string& key) { return quiet.contains(key) && !_opening.contains(key); });
        // Where A's wait covers the screen, no B of it takes a tap: the sample tries a few.
        size_t tries = 0;
        for (const std::string& b : others) {
            if (HasFatalFailure() || quiet.contains(a) || _leaving.contains(a) || _covering.contains(a) ||
                (!TakesEveryPair() && tries >= SAMPLE_TRIES)) {
                break;
            }
            if (_leaving.contains(b)) {
                continue;
            }
            ++tries;
            if (PlayPair(screen, open, a, b, TAP_GAPS_S[pairs % TAP_GAPS_S.size()], quiet)) {
                ++pairs;
                if (!TakesEveryPair()) {
                    break;
                }
            }
        }
    }
    std::cout << Format("{0}: {1} pairs played\n", screen, pairs) << std::flush;
    _pairsPlayed += pairs;
}

bool TwoTaps::PlayPair(const std::string& screen, const std::function<void()>& open, const std::string& a,
                       const std::string& b, float gapS, std::set<std::string>& quiet) {
    if (_leaving.contains(a) || _leaving.contains(b)) {
        return false;
    }
    // Each pair on the screen as it first shows.
    open();
    const Ref<Selectable> first = HasFatalFailure() ? nullptr : ButtonAt(a);
    const Ref<Selectable> second = HasFatalFailure() ? nullptr : ButtonAt(b);
    if (!Listens(first) || !Listens(second) || first == second) {
        return false;
    }
    const std::string where = Format("On {0}, {1} then {2}: ", screen, a, b);
    // A crash of the sanitizers ends the program here: the last case printed is the finding.
    std::cout << "Case: " << where << "\n" << std::flush;
    const Findings before = FindingsSoFar();
    const size_t callsBefore = Server().CallCount();
    const std::vector<Ref<AView>> popupsBefore = PopupsShowing();
    const Ref<AGameState> state = Get<GameStateMachine>()->Current();
    const auto hasLeft = [this, state] {
        return Get<GameStateMachine>()->IsTransitioning() || Get<GameStateMachine>()->Current() != state;
    };
    const Vector2 firstPoint = UiDriver::PointOn(first);
    const Vector2 secondPoint = UiDriver::PointOn(second);
    Server().DelayReplies(LATE);
    User().TapAt(firstPoint);
    Wait(gapS);
    const bool sent = Server().CallCount() > callsBefore;
    const bool aLeaves = hasLeft();
    // B's tap counts only where a player's tap would reach it: the loading scrim that A raised takes it.
    const bool reachesB = sent && !aLeaves && Listens(second) && Lists::Contains(Reachable(), second);
    if (reachesB) {
        User().TapAt(secondPoint);
    } else if (sent && IsShowing("LoadingScrimView")) {
        // A's wait covers the whole screen: no B of it takes a tap.
        _covering.insert(a);
    }
    const std::string aCall = sent ? Server().Calls()[callsBefore] : std::string();
    const std::vector<Moment> moments = WatchTheAnswersLand(where, callsBefore, aCall, hasLeft);
    Server().DelayReplies(TimeSpan::Zero());
    Settle();
    AnswerTheAlerts();
    ExpectNoNewFaults(where, before);
    ExpectEachChangeOnce(where, before);
    if (!sent) {
        quiet.insert(a);
        if (!PopupsSince(popupsBefore).empty()) {
            _opening.insert(a);
        }
    }
    // A way to another screen, as a row that opens its club's hub, is no choice of this one: the drivers of
    // leaving while pending take those.
    if (aLeaves || (reachesB && hasLeft())) {
        _leaving.insert(aLeaves ? a : b);
        return false;
    }
    if (!reachesB) {
        return false;
    }
    First& firstOf = _firsts[a];
    if (firstOf.Call.empty()) {
        firstOf.Call = aCall;
        firstOf.OnlyReads = Sandbox::ReadingRpcs().contains(aCall);
    }
    ExpectUsable(where);
    if (HasFatalFailure()) {
        return true;
    }
    // The screen as the two taps leave it on a network that answers at once, opened afresh on the state that
    // the pair left: A again where it only reads, and B, each where the player tapped, since the keys of a
    // screen's buttons count those that take a tap, and a chosen tab takes none.
    Shown onTime;
    CompareWithOpenedAfresh(
        screen, Format("{0} then {1}", a, b),
        [&] {
            open();
            if (HasFatalFailure()) {
                return false;
            }
            if (firstOf.OnlyReads && ButtonUnder(firstPoint)) {
                User().TapAt(firstPoint);
                Settle();
                AnswerTheAlerts();
            }
            if (!ButtonUnder(secondPoint)) {
                return false;
            }
            User().TapAt(secondPoint);
            Settle();
            AnswerTheAlerts();
            return true;
        },
        false, Format("it shows otherwise than after {0} alone, its answer on time", b), &onTime);
    // What the screen offers again the server takes.
    if (ButtonUnder(firstPoint) && !hasLeft()) {
        const Findings beforeAgain = FindingsSoFar();
        User().TapAt(firstPoint);
        Settle();
        AnswerTheAlerts();
        ExpectNoNewFaults(where + "tapped again, ", beforeAgain);
    }
    if (firstOf.OnlyReads) {
        if (!firstOf.Brought) {
            LearnWhatItBrings(open, a, firstOf);
        }
        ExpectNothingOfItsAnswer(where, moments, firstOf, onTime);
    }
    return true;
}

std::vector<TwoTaps::Moment> TwoTaps::WatchTheAnswersLand(const std::string& where, size_t sinceCall,
                                                          const std::string& aCall,
                                                          const std::function<bool()>& hasLeft) {
    std::vector<Moment> moments;
    // The views that showed a wait last: the loading scrim and a question cover the screen, and a view's own
    // spinner its view, whose wait ends where the view goes, as another tab of its row hides it.
    std::set<std::string> waited;
    bool isTold = false;
    bool hasAnswered = false;
    float quietS = 0;
    float sinceLookS = 0;
    for (float waitedS = 0; waitedS < LANDING_PATIENCE_S && quietS < QUIET_S; waitedS += FRAME_S) {
        Step();
        const bool isDue = IsAnswerDue(sinceCall);
        quietS = isDue ? 0 : quietS + FRAME_S;
        // A's answer has gone once its call waits no more.
        hasAnswered = hasAnswered || (!aCall.empty() && Server().Unanswered(aCall) == 0);
        // Another screen's waits are that screen's.
        const bool isOnTheScreen = !hasLeft();
        const std::set<std::string> waiting = isOnTheScreen ? ViewsWaiting() : std::set<std::string>();
        const bool waitedStillShows =
            std::ranges::any_of(waited, [this](const std::string& view) { return IsShowing(view); });
        if (!isOnTheScreen || !waiting.empty() || !waitedStillShows) {
            waited = waiting;
        } else if (isDue && !isTold) {
            isTold = true;
            ADD_FAILURE() << where << "the wait went " << waitedS
                          << " s after the second tap, while an answer "
                          << "was still on its way. " << DescribeScreen();
        }
        sinceLookS += FRAME_S;
        if (hasAnswered && isOnTheScreen && sinceLookS >= LOOK_EVERY_S) {
            sinceLookS = 0;
            moments.push_back({.Look = WhatShows(), .AtS = waitedS});
        }
    }
    return moments;
}

void TwoTaps::LearnWhatItBrings(const std::function<void()>& open, const std::string& a, First& first) {
    first.Brought.emplace();
    open();
    const Ref<Selectable> button = HasFatalFailure() ? nullptr : ButtonAt(a);
    if (!Listens(button)) {
        return;
    }
    const Shown before = WhatShows();
    Server().DelayReplies(LATE);
    User().Tap(button);
    Wait(TAP_GAPS_S.back());
    // What the tap shows by itself, before its answer, as a tab that lights at once.
    const Shown tapped = WhatShows();
    Wait(static_cast<float>(LATE.TotalSeconds()));
    Server().DelayReplies(TimeSpan::Zero());
    Settle();
    const auto [landed, moving] = LookTwice();
    for (auto& [path, shown] : Anew(before, landed)) {
        if (moving.contains(path)) {
            continue;
        }
        const auto atTheTap = tapped.Parts.find(path);
        for (const std::string& seen : shown) {
            if (atTheTap == tapped.Parts.end() || !atTheTap->second.contains(seen)) {
                (*first.Brought)[path].insert(seen);
            }
        }
    }
}

void TwoTaps::ExpectNothingOfItsAnswer(const std::string& where, const std::vector<Moment>& moments,
                                       const First& first, const Shown& alone) {
    if (!first.Brought) {
        return;
    }
    std::vector<std::string> findings;
    for (const Moment& moment : moments) {
        for (const auto& [path, brought] : *first.Brought) {
            const auto shown = moment.Look.Parts.find(path);
            const auto ownToB = alone.Parts.find(path);
            if (shown == moment.Look.Parts.end()) {
                continue;
            }
            for (const std::string& seen : brought) {
                if (shown->second.contains(seen) &&
                    (ownToB == alone.Parts.end() || !ownToB->second.contains(seen))) {
                    findings.push_back(Format("{0} s after the taps, {1} shows {2}", moment.AtS, path, seen));
                }
            }
        }
        if (!findings.empty()) {
            break;
        }
    }
    EXPECT_TRUE(findings.empty()) << where << "what the first tap's answer brought shows once the second tap "
                                  << "has replaced its choice:" << FindingsTold(findings);
}

}  // namespace Taviolo

#include "support/every_failure.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "battle/services/battle.h"
#include "engine/core/format.h"
#include "engine/core/strings.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view_controller.h"
#include "home/screen/home_game_state.h"
#include "net/rpc_actions.h"
#include "net/rpc_extensions.h"
#include "proto/serverproto.h"
#include "support/journey.h"
#include "support/refused_actions.h"
#include "support/screen_tour.h"
#include "support/step_checks.h"

namespace Taviolo {
namespace {

/// How long after the failure the player must see it told.
constexpr float TOLD_WITHIN_S = 1.0f;
/// How long what the answers of the dialogs lead to may take to change the screen.
constexpr float LEADING_ON_S = 3.0f;
/// How long a view that is loading as the second ends may take to show.
constexpr float LOADING_PATIENCE_S = 5.0f;
/// How long past the fault's own wait the client may take to give up on the call.
constexpr float GIVE_UP_PATIENCE_S = 60.0f;
/// How long a screen that animates in may take to offer its way on.
constexpr float WAY_ON_PATIENCE_S = 10.0f;
/// How long the dialogs of a failure, and what their answers lead to, may take to play out.
constexpr float ANSWERS_PATIENCE_S = 30.0f;

/// The read of the player's record that the lost-answer guard sends once a change's answer is lost.
constexpr std::string_view LOST_ANSWER_READ = "player";
/// What the verdict's line says of a lost answer that the guard read again.
constexpr std::string_view READ_AGAIN = "(the record read again)";
/// What it says of a call that went unanswered and that the client asked again, and had answered: the player
/// sees what its answer brings, as if nothing had failed.
constexpr std::string_view ASKED_AGAIN = "(asked again and answered)";

/// The codes that the refusal tables give each call.
struct RefusalCodes : RefusedActions {
    using RefusedActions::RefusalCodesOf;
};

/// Whether a text is only a number or a span of time, as a count or a countdown that moves by itself.
bool IsOnlyACount(std::string_view text) {
    return std::ranges::all_of(text, [](char each) {
        return (each >= '0' && each <= '9') ||
               std::string_view(" ,./:%+-dhms").find(each) != std::string_view::npos;
    });
}

/// After a driver's step: a call of the step that the server refused, or whose answer was lost, changed
/// something that the player sees, or left a dialog or an alert up.
std::vector<std::string> EachFailureSaysSo(StepChecks::Sight& sight, const StepChecks::Step& step) {
    if (!step.Changed.empty() || sight.Shows("DialogView") || sight.Shows("SystemDialogView") ||
        sight.Shows("AlertTextView")) {
        return {};
    }
    const std::vector<std::string> calls = sight.Server().Calls();
    std::vector<std::string> found;
    for (const size_t number : sight.Server().FailedCalls()) {
        if (number >= step.CallsBefore && number < calls.size()) {
            found.push_back(calls[number] + " failed and nothing told the player");
        }
    }
    return found;
}

const bool EVERY_FAILURE_CHECK = StepChecks::Add("a failure that says so", &EachFailureSaysSo);

}  // namespace

const std::map<std::string, EveryFailure::Row>& EveryFailure::Requests() {
    static const std::map<std::string, Row> rows = [] {
        std::map<std::string, Row> all;
        for (const auto& [request, places] : CensusPlaces()) {
            all[request].Places = places;
        }
        for (const auto& [request, reason] : NeverSent()) {
            all[request].NeverSent = reason;
        }
        return all;
    }();
    return rows;
}

std::string EveryFailure::NameOf(Kind kind) {
    switch (kind) {
        case Kind::Refused:
            return "Refused";
        case Kind::Dropped:
            return "Dropped";
        case Kind::Stalled:
            return "Stalled";
    }
    return "";
}

std::string EveryFailure::NameOf(const Case& played) {
    return Format("{0}:{1}:{2}", played.Request, played.Screen, NameOf(played.How));
}

EveryFailure::Case EveryFailure::CaseNamed(const std::string& name) {
    const std::vector<std::string> fields = Strings::Split(name, ":");
    if (fields.size() != 3) {
        throw std::invalid_argument(
            Format("A case is request:place:kind, as deploy_units:ExpeditionBoardGameState/DeployRoomView:"
                   "Refused: {0}",
                   name));
    }
    for (const Kind kind : KINDS) {
        if (NameOf(kind) == fields[2]) {
            return {.Request = fields[0], .Screen = fields[1], .How = kind};
        }
    }
    throw std::invalid_argument(Format("No way of failing is named {0}", fields[2]));
}

const EveryFailure::Place& EveryFailure::PlaceOf(const Case& played) {
    const auto row = Requests().find(played.Request);
    if (row == Requests().end()) {
        throw std::invalid_argument(Format("The stubs send no {0}", played.Request));
    }
    const auto place = std::ranges::find(row->second.Places, played.Screen, &Place::Screen);
    if (place == row->second.Places.end()) {
        throw std::invalid_argument(Format("No place sends {0} from {1}", played.Request, played.Screen));
    }
    return *place;
}

int EveryFailure::RefusalCodeOf(const std::string& request) {
    // The first four are the generic ones that every call may take.
    constexpr size_t GENERIC_CODES = 4;
    const std::vector<int> codes = RefusalCodes::RefusalCodesOf(request);
    for (size_t index = GENERIC_CODES; index < codes.size(); ++index) {
        if (!RpcExtensions::GetLocalizationKey(codes[index]).empty()) {
            return codes[index];
        }
    }
    return Serverproto::Error;
}

Sandbox::Fault EveryFailure::FaultOf(const Case& played) {
    switch (played.How) {
        case Kind::Refused:
            return Sandbox::Fault::Fail(RefusalCodeOf(played.Request));
        case Kind::Dropped:
            return Sandbox::Fault::Drop();
        case Kind::Stalled:
            return Sandbox::Fault::TimeOut();
    }
    return Sandbox::Fault::Fail(Serverproto::Error);
}

std::shared_ptr<EveryFailure> EveryFailure::For(Journey& journey) {
    if (std::getenv("FAILURE_CENSUS") == nullptr && std::getenv("FAILURE_CASE") == nullptr) {
        return nullptr;
    }
    return std::make_shared<EveryFailure>(journey);
}

EveryFailure::EveryFailure(Journey& journey) : _journey(journey) {
    if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info()) {
        _testName = Format("{0}.{1}", test->test_suite_name(), test->name());
    }
    if (const char* folder = std::getenv("FAILURE_CENSUS")) {
        _censusFolder = folder;
    }
    const char* name = std::getenv("FAILURE_CASE");
    if (name == nullptr) {
        return;
    }
    const Case played = CaseNamed(name);
    const Place& place = PlaceOf(played);
    if (place.Journey != _testName) {
        return;
    }
    _case = played;
    _send = place.Send;
    _journey._server.InjectAfter(played.Request, place.Send - 1, FaultOf(played));
}

std::string EveryFailure::Screen() const {
    if (!_journey._app) {
        return "Launch";
    }
    const Ref<GameStateMachine> machine = _journey.Game().TryResolve<GameStateMachine>();
    const Ref<AGameState> state = machine ? machine->Current() : nullptr;
    // The screen is its top-most page or popup: a backdrop, the top bar, a dialog or a scrim stands over
    // or under many.
    std::string top;
    ViewDepth depth = ViewDepth::Backdrop;
    for (const Ref<AView>& view : _journey.ShowingViews()) {
        const ViewDepth each = view->Depth();
        if (each != ViewDepth::Standard && each != ViewDepth::Popup && each != ViewDepth::Tutorial) {
            continue;
        }
        if (top.empty() || each >= depth) {
            depth = each;
            top = view->TypeName();
        }
    }
    return Format("{0}/{1}", state ? state->GetType().Name() : "none", top.empty() ? "none" : top);
}

void EveryFailure::AfterFrame() {
    if (_isPlaying) {
        return;
    }
    const size_t calls = _journey._server.CallCount();
    if (calls == _callsSeen) {
        return;
    }
    const std::vector<std::string> names = _journey._server.Calls();
    // A journey that clears the server's calls starts their list again: what it holds now was all sent since.
    if (names.size() < _callsSeen || (_callsSeen > 0 && names[_callsSeen - 1] != _lastCallSeen)) {
        _callsSeen = 0;
    }
    const std::string screen = _censusFolder ? Screen() : std::string();
    for (size_t index = _callsSeen; index < names.size(); ++index) {
        const int send = ++_sends[names[index]];
        if (_censusFolder) {
            _sent.push_back({names[index], screen, send});
        }
    }
    _callsSeen = names.size();
    _lastCallSeen = names.empty() ? std::string() : names.back();
    if (_case && _sends[_case->Request] >= _send) {
        PlayTheFailure();
    }
}

void EveryFailure::AtTheEnd() {
    if (_case && !_isPlaying) {
        std::cout << VERDICT << "its journey never sent it a " << _send << ". time" << std::endl;
    }
    if (!_censusFolder || _sent.empty()) {
        return;
    }
    std::filesystem::create_directories(*_censusFolder);
    std::ofstream out(std::filesystem::path(*_censusFolder) / Format("census-{0}.tsv", getpid()),
                      std::ios::app);
    for (const Sent& sent : _sent) {
        out << sent.Request << '\t' << sent.Screen << '\t' << _testName << '\t' << sent.Send << '\n';
    }
}

std::string EveryFailure::Told() const {
    const std::string asking = _journey.AskingDialog();
    if (!asking.empty()) {
        return Strings::Join(_journey.Texts(asking), " ");
    }
    // An alert that shows no words says nothing.
    return _journey.View("AlertTextView") ? Strings::Join(_journey.Texts("AlertTextView"), " ") : "";
}

std::string EveryFailure::WhatTells(const std::vector<std::string>& textsBefore,
                                    const std::string& toldBefore) const {
    // A dialog or an alert that already stood as the call went tells nothing of it.
    if (const std::string told = Told(); !told.empty() && told != toldBefore) {
        return told;
    }
    // The screen's own words, as a list's "could not be loaded" or what a record read again shows: a count or
    // a countdown that moved is none.
    for (const std::string& text : _journey.Texts()) {
        if (text.size() > 1 && !IsOnlyACount(text) &&
            std::ranges::find(textsBefore, text) == textsBefore.end()) {
            return text;
        }
    }
    return "";
}

std::string EveryFailure::WhatStrands() const {
    if (_journey.IsIn<HomeGameState>() && _journey.View("HomeView")) {
        return {};
    }
    // A battle that goes on, as one joined again after the failure's way back in, is played on to its end:
    // a ranked battle has no button that leaves it, and its hand is the way on.
    const Ref<GameStateMachine> machine = _journey.Game().TryResolve<GameStateMachine>();
    const Ref<AView> hand = _journey.View("BattlePlayerHandView");
    const auto isOfTheHand = [&hand](const Ref<Selectable>& widget) {
        for (Ref<Transform> at = widget->GetTransform(); at; at = at->Parent()) {
            if (at == hand->GetSceneObject()->GetTransform()) {
                return true;
            }
        }
        return false;
    };
    if (machine && machine->IsInBattle() && !machine->IsTransitioning() && BattleLib::ABattle::Active() &&
        hand && std::ranges::any_of(_journey.Reachable(), isOfTheHand)) {
        return {};
    }
    const std::string stranded =
        ScreenTour::WhatStrands(_journey.Get<ViewController>()->Views(), _journey.Reachable());
    return stranded.empty() || TakesTapsAgain(_tapped) ? std::string() : stranded;
}

bool EveryFailure::TakesTapsAgain(const std::string& path) const {
    // The control is the player's only on the screen where they tapped it.
    const std::string screen = Screen();
    if (path.empty() || !screen.ends_with("/" + path.substr(0, path.find('.')))) {
        return false;
    }
    Ref<Selectable> control;
    try {
        control = Cast<Selectable>(_journey.Find(path));
    } catch (const std::exception&) {
        return false;
    }
    const std::vector<Ref<Selectable>> reachable = _journey.Reachable();
    return control && std::ranges::find(reachable, control) != reachable.end();
}

void EveryFailure::PlayTheFailure() {
    _isPlaying = true;
    Journey& journey = _journey;
    const std::string where = NameOf(*_case) + ": ";
    // The journey may hurry its frames on its way home, too coarse for a second to be told in, or for a wait
    // of a tenth of one to pass at all: the failure plays at the player's pace.
    journey._frameS = Journey::FRAME_S;
    // A screen with no way back, as a gate or a chest to open, goes on by the control whose call failed,
    // tapped again: the last that the journey tapped, where it still stands.
    _tapped = journey._tapping;
    // What the screen said as the call went, so that words that came with the failure are told apart.
    const std::vector<std::string> textsBefore = journey.Texts();
    const std::string toldBefore = Told();
    const Sandbox::Fault fault = FaultOf(*_case);
    const auto failures = journey.Watch<DRpcFailAction>();
    std::vector<std::string> findings;
    try {
        const TimeSpan sentAt = Engine::Clock::Elapsed();
        const float patienceS = static_cast<float>(fault.Wait.TotalSeconds()) + GIVE_UP_PATIENCE_S;
        std::string told;
        // The client gives the call up, or tells of it by itself as a lost connection is.
        while (failures->All<DRpcFailAction>().empty() && told.empty()) {
            if ((Engine::Clock::Elapsed() - sentAt).TotalSeconds() > patienceS) {
                Verdict({"the client never gave up on it"});
            }
            journey.Step();
            told = WhatTells(textsBefore, toldBefore);
        }
        const TimeSpan failedAt = Engine::Clock::Elapsed();
        // A change whose answer was lost may still have gone through: the lost-answer guard reads the record
        // again, and the screen shows what it holds, which says nothing where nothing changed. That read is
        // the screen's answer to the failure.
        // So may a call that went unanswered be asked once more, as a battle's result is: its answer is what
        // the player sees.
        const size_t callsAtTheFailure = journey._server.CallCount();
        const auto readsAgain = [&journey, callsAtTheFailure, this]() -> std::string {
            if (_case->How == Kind::Refused) {
                return "";
            }
            const std::vector<std::string> calls = journey._server.Calls();
            const std::vector<size_t> failed = journey._server.FailedCalls();
            bool isAskedAgain = false;
            for (size_t number = std::min(callsAtTheFailure, calls.size()); number < calls.size(); ++number) {
                if (calls[number] == LOST_ANSWER_READ) {
                    return std::string(READ_AGAIN);
                }
                isAskedAgain = isAskedAgain || (calls[number] == _case->Request &&
                                                std::ranges::find(failed, number) == failed.end());
            }
            return isAskedAgain && journey._server.Unanswered(_case->Request) == 0 ? std::string(ASKED_AGAIN)
                                                                                   : "";
        };
        while (told.empty() && (Engine::Clock::Elapsed() - failedAt).TotalSeconds() < TOLD_WITHIN_S) {
            journey.Step();
            told = WhatTells(textsBefore, toldBefore);
            if (told.empty()) {
                told = readsAgain();
            }
        }
        // A dialog that the failure asked for within the second may still be loading its template.
        const TimeSpan toldBy = Engine::Clock::Elapsed();
        while (told.empty() && journey.Get<ViewController>()->IsLoadingAnyView() &&
               (Engine::Clock::Elapsed() - toldBy).TotalSeconds() < LOADING_PATIENCE_S) {
            journey.Step();
            told = WhatTells(textsBefore, toldBefore);
        }
        if (const auto unasked = Unasked().find(_case->Request); told.empty() && unasked != Unasked().end()) {
            told = Format("(unasked: {0})", unasked->second);
        }
        if (told.empty()) {
            findings.push_back(Format("nothing tells the player within {0} s. {1}", TOLD_WITHIN_S,
                                      journey.DescribeScreen()));
        }
        const std::string key = RpcExtensions::GetLocalizationKey(fault.Code);
        if (_case->How == Kind::Refused && fault.Code != Serverproto::Error && !key.empty() &&
            !told.empty() && told.find(journey.Localize(key)) == std::string::npos) {
            findings.push_back(
                Format("its own reason, \"{0}\", is not told: \"{1}\"", journey.Localize(key), told));
        }
        const auto isOver = [&journey] {
            return !journey.IsShowing("LoadingScrimView") &&
                   !journey.Get<ViewController>()->IsLoadingAnyView() && journey.CanTapAnything();
        };
        const std::vector<std::string> answered =
            journey.AnswerTheDialogsOfAFailure(where, ANSWERS_PATIENCE_S, isOver);
        // What the answers lead to, as a battle's way home, plays out before the player is judged stranded.
        journey.Wait(LEADING_ON_S);
        const TimeSpan answeredAt = Engine::Clock::Elapsed();
        while (!isOver() && (Engine::Clock::Elapsed() - answeredAt).TotalSeconds() < ANSWERS_PATIENCE_S) {
            journey.Step();
        }
        // A screen that animates in, as results or a level-up, offers its way on once it has.
        const TimeSpan overAt = Engine::Clock::Elapsed();
        while (isOver() && !WhatStrands().empty() &&
               (Engine::Clock::Elapsed() - overAt).TotalSeconds() < WAY_ON_PATIENCE_S) {
            journey.Step();
        }
        std::cout << where << "told \"" << told << "\", answered " << answered.size() << ": "
                  << Strings::Join(answered, " / ") << std::endl;
        if (journey.IsShowing("LoadingScrimView")) {
            findings.push_back("a scrim is left up. " + journey.DescribeScreen());
        } else if (!journey.CanTapAnything()) {
            findings.push_back("nothing is left to tap. " + journey.DescribeScreen());
        } else if (const std::string stranded = WhatStrands(); !stranded.empty()) {
            findings.push_back(
                Format("the player has no way on: {0}. {1}", stranded, journey.DescribeScreen()));
        }
        if (!journey.Exceptions().empty()) {
            findings.push_back("exceptions: " + Strings::Join(journey.Exceptions(), " | "));
        }
    } catch (const std::exception& error) {
        findings.push_back(Format("the failure threw: {0}", error.what()));
    }
    for (std::string& finding : findings) {
        finding = where + finding;
    }
    Verdict(findings);
}

void EveryFailure::Verdict(const std::vector<std::string>& findings) {
    std::cout << VERDICT << (findings.empty() ? std::string(TOLD) : Strings::Join(findings, " || "))
              << std::endl;
    std::fflush(nullptr);
    // The journey goes no further: its script would go on as if the call had been answered.
    std::_Exit(0);
}

}  // namespace Taviolo

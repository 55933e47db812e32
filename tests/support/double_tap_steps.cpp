#include "support/double_tap_steps.h"

#include <utility>

#include "framework/states/game_state_machine.h"
#include "framework/views/view_controller.h"
#include "sandbox/server.h"

namespace Taviolo {

DoubleTap::StepSight::StepSight(DoubleTap& driver, std::function<bool()> openAfresh)
    : _driver(driver), _openAfresh(std::move(openAfresh)) {}

Sandbox::Server& DoubleTap::StepSight::Server() {
    return _driver.Server();
}

std::string DoubleTap::StepSight::DescribeScreen() const {
    return _driver.DescribeScreen();
}

std::vector<std::string> DoubleTap::StepSight::Exceptions() {
    return _driver.Exceptions();
}

std::vector<std::string> DoubleTap::StepSight::ClientFaults() const {
    return _driver.ClientFaults();
}

std::vector<std::string> DoubleTap::StepSight::KeptGainsFindings() const {
    return _driver.KeptGainsFindings();
}

std::vector<std::string> DoubleTap::StepSight::ShownCountsFindings() const {
    return _driver.ShownCountsFindings();
}

bool DoubleTap::StepSight::Shows(std::string_view viewName) const {
    return _driver.View(viewName) != nullptr;
}

bool DoubleTap::StepSight::LeavesTheScrimUp() {
    // As `ExpectUsable` waits: a transition under way ends, and a load that the step started may still be
    // on its way.
    for (float waitedS = 0; _driver.Get<GameStateMachine>()->IsTransitioning() && waitedS < PATIENCE_S;
         waitedS += FRAME_S) {
        _driver.Step();
    }
    for (float waitedS = 0; _driver.View("LoadingScrimView") && waitedS < PATIENCE_S; waitedS += FRAME_S) {
        _driver.Step();
    }
    _driver.Settle();
    return _driver.View("LoadingScrimView") != nullptr;
}

bool DoubleTap::StepSight::CanTapAnythingSoon() {
    // A screen that has just opened may still be popping its buttons in.
    for (float waitedS = 0; !_driver.CanTapAnything() && waitedS < ANSWER_PATIENCE_S; waitedS += FRAME_S) {
        _driver.Step();
    }
    return _driver.CanTapAnything();
}

std::string DoubleTap::StepSight::WhatStrands() {
    const Ref<AGameState> before = _driver.Get<GameStateMachine>()->Current();
    _driver.AnswerTheAlerts();
    _driver.WaitOutARestartFrom(before);
    // A battle is left by its own end, which the drivers play out.
    if (_driver.Get<GameStateMachine>()->IsInBattle()) {
        return {};
    }
    // A way out may still be coming in, as a reveal's Continue fades in over its summary.
    std::string strands = _driver.ScreenTour::WhatStrands();
    for (float waitedS = 0; !strands.empty() && waitedS < ANSWER_PATIENCE_S; waitedS += FRAME_S) {
        _driver.Step();
        strands = _driver.ScreenTour::WhatStrands();
    }
    return strands;
}

std::vector<std::string> DoubleTap::StepSight::Texts() const {
    return _driver.Texts();
}

void DoubleTap::StepSight::Wait(float seconds) {
    _driver.Wait(seconds);
}

std::map<std::string, std::string> DoubleTap::StepSight::Look() {
    // A look that nothing can be compared with is not taken: it would only cost the watch of a rest.
    if (!_openAfresh) {
        return {};
    }
    ScreenTour::Look look = _driver.LookAtScreen();
    for (auto& [name, seen] : look.Screen) {
        look.Objects.emplace("screen: " + name, std::move(seen));
    }
    return std::move(look.Objects);
}

bool DoubleTap::StepSight::OpenAfresh() {
    return _openAfresh && _openAfresh();
}

const ViewController* DoubleTap::StepSight::Views() const {
    // Only a driver whose steps follow each other, as the explorer's do, leaves the screen that the next step
    // starts from: one that opens each step's screen afresh has no look before its step to hold it to.
    return _openAfresh ? nullptr : _driver.Get<ViewController>().Get();
}

StepChecks::Step DoubleTap::StepFromHere(StepChecks::Step::Kind what, std::string where, std::string key) {
    StepChecks::Step step;
    step.What = what;
    step.Where = std::move(where);
    step.Key = std::move(key);
    step.CallsBefore = Server().CallCount();
    step.ChangesBefore = Server().ChangingCalls().size();
    step.FaultsBefore = ClientFaults().size();
    step.ExceptionsBefore = Exceptions().size();
    step.KeptGainsBefore = KeptGainsFindings().size();
    step.ShownCountsBefore = ShownCountsFindings().size();
    return step;
}

void DoubleTap::CheckTheStep(const StepChecks::Step& step, const std::set<std::string>& skip) {
    StepSight sight(*this, [this] {
        if (!_openScreen) {
            return false;
        }
        _openScreen();
        return !HasFatalFailure();
    });
    for (const std::string& finding : StepChecks::Run(sight, step, skip)) {
        ADD_FAILURE() << finding << ". " << DescribeScreen();
    }
}

const std::set<std::string>& DoubleTap::ChecksOfItsOwn() {
    static const std::set<std::string> own = {"no silent control",
                                              "every greyed control says why",
                                              "one change for one tap",
                                              "no client fault",
                                              "no exception",
                                              "no scrim left",
                                              "a way on",
                                              "kept gains",
                                              "shown counts"};
    return own;
}

}  // namespace Taviolo

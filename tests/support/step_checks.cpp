/*
 * Keeps a registry of named checks and runs them against a step that has just been played, turning
 * what they return into labelled findings. The checks defined here register themselves during
 * static initialisation through StepChecks::Add, which other code can call in the same way. Some
 * checks judge the step's own record, others ask the Sight for its present state, and several
 * compare the Sight's growing lists with the counts that the step noted beforehand. Those counts
 * therefore have to be taken before the step is played.
 */
#include "support/step_checks.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "engine/ui/text_field.h"
#include "sandbox/server.h"

namespace Taviolo {
namespace {

// The name identifies the check: Add refuses a second one with it, Run matches it against the skip
// set, and it labels the findings.
struct Registered {
    std::string Name;
    StepChecks::Check Check;
};

// A local static is built on first use, so an Add from another source file's initialiser works
// whichever file is initialised first.
std::vector<Registered>& Registry() {
    static std::vector<Registered> checks;
    return checks;
}

/// The entries of `all` from `from` on, each begun with `what`.
std::vector<std::string> Since(const std::vector<std::string>& all, size_t from, const std::string& what) {
    // With `from` at 3 and five entries, entries 3 and 4 are returned; with nothing added since,
    // the result is empty.
    std::vector<std::string> found;
    for (size_t index = from; index < all.size(); ++index) {
        found.push_back(what + all[index]);
    }
    return found;
}

bool IsATap(const StepChecks::Step& step) {
    return step.What == StepChecks::Step::Kind::Tap || step.What == StepChecks::Step::Kind::TapOnOff;
}

// The checks that the drivers of docs/testing.md hold after each case, held after every step.

std::vector<std::string> NoSilentControl(StepChecks::Sight& /*sight*/, const StepChecks::Step& step) {
    // Any one of these excuses the tap. A control that is off goes to EveryGreyedControlSaysWhy
    // instead, which asks for a visible change or a call beyond reads.
    if (step.What != StepChecks::Step::Kind::Tap || !step.Listens || step.AnswersOnlyAHoldOrADrag ||
        step.AsksToConfirm || !step.SentOnlyReads || step.AnswersTroubled || !step.Changed.empty()) {
        return {};
    }
    // A tap on a text field places its caret where it lands: the field has answered it, though a field
    // tapped again may find its caret there already.
    if (Cast<TextField>(step.Control)) {
        return {};
    }
    return {
        "a silent control: the tap changes nothing on the screen, sends nothing but reads, and opens "
        "nothing"};
}

std::vector<std::string> EveryGreyedControlSaysWhy(StepChecks::Sight& /*sight*/,
                                                   const StepChecks::Step& step) {
    if (step.What != StepChecks::Step::Kind::TapOnOff || step.AnswersOnlyAHoldOrADrag ||
        !step.SentOnlyReads || !step.Changed.empty()) {
        return {};
    }
    return {"a control that is off says nothing of why it cannot act now"};
}

std::vector<std::string> OneChangeForOneTap(StepChecks::Sight& sight, const StepChecks::Step& step) {
    if (!IsATap(step)) {
        return {};
    }
    // Repeats are counted by call name from the step's baseline on. With calls A, B, B and a
    // baseline of 1, B counts twice and is reported; with a baseline of 2 it counts once. Two
    // different changing calls from one tap pass.
    const std::vector<std::string> changes = sight.Server().ChangingCalls();
    std::map<std::string, int> changed;
    for (size_t index = step.ChangesBefore; index < changes.size(); ++index) {
        ++changed[changes[index]];
    }
    std::vector<std::string> found;
    for (const auto& [rpc, times] : changed) {
        if (times > 1) {
            found.push_back(rpc + " has changed the player's state " + std::to_string(times) + " times");
        }
    }
    return found;
}

std::vector<std::string> NoClientFault(StepChecks::Sight& sight, const StepChecks::Step& step) {
    return Since(sight.ClientFaults(), step.FaultsBefore, "the sandbox calls out a client fault: ");
}

std::vector<std::string> NoException(StepChecks::Sight& sight, const StepChecks::Step& step) {
    return Since(sight.Exceptions(), step.ExceptionsBefore, "an exception: ");
}

// Judges the screen as it stands now, with no baseline, so a scrim left by an earlier step is
// reported again here.
std::vector<std::string> NoScrimLeft(StepChecks::Sight& sight, const StepChecks::Step& /*step*/) {
    if (!sight.LeavesTheScrimUp()) {
        return {};
    }
    return {"a scrim stays up"};
}

std::vector<std::string> AWayOn(StepChecks::Sight& sight, const StepChecks::Step& /*step*/) {
    // When nothing can be tapped, that is the whole finding, and WhatStrands is not asked.
    if (!sight.CanTapAnythingSoon()) {
        return {"nothing can be tapped"};
    }
    const std::string strands = sight.WhatStrands();
    if (!strands.empty()) {
        return {"no way on: " + strands};
    }
    return {};
}

std::vector<std::string> KeptGainsHold(StepChecks::Sight& sight, const StepChecks::Step& step) {
    return Since(sight.KeptGainsFindings(), step.KeptGainsBefore, "an answer told a gain that is not kept: ");
}

std::vector<std::string> ShownCountsHold(StepChecks::Sight& sight, const StepChecks::Step& step) {
    return Since(sight.ShownCountsFindings(), step.ShownCountsBefore,
                 "a count of the top bar changed with nothing said why: ");
}

// Initialising this constant is what registers the checks. Add returns true or throws, so the
// chain is never cut short, and its left-to-right evaluation fixes the order in which these checks
// run.
const bool DRIVERS_CHECKS =
    StepChecks::Add("no silent control", &NoSilentControl) &&
    StepChecks::Add("every greyed control says why", &EveryGreyedControlSaysWhy) &&
    StepChecks::Add("one change for one tap", &OneChangeForOneTap) &&
    StepChecks::Add("no client fault", &NoClientFault) && StepChecks::Add("no exception", &NoException) &&
    StepChecks::Add("no scrim left", &NoScrimLeft) && StepChecks::Add("a way on", &AWayOn) &&
    StepChecks::Add("kept gains", &KeptGainsHold) && StepChecks::Add("shown counts", &ShownCountsHold);

}  // namespace

// Returns true so that a call can initialise a constant at namespace scope. A duplicate name
// throws, which ends the program when it happens during static initialisation.
bool StepChecks::Add(std::string name, Check check) {
    for (const Registered& each : Registry()) {
        if (each.Name == name) {
            throw std::logic_error("The step check '" + name + "' is registered twice");
        }
    }
    Registry().push_back({std::move(name), std::move(check)});
    return true;
}

// Lists the names in registration order, spelt as the skip set of Run needs them.
std::vector<std::string> StepChecks::Names() {
    // Keeps the drivers' own checks linked in wherever the registry is.
    static_cast<void>(DRIVERS_CHECKS);
    std::vector<std::string> names;
    for (const Registered& each : Registry()) {
        names.push_back(each.Name);
    }
    return names;
}

// Runs the checks in registration order on the same Sight, so what one check does to it is there
// for the next. A name in `skip` that matches no check has no effect. With Where as "home", a
// finding reads "home[no scrim left] a scrim stays up".
std::vector<std::string> StepChecks::Run(Sight& sight, const Step& step, const std::set<std::string>& skip) {
    std::vector<std::string> found;
    for (const Registered& each : Registry()) {
        if (skip.contains(each.Name)) {
            continue;
        }
        for (const std::string& finding : each.Check(sight, step)) {
            found.push_back(step.Where + "[" + each.Name + "] " + finding);
        }
    }
    return found;
}

}  // namespace Taviolo

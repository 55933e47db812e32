/*
 * Turns the text of a condition list into tests on hashed parameter names, and finds states by the
 * same kind of hash. Once a controller's fields are loaded, each state that a transition or a
 * `Next` names is looked up, so a misspelt name throws at that point instead of going unnoticed
 * until the transition is due.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/strings.h"

namespace Engine {

REGISTER_TYPE(AnimatorController);

namespace {

using Test = AnimatorConditions::Test;

// The first comparison sign splits the word: "Speed>0.1" gives the name "Speed", `Above` and 0.1.
// Without a sign, "!damaged" becomes `IsClear` on "damaged", and a bare name keeps the default
// `IsSet`.
bool ParseCondition(std::string_view word, AnimatorConditions::Condition& condition) {
    const size_t sign = word.find_first_of("<>=");
    std::string_view name = word.substr(0, sign);
    if (sign != std::string_view::npos) {
        condition.test = word[sign] == '=' ? Test::Equals : (word[sign] == '<' ? Test::Below : Test::Above);
        // Rejects "pick!=2", which would otherwise pass as `Equals` on a parameter called "pick!".
        if (name.ends_with('!') || !ParseValue(word.substr(sign + 1), condition.operand)) {
            return false;
        }
    } else if (name.starts_with('!')) {
        condition.test = Test::IsClear;
        name.remove_prefix(1);
    }
    condition.parameter = AnimatorKey(name).id;
    return !name.empty();
}

}  // namespace

bool AnimatorConditions::Condition::HoldsFor(float value) const {
    switch (test) {
        case Test::IsSet:
            return value != 0;
        case Test::IsClear:
            return value == 0;
        case Test::Above:
            return value > operand;
        case Test::Below:
            return value < operand;
        case Test::Equals:
            return value == operand;
    }
    return false;
}

bool ParseValue(std::string_view text, AnimatorConditions& conditions) {
    conditions = {};
    // Stops at the first bad word and leaves its half-filled condition in the list, so the result
    // is usable only on true. Empty text succeeds with no tests.
    return std::ranges::all_of(
        Strings::Split(text, ' ', Strings::EmptyPieces::Drop),
        [&](const std::string& word) { return ParseCondition(word, conditions.all.emplace_back()); });
}

const AnimatorController::State* AnimatorController::FindState(AnimatorKey name) const {
    const auto found =
        std::ranges::find(States, name.id, [](const State& state) { return AnimatorKey(state.Name).id; });
    // Points into `States`, so it dangles once that vector changes. Of states with the same name,
    // the first is found.
    return found != States.end() ? &*found : nullptr;
}

void AnimatorController::OnFieldsLoaded() {
    const auto require = [this](const std::string& name) {
        if (FindState(name) == nullptr) {
            throw std::invalid_argument("The animator controller has no state '" + name + "'");
        }
    };
    std::ranges::for_each(Transitions, require, &Transition::To);
    for (const State& state : States) {
        std::ranges::for_each(state.Transitions, require, &Transition::To);
        if (!state.Next.empty()) {
            require(state.Next);
        }
    }
}

}  // namespace Engine

#pragma once

namespace Taviolo {

/// The progress of the title screen.
struct DTitleViewAction {
    enum class Type {
        IntroCinematicBeganPlaying,
        /// The closed case shows. It comes twice when the intro is skipped.
        PreCaseOpeningStateReached,
        CaseOpeningCompleted,
        CaseOpeningPlusDelayCompleted,
    };

    Type ActionType{};
};

/// The first screen is ready, so the title may offer the case.
struct DHideTitleViewAction {};

}  // namespace Taviolo

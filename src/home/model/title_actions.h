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
        /// The intro no longer plays, and the closed case was not reached: a replay of it ended and opens its
        /// case, or its title went away while it played. What hid itself for the intro shows again.
        IntroCinematicLeft,
    };

    Type ActionType{};
};

/// The first screen is ready, so the title may offer the case.
struct DHideTitleViewAction {};

}  // namespace Taviolo

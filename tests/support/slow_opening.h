#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/journey.h"

namespace Taviolo {

/// Journeys that open a screen on a slow network and judge how long its opening takes against the calls
/// that must wait for one another.
class SlowOpenings : public Journey {
protected:
    /// What an opening did while every answer was late.
    struct HeldOpening {
        /// The calls sent from the tap until the screen stood open, in order.
        std::vector<std::string> Calls;
        float Seconds = 0;
    };

    /// Plays `tap` while every answer comes `lateS` late, until `isOpen` holds and no loading scrim covers
    /// the screen. The answers are on time again afterwards, and the calls of the opening are kept in the
    /// server's list.
    HeldOpening OpenWithEveryAnswerHeld(float lateS, const std::function<void()>& tap,
                                        const std::function<bool()>& isOpen, std::string_view what);

    /// The opening took no longer than `chain` late answers one after another, with the frames between
    /// them: a call that waits for an answer it does not need makes the chain longer than that.
    static void ExpectTheTimeOfAChain(const HeldOpening& opening, size_t chain, float lateS,
                                      std::string_view what);
};

}  // namespace Taviolo

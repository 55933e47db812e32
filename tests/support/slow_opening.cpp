/*
 * Times an opening while the server delays every reply, then holds that time between two bounds
 * drawn from the number of calls that must follow one another.
 */
#include "support/slow_opening.h"

#include <memory>

#include "engine/core/clock.h"

namespace Taviolo {

SlowOpenings::HeldOpening SlowOpenings::OpenWithEveryAnswerHeld(float lateS, const std::function<void()>& tap,
                                                                const std::function<bool()>& isOpen,
                                                                std::string_view what) {
    Server().ClearCalls();
    // A shared pointer runs its deleter even when it holds null, so the delay is lifted on every
    // way out of the method. The returned calls and time are taken before that.
    const std::shared_ptr<void> onTime(nullptr, [this](void*) { Server().DelayReplies(TimeSpan::Zero()); });
    Server().DelayReplies(TimeSpan::FromSeconds(lateS));
    const TimeSpan tapped = Clock::Elapsed();
    tap();
    WaitUntil([&] { return isOpen() && !IsShowing("LoadingScrimView"); }, what);
    return {.Calls = Server().Calls(),
            .Seconds = static_cast<float>((Clock::Elapsed() - tapped).TotalSeconds())};
}

void SlowOpenings::ExpectTheTimeOfAChain(const HeldOpening& opening, size_t chain, float lateS,
                                         std::string_view what) {
    // Loading the views and the frames between an answer and the next call take a part of one answer.
    constexpr float FRAMES_OF_ONE_ANSWER = 0.5f;
    // For a chain of 3 and answers 2 s late, the opening may take from 6 to 7 s.
    const float longest = (static_cast<float>(chain) + FRAMES_OF_ONE_ANSWER) * lateS;
    EXPECT_LE(opening.Seconds, longest) << what << " took " << opening.Seconds << " s with every answer "
                                        << lateS << " s late: more than a chain of " << chain << " calls";
    // The lower bound fails a chain stated longer than the one the screen really waits for.
    EXPECT_GE(opening.Seconds, static_cast<float>(chain) * lateS)
        << what << " opened before the answers of its chain of " << chain << " calls could have come";
}

}  // namespace Taviolo

// Which choice of a screen an answer is for: a ticket stands while its choice is on show, and is left for
// good once the player chooses anew or the choice is let go.

#include <gmock/gmock.h>

#include <optional>

#include "framework/rpc/latest_choice.h"

namespace Tessark {
namespace {

TEST(LatestChoice, ATicketIsLeftOnceAnotherChoiceIsMadeOrTheChoiceLetGo) {
    LatestChoice choice;
    const LatestChoice::Ticket first = choice.Choose();
    EXPECT_FALSE(first.IsLeft());
    // A request of the choice on show, as a refresh, is for it too.
    const LatestChoice::Ticket refresh = choice.Current();
    EXPECT_FALSE(refresh.IsLeft());

    const LatestChoice::Ticket second = choice.Choose();
    EXPECT_TRUE(first.IsLeft());
    EXPECT_TRUE(refresh.IsLeft());
    EXPECT_FALSE(second.IsLeft());

    choice.Leave();
    EXPECT_TRUE(second.IsLeft());
    // Choosing again never brings an older ticket back.
    const LatestChoice::Ticket third = choice.Choose();
    EXPECT_FALSE(third.IsLeft());
    EXPECT_TRUE(first.IsLeft());
    EXPECT_TRUE(second.IsLeft());
}

TEST(LatestChoice, TheSilenceOfAnAnswerHoldsOnceItsChoiceIsLeftOrItsScreenSaysSo) {
    bool isShutdown = false;
    std::optional<LatestChoice> choice(std::in_place);
    const LatestChoice::Ticket ticket = choice->Choose();
    const Predicate silence = ticket.SilenceOnceLeft({Unowned, [&isShutdown] { return isShutdown; }});
    const Predicate alone = ticket.SilenceOnceLeft();
    EXPECT_FALSE(silence());
    EXPECT_FALSE(alone());

    isShutdown = true;
    EXPECT_TRUE(silence());
    EXPECT_FALSE(alone());
    isShutdown = false;

    choice->Choose();
    EXPECT_TRUE(silence());
    EXPECT_TRUE(alone());
    // The chooser gone, as a screen closed while its answer was on its way, the ticket stays left.
    choice.reset();
    EXPECT_TRUE(ticket.IsLeft());
    EXPECT_TRUE(alone());
}

}  // namespace
}  // namespace Tessark

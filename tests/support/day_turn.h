#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/event_ways.h"

namespace Taviolo {

/// Plays a screen that shows a count of the day (refills bought, videos left, attempts left, a price that
/// rises with each purchase) past the server's day's end while it stays open. The record, and the replies
/// that hold such counts, are read again only on a change of screen: a screen that does nothing of its own
/// shows the day before's count, or acts on it. Each row names the screen, how it is reached, the count it
/// shows, and what the new day shows; the check plays it twice, once with the screen left open for a while
/// past the day's end, once with the player's tap coming at once. A finding names the screen and the count,
/// with what it showed and what the new day shows.
///
///     const CountOfTheDay row{.Screen = "EnergyRefreshView", .Count = "the refill's price", ...};
///     EXPECT_THAT(PlayPastTheDaysEnd(row, LEFT_OPEN_S), IsEmpty());
class DayTurn : public EventWays {
protected:
    struct CountOfTheDay {
        /// Names the screen in the findings.
        std::string Screen;
        /// Names the count in the findings.
        std::string Count;
        /// From home, by a player's taps: some of the day's count used, and the screen open and settled.
        std::function<void()> Reach;
        /// The count as the screen shows it.
        std::function<std::string()> Shown;
        /// What the screen shows of it on a new day, before anything of it is used.
        std::function<std::string()> NewDay;
        /// The tap that uses the count, and what came of it (what the server took or gave), once settled. A
        /// row whose screen only shows the count has neither.
        std::function<void()> Use;
        std::function<std::string()> WhatCameOfIt;
        /// What comes of the use on a new day.
        std::string UsedOnANewDay;
    };

    /// Moves the clocks a minute past the end of the server's day that the record holds, with no frames in
    /// between: as a phone asleep over midnight, or a player who looks away.
    void PassTheDaysEnd();

    /// As `PassTheDaysEnd`, and then the record read again by a call of another's, before the open screen has
    /// had a frame to look: as a popup over it, or a screen under it, reads it when the day has ended. The
    /// screen then holds a record of the new day, and still shows the day before's.
    void PassTheDaysEndReadElsewhere();

    /// The findings of `row` played past the day's end, the screen left open for `openS` of frames first (0:
    /// the player taps at once). Where the screen showed the day before's count on a tap at once, the tap may
    /// show the new day's instead of using the count; then the next tap uses it. With `readElsewhere`, the
    /// record is read again by another first (`PassTheDaysEndReadElsewhere`).
    std::vector<std::string> PlayPastTheDaysEnd(const CountOfTheDay& row, float openS,
                                                bool readElsewhere = false);

    /// As `PlayPastTheDaysEnd`, past the end of the player's VIP time instead: what a screen shows of the
    /// VIP's (bonus attempts, a win at once, a look) while it stays open. `Reach` leaves the player a VIP
    /// whose time runs on for a while yet; `NewDay` is what the screen shows once it has ended. A finding
    /// names the screen and what it shows of the VIP's: "CampaignView, the VIP's attempts: it shows \"2\"
    /// where a player who is no VIP has \"0\"".
    std::vector<std::string> PlayPastTheVipsEnd(const CountOfTheDay& row);
    /// As `PlayPastTheVipsEnd`, past the end of what a timed sign stands for (a bonus loot's period, an
    /// offer's time) while its screen stays open: the clocks move on with no frames to a little before
    /// `end`, read once the screen is reached, and the screen then plays on past it. `NewDay` is what the
    /// screen shows of it once its time is over. A finding names the screen and the sign: "CampaignView,
    /// the battle tile's bonus loot label: it shows \"Bonus Loot\" past its end, where it has \"none\"".
    std::vector<std::string> PlayPastItsEnd(const CountOfTheDay& row, const std::function<DateTime()>& end);
    /// Makes the player a VIP whose time ends so long from now.
    void BecomeAVipUntil(TimeSpan fromNow);

    /// A screen left open this long past the day's end has had the time to read the new day.
    static constexpr float LEFT_OPEN_S = 3.0f;
    /// How long before a sign's end the screen starts playing in `PlayPastItsEnd`.
    static constexpr float BEFORE_THE_END_S = 2.0f;
};

}  // namespace Taviolo

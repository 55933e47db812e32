#pragma once

#include <string>
#include <vector>

#include "support/stale_screens.h"

namespace Taviolo {

/// Plays the screen tour on a device whose clock is set apart from the server's: a wrong zone, a clock set by
/// hand, a phone that never synced. What the server tells is timed by the server's clock, which the client
/// keeps from its replies, so the device's own clock must change nothing a player reads. What a widget of
/// home opens (or home itself) is looked at with the clocks together, and opened afresh with the device's
/// clock apart; what differs is a finding, naming the screen, the offset and the part, with what each shows:
/// the texts (a countdown, "ends in"), the buttons shown and whether they take a tap (claimable, locked,
/// ended), the pictures and the badges. A refusal that the sandbox gives a correct client fails the journey
/// as ever.
///
///     EXPECT_THAT(PlayApart(stop, TimeSpan::FromHours(3)), IsEmpty());
///     EXPECT_THAT(PlayAsleep(stop, TimeSpan::FromMinutes(20)), IsEmpty());
class ClockApart : public StaleScreens {
protected:
    /// How far the device's clock runs from the server's, ahead and behind: a few minutes, a zone's hours and
    /// a day.
    static const std::vector<TimeSpan>& Offsets();
    /// What a finding calls an offset: "the device's clock 3 hours behind".
    static std::string NameOf(TimeSpan deviceAhead);

    /// Sets the device's clock `deviceAhead` of the server's (behind it, when negative), at once. The
    /// server's time runs on as before: only the device's date jumps, as when its owner sets it.
    void SetDeviceClockApart(TimeSpan deviceAhead);

    /// Opens what the widget of home at `stop` opens (none: home itself) with the clocks together, and again
    /// with the device's clock `deviceAhead` of the server's, and gives what differs. Sets the clocks
    /// together again and goes home.
    std::vector<std::string> PlayApart(const std::string& stop, TimeSpan deviceAhead);

    /// How long the device sleeps with a screen open: a phone put away for a while, and for an afternoon.
    /// Neither reaches the server's day's end from where a journey starts.
    static const std::vector<TimeSpan>& Sleeps();

    /// Puts the device to sleep for `slept`, as its owner locks it: the app loses the focus and pauses, no
    /// frame runs while the date and the time passed move on (the server's clock with them), and it comes
    /// back.
    void SleepTheDevice(TimeSpan slept);

    /// Opens what the widget of home at `stop` opens (none: home itself), puts the device to sleep for
    /// `slept` with it open, and compares what it shows on waking with the screen opened afresh once the
    /// client has asked the server's time again: a countdown that runs behind after a sleep is a finding.
    /// Goes home.
    std::vector<std::string> PlayAsleep(const std::string& stop, TimeSpan slept);

private:
    TimeSpan _deviceAhead;
};

}  // namespace Taviolo

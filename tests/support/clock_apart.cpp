/*
 * Compares screens with the device's clock moved away from the server's, or after the device has
 * slept, and returns the differences as findings. PlayApart looks at a screen with the clocks
 * together, moves the device's clock by SetDeviceClockApart, opens the screen again and compares
 * the two looks. PlayAsleep keeps the screen open through SleepTheDevice and has it compared with
 * a fresh opening. `_deviceAhead` remembers the offset in force, so each new offset is applied as
 * a change from the last, and PlayApart ends by setting it back to zero.
 */
#include "support/clock_apart.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/core/clock.h"
#include "engine/device/application.h"
#include "net/services/player_service.h"
#include "sandbox/server.h"

namespace Taviolo {

namespace {

std::string NamesOf(const std::set<std::string>& views) {
    std::string names;
    for (const std::string& view : views) {
        names += (names.empty() ? "" : ", ") + view;
    }
    return "{" + names + "}";
}

}  // namespace

const std::vector<TimeSpan>& ClockApart::Offsets() {
    static const std::vector<TimeSpan> offsets{
        TimeSpan::FromMinutes(5), TimeSpan::FromMinutes(-5), TimeSpan::FromHours(3),
        TimeSpan::FromHours(-3),  TimeSpan::FromDays(1),     TimeSpan::FromDays(-1),
    };
    return offsets;
}

// The largest unit that the span fills is used and rounded: -3 hours gives "3 hours behind", 90
// minutes gives "2 hours ahead". Zero reads as "0 minutes ahead".
std::string ClockApart::NameOf(TimeSpan deviceAhead) {
    const double seconds = std::abs(deviceAhead.TotalSeconds());
    const auto count = [](double amount, const char* unit) {
        const auto whole = static_cast<int64_t>(std::llround(amount));
        return Format("{0} {1}{2}", whole, unit, whole == 1 ? "" : "s");
    };
    const std::string span = seconds >= 86'400 ? count(seconds / 86'400, "day")
                             : seconds >= 3600 ? count(seconds / 3600, "hour")
                                               : count(seconds / 60, "minute");
    return Format("the device's clock {0} {1}", span, deviceAhead.Ticks() < 0 ? "behind" : "ahead");
}

void ClockApart::SetDeviceClockApart(TimeSpan deviceAhead) {
    // Nothing may be on its way while the two clocks move, so that no call is judged by one moved alone.
    Settle();
    // Moves by the difference from the present offset, so calls do not add up: from 3 hours ahead
    // to 3 hours behind the clock shifts by -6 hours. The server gets the opposite offset, which
    // keeps its own time where it was.
    GameClock().SetUtcNow(Clock::UtcNow() + (deviceAhead - _deviceAhead));
    Server().SetClockApart(TimeSpan() - deviceAhead);
    _deviceAhead = deviceAhead;
}

const std::vector<TimeSpan>& ClockApart::Sleeps() {
    static const std::vector<TimeSpan> sleeps{TimeSpan::FromMinutes(20), TimeSpan::FromHours(3)};
    return sleeps;
}

// The order is that of a real lock and wake: focus goes before the pause and comes back after it,
// and the time passes only while the app is paused. Settling first leaves no call half done across
// the sleep.
void ClockApart::SleepTheDevice(TimeSpan slept) {
    Settle();
    Application::SetFocus(false);
    Application::SetPaused(true);
    GameClock().Suspend(slept);
    Application::SetPaused(false);
    Application::SetFocus(true);
    Settle();
}

std::vector<std::string> ClockApart::PlayAsleep(const std::string& stop, TimeSpan slept) {
    const std::string screen = stop.empty() ? "home" : Format("what {0} opens", stop);
    SCOPED_TRACE(screen + ", asleep " + slept.ToString());
    // The comparison opens the stop again, so a stop that changes its entry by itself would differ
    // without any fault of the clock.
    if (TurnsByItself(stop)) {
        std::cout << stop << " opens what its entry of the moment shows: opened again, it may be another\n";
        return {};
    }
    const std::vector<std::string> way = stop.empty() ? std::vector<std::string>{} : std::vector{stop};
    if (!OpenAlong(way)) {
        return {};
    }
    AnswerTheAlerts();
    SleepTheDevice(slept);
    AnswerTheAlerts();
    // The player's record carries the server's time, which the client then keeps from it.
    const auto askTheServersTime = [this] {
        Get<Serverproto::PlayerService>()->Player(NewMessage<Serverproto::PlayerRequest>(), {});
        Settle();
        AnswerTheAlerts();
    };
    std::vector<std::string> findings = CompareWithAfresh(
        screen, Format("the device slept {0} with it open", slept.ToString()), way, true, askTheServersTime);
    ComeHome(BattleButton());
    return findings;
}

std::vector<std::string> ClockApart::PlayApart(const std::string& stop, TimeSpan deviceAhead) {
    const std::string screen = stop.empty() ? "home" : Format("what {0} opens", stop);
    const std::string offset = NameOf(deviceAhead);
    SCOPED_TRACE(screen + ", " + offset);
    if (TurnsByItself(stop)) {
        std::cout << stop << " opens what its entry of the moment shows: opened again, it may be another\n";
        return {};
    }
    const std::vector<std::string> way = stop.empty() ? std::vector<std::string>{} : std::vector{stop};
    // What a first visit changes (messages read, a reward told once) is behind the look with the clocks
    // together, so that only the clock tells the two looks apart.
    for (int visit = 0; visit < 2; ++visit) {
        if (!OpenAlong(way)) {
            return {};
        }
        AnswerTheAlerts();
    }
    // Taken after the second visit, with the alerts answered; this look is the measure for
    // everything below.
    const auto [together, togetherMoving] = LookTwice();
    SetDeviceClockApart(deviceAhead);
    std::vector<std::string> findings;
    // From here on nothing returns early, not even when the screen fails to open, because the
    // clocks must be put together again at the end.
    if (!OpenAlong(way)) {
        findings.push_back(Format("{0}, {1}: it no longer opens", screen, offset));
    } else {
        AnswerTheAlerts();
        // The lists are scrolled to where they stood in the first look, or other rows in sight
        // would count as differences.
        ScrollAsBefore(together.Scrolls);
        const auto [apart, apartMoving] = LookTwice();
        if (apart.Views != together.Views) {
            findings.push_back(
                Format("{0}, {1}: the views are {2} where with the clocks together they are {3}", screen,
                       offset, NamesOf(apart.Views), NamesOf(together.Views)));
        }
        for (const std::string& part : WhatDiffers(together, togetherMoving, apart, apartMoving)) {
            findings.push_back(Format("{0}, {1}: {2}", screen, offset, part));
        }
    }
    if (!findings.empty()) {
        // ADD_FAILURE records the failure without leaving the function, so the reset below still
        // runs.
        ADD_FAILURE() << "On " << screen << ", with " << offset
                      << ", what the server tells shows otherwise than with the clocks together "
                         "(each part as it shows with them together, and opened afresh with them apart):"
                      << FindingsTold(findings);
    }
    SetDeviceClockApart({});
    ComeHome(BattleButton());
    return findings;
}

}  // namespace Taviolo

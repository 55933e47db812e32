/*
 * Picks the texts, mode and date range of an event timer from the arena's phase: active,
 * previewed, or neither. Active is tested first and splits further into closed now, closing later
 * and open to the end. Each path sets the mode and the clocks' visibility, so a reused timer does
 * not keep those from an earlier phase.
 */
#include "events/arena/widgets/lta_ui_event_timer_utils.h"

#include "events/model/event_domain_controller.h"
#include "events/widgets/event_ui_timer.h"
#include "framework/time/chronos.h"

namespace Taviolo::LtaUiEventTimerUtils {

void ConfigureTimer(EventUiTimer& timer, const Serverproto::LimitedTimeArena& arena,
                    const EventDomainController&) {
    const auto at = [](uint64_t seconds) { return Chronos::FromServerTimestampS(seconds); };
    if (EventDomainController::GetIsLtaActive(arena)) {
        timer.SetClocksVisible(true);
        DateTime start = at(arena.start_time());
        DateTime end = at(arena.end_time());
        // An arena from 1000 to 5000 that is closed from 2000 to 2600 counts towards 2600 while
        // closed, by a start moved into the future. At 1500 the end is moved to 2000, and with no
        // closing ahead it stays 5000.
        if (EventDomainController::GetIsLtaClosed(arena)) {
            timer.SetCountdownStartsInPrefixLocKey("LTA_PVP_MODE_ACTIVE_IN");
            start = at(EventDomainController::GetLtaClosedTimeRange(arena).End);
        } else if (const auto next = EventDomainController::GetNextLtaClosedTimeRange(arena);
                   next != EventDomainController::ClosedRange{}) {
            timer.SetCountdownEndsInPrefixLocKey("LTA_PVP_MODE_CLOSING_IN");
            end = at(next.Start);
        } else {
            timer.SetCountdownEndsInPrefixLocKey("LTA_PVP_MODE_ENDS_IN");
        }
        timer.SetMode(EventUiTimer::Mode::Countdown);
        timer.SetDateRanges(start, end, false);
        return;
    }
    if (EventDomainController::GetIsLtaPreview(arena)) {
        timer.SetCountdownEndsInPrefixLocKey("LTA_PVP_MODE_ENDS_IN");
        timer.SetCountdownStartsInPrefixLocKey("LTA_PVP_MODE_STARTS_IN");
        timer.SetMode(EventUiTimer::Mode::Countdown);
        timer.SetDateRanges(at(arena.start_time()), at(arena.end_time()), false);
        timer.SetClocksVisible(true);
        return;
    }
    timer.SetComingSoonPrefixLocKey("LTA_PVP_MODE_EVENT_ENDED");
    timer.SetMode(EventUiTimer::Mode::ComingSoon);
    timer.SetClocksVisible(false);
}

}  // namespace Taviolo::LtaUiEventTimerUtils

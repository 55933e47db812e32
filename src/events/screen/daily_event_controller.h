/*
 * Binds the shared events controller to the daily events by supplying its request, its view, its
 * event type and the keys and names that the base uses for alerts and analytics.
 */
#pragma once

#include "events/screen/event_controller.h"

namespace Taviolo {

/// The day's events, in one group that needs no activation.
class DailyEventController final : public AEventController {
protected:
    void GetEvents(Action finished) override;
    void LoadView(Action finished) override;
    std::string EventExpiredLocKey() const override { return "EVENT_DAILY_EXPIRED_DIALOG"; }
    std::string EventStatusExpiredLocKey() const override { return "EVENT_STATUS_DAILY_UPDATING"; }
    // ReloadEvents and GroupsReadAgain expire the cached call under this name before GetEvents
    // runs again.
    std::string EventRpcName() const override { return "get_daily_events"; }
    EventGameStateContext::EventType EventType() const override {
        return EventGameStateContext::EventType::Daily;
    }
    std::string KelvoSdkVgpActionName() const override { return "daily_events"; }
};

}  // namespace Taviolo

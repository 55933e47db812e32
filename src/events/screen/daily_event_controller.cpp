/*
 * Supplies the daily variant of the events screen: it asks the service for the day's events and
 * hands them to the base with no other kind of entry, and it loads the view that shows them. The
 * base runs both as start-up jobs, and each reports back through the callback it was given.
 */
#include "events/screen/daily_event_controller.h"

#include "events/screen/event_view.h"
#include "net/services/event_service.h"

namespace Taviolo {

void DailyEventController::GetEvents(Action finished) {
    // Without groups, SetEvents puts the events into a single group already marked as activated.
    const auto received = [this](const Message<Serverproto::GetDailyEventsResponse>& response) {
        SetEvents(ShareAll(response->daily_events()), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                  std::nullopt);
    };
    _eventService->GetDailyEvents(NewMessage<Serverproto::GetDailyEventsRequest>(),
                                  {.success = {this, received},
                                   .failure = {this,
                                               [this](int64_t) {
                                                   LogError("Failed to get daily events");
                                                   EventsRequestFailed();
                                               }},
                                   .done = finished,
                                   .silence = {this, &DailyEventController::IsShutdown}});
}

void DailyEventController::LoadView(Action finished) {
    LoadAndRegisterView<DailyEventView>({this,
                                         [this, finished](const Ref<DailyEventView>& view) {
                                             // Stored before finished runs, since
                                             // FinishInitialization fails the screen when _view is
                                             // null.
                                             _view = view;
                                             finished();
                                         }},
                                        false);
}

}  // namespace Taviolo

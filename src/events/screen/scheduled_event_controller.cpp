/*
 * Loads the schedule's data and feeds it to the events screen that AEventController runs.
 * GetEvents runs two jobs, one for the events and one for the club's support status. The events
 * reply is joined with leaderboard challenges held on the client, goes to SetEvents, and then
 * fills the map of top bar items. A phase controller is created when initialization finishes, and
 * ticks and shuts down with this one. When it reports an elapsed phase through
 * DLtaPhaseElapsedAction, the events are loaded again.
 */
#include "events/screen/scheduled_event_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "events/screen/event_view.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/event_service.h"
#include "social/club/services/club_service_utility.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"

namespace Taviolo {

void ScheduledEventController::GetEvents(Action finished) {
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action done) { GetScheduledEvents(done); }});
    jobs->Add({this, [this](Action done) {
                   _clubServiceUtility->GetPlayerClubSupportStatus(
                       Serverproto::CLUB_SUPPORT_REQUEST_SCHEDULED_EVENT_ATTEMPT, done);
               }});
    jobs->Execute(finished);
}

// The challenges are collected inside the reply handler, so their statuses are those at the time
// the reply arrives, not those at the time of the request. The caller's finished is passed as the
// call's done callback, so neither handler calls it itself.
void ScheduledEventController::GetScheduledEvents(Action finished) {
    const auto received = [this](const Message<Serverproto::GetScheduledEventsResponse>& response) {
        std::vector<LeaderboardChallengePair> challenges;
        for (const auto& definition : _leaderboardChallengeDomainController->GetDefinitions()) {
            // A definition tied to a limited time arena is left out of the challenges; the arenas
            // are passed to SetEvents as a list of their own, taken from the response.
            if (definition->limited_time_arena_definition() == 0) {
                challenges.emplace_back(definition,
                                        _leaderboardChallengeDomainController->GetStatus(definition));
            }
        }
        const auto events = ShareAll(response->scheduled_events());
        const auto towerEvents = ShareAll(response->tower_events());
        SetEvents(events, ShareAll(response->event_groups()), ShareAll(response->info_events()), towerEvents,
                  challenges, ShareAll(response->limited_time_arenas()));
        CreateCustomHudData(events, towerEvents);
    };
    _eventService->GetScheduledEvents(NewMessage<Serverproto::GetScheduledEventsRequest>(),
                                      {.success = {this, received},
                                       .failure = {this,
                                                   [this](int64_t code) {
                                                       LogError("Failed to get scheduled events");
                                                       EventsRequestFailed();
                                                       // This reply says once what the server granted of a
                                                       // milestone table that ran out.
                                                       _guard->Failed(code);
                                                   }},
                                       .done = finished,
                                       .silence = {this, &ScheduledEventController::IsShutdown}});
}

void ScheduledEventController::CreateCustomHudData(
    const std::vector<Message<Serverproto::Event>>& events,
    const std::vector<Message<Serverproto::TowerEvent>>& towerEvents) {
    // Each reload rebuilds the map from nothing, so an event that is gone from the new reply
    // leaves no item behind.
    _customHudData.clear();
    const auto add = [this](uint64_t contentId, uint64_t currencyId) {
        // A currency id that the gamedata does not know adds no entry for that content id.
        if (const auto* item = _gamedataDC->GetInventoryItem(currencyId)) {
            _customHudData[contentId] = New<HudItemData>(item, false);
        }
    };
    for (const auto& event : events) {
        uint64_t currency = event->hud_currency();
        // The event's own hud currency wins. At 0, the tiers are searched in order and the first
        // nonzero entry cost is taken: with tier costs 0, 7 and 9 the result is 7. An event where
        // all are 0 gets no entry.
        for (int i = 0; currency == 0 && i < event->tiers_size(); ++i) {
            currency = event->tiers(i).battle_node().entry_cost_id();
        }
        if (currency != 0) {
            add(event->content_id(), currency);
        }
    }
    // Tower events have no such fallback: without a hud currency they are skipped.
    for (const auto& towerEvent : towerEvents) {
        if (towerEvent->hud_currency() != 0) {
            add(towerEvent->content_id(), towerEvent->hud_currency());
        }
    }
}

void ScheduledEventController::LoadView(Action finished) {
    LoadAndRegisterView<ScheduledEventView>({this,
                                             [this, finished](const Ref<ScheduledEventView>& view) {
                                                 // The view is stored before finished runs, so
                                                 // whatever follows the load already finds it in
                                                 // _view.
                                                 _view = view;
                                                 finished();
                                             }},
                                            false);
}

void ScheduledEventController::FinishInitialization(const Ref<GameStateTransitionContext>& context) {
    _ltaPhaseController = Scope().Instantiate<LtaPhaseController>();
    _ltaPhaseController->Initialize();
    AEventController::FinishInitialization(context);
}

void ScheduledEventController::TickUpdate() {
    AEventController::TickUpdate();
    // The phase controller exists only from FinishInitialization on, so a tick or a shutdown
    // before that has to do without it.
    if (_ltaPhaseController) {
        _ltaPhaseController->TickUpdate();
    }
}

void ScheduledEventController::Shutdown() {
    AEventController::Shutdown();
    if (_ltaPhaseController) {
        _ltaPhaseController->Shutdown();
    }
}

void ScheduledEventController::HandleDispatchAction(DLtaPhaseElapsedAction) {
    ReloadEvents();
}

}  // namespace Taviolo

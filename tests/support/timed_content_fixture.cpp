/*
 * Installs the events' and the store's services in the container, starts the server time at a
 * fixed value, and has Schedule parse a reply in text form and dispatch its five lists together as
 * one action.
 */
#include "support/timed_content_fixture.h"

#include "events/events_installer.h"
#include "events/model/event_actions.h"
#include "store/store_installer.h"

namespace Taviolo {

TimedContentFixture::TimedContentFixture() {
    InstallEvents(*_container);
    InstallStore(*_container);
    SetServerTime(1000);
}

void TimedContentFixture::Schedule(const std::string& replyText) {
    const auto reply = FromText<Serverproto::GetScheduledEventsResponse>(replyText);
    _dispatch->Dispatch(DScheduledEventListUpdatedAction{
        ShareAll(reply->event_groups()), ShareAll(reply->scheduled_events()), ShareAll(reply->tower_events()),
        ShareAll(reply->limited_time_arenas()), ShareAll(reply->milestone_reward_statuses())});
}

}  // namespace Taviolo

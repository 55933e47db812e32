/*
 * Three constructors copy differently named fields of three server records into the one set that
 * MarqueeGroup declares, so its readers need not know the source. The leaderboard and arena
 * records carry their own dates, while an event group's dates are looked up through the event
 * controller.
 */
#include "home/screen/marquee_group.h"

#include "events/model/event_domain_controller.h"
#include "framework/time/chronos.h"

namespace Taviolo {

MarqueeEventGroup::MarqueeEventGroup(const Serverproto::EventGroup& group,
                                     const EventDomainController& eventDC) {
    MarqueeImage = group.marquee_image();
    PortalName = group.portal_name();
    PortalDesc = group.portal_desc();
    NameKey = group.name();
    DescriptionKey = group.description();
    ContentId = group.content_id();
    // The record's flag is negative: disable_timer true gives ShowTimer false.
    ShowTimer = !group.disable_timer();
    SortOrder = group.sort_order();
    // Both dates are looked up by content id across the group's events: events running from day 1
    // to 3 and from day 2 to 5 give day 1 to 5.
    _start = eventDC.GetEarliestEventGroupStartTime(group.content_id());
    _end = eventDC.GetFurthestEventGroupEndTime(group.content_id());
}

MarqueeLeaderboardGroup::MarqueeLeaderboardGroup(
    const Serverproto::LeaderboardChallengeDefinition& challenge) {
    MarqueeImage = challenge.portal_image();
    PortalName = challenge.portal_name();
    PortalDesc = challenge.portal_description();
    NameKey = challenge.name_key();
    DescriptionKey = challenge.description_key();
    ContentId = challenge.definition_id();
    // This record's timer is not optional here, unlike an event group's.
    ShowTimer = true;
    SortOrder = challenge.sort_order();
    _start = Chronos::FromServerTimestampS(challenge.start_time());
    _end = Chronos::FromServerTimestampS(challenge.end_time());
}

MarqueeLimitedTimeArenaGroup::MarqueeLimitedTimeArenaGroup(const Serverproto::LimitedTimeArena& arena) {
    MarqueeImage = arena.marquee_visual_asset();
    PortalName = arena.portal_short_name_key();
    PortalDesc = arena.portal_short_desc_key();
    NameKey = arena.name_key();
    DescriptionKey = arena.description_key();
    ContentId = arena.definition_id();
    ShowTimer = true;
    SortOrder = arena.marquee_sort_order();
    _start = Chronos::FromServerTimestampS(arena.start_time());
    _end = Chronos::FromServerTimestampS(arena.end_time());
}

}  // namespace Taviolo

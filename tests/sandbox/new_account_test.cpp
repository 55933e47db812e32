// A new account starts with nothing done: the first answers that the client reads tell of no event tier won,
// no event battle fought, no event point earned and no campaign battle won. What a screen needs beyond that
// its tests set up themselves.

#include <gmock/gmock.h>

#include <map>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/events/event_content.h"
#include "sandbox/server.h"

namespace Taviolo::Sandbox {
namespace {

TEST(NewAccount, TheFirstRepliesCarryNoProgress) {
    SteppedClock clock;
    Server server{Folders::Data(), TAVIOLO_BUILD_DIR};
    PlayerResponse first;
    GetDailyEventsResponse daily;
    GetEventStatusResponse statuses;
    std::map<uint64_t, uint64_t> limits;
    // Of a level that opens every event, and nothing more.
    server.Edit([](World& world) { world.Player().set_level(30); });
    server.Edit([&](World& world) {
        Answer(world, "player", PlayerRequest(), first);
        Answer(world, "get_daily_events", GetDailyEventsRequest(), daily);
        GetEventStatusRequest asked;
        for (const std::vector<serverproto::Event>& events : {DailyEvents(world), ScheduledEvents(world)}) {
            for (const serverproto::Event& event : events) {
                asked.add_event_content_ids(event.content_id());
                limits[event.content_id()] = event.battle_limit();
            }
        }
        Answer(world, "get_event_status", asked, statuses);
    });
    const Player& player = first.player();
    ASSERT_FALSE(player.event_progress().empty()) << "the first tiers stand open";
    for (const EventProgress& progress : player.event_progress()) {
        EXPECT_EQ(progress.star_count(), 0u)
            << "event " << progress.id().event_content_id() << ", tier " << progress.id().tier_index();
    }
    ASSERT_GT(statuses.statuses_size(), 0);
    for (const google::protobuf::RepeatedPtrField<EventStatus>& each :
         {player.event_status(), statuses.statuses()}) {
        for (const EventStatus& status : each) {
            SCOPED_TRACE(status.event_content_id());
            ASSERT_TRUE(limits.contains(status.event_content_id()));
            EXPECT_EQ(status.battles_remaining(), limits[status.event_content_id()]) << "no battle fought";
            EXPECT_EQ(status.battle_limit_refreshed_count(), 0u);
        }
    }
    EXPECT_GT(daily.daily_events_size(), 0);
    for (const InventoryItem& item : player.item_inventory()) {
        EXPECT_NE(item.id(), EMBER_POINTS_ID) << "event points, " << item.count();
    }
    for (const CampaignProgress& progress : player.campaign_progress()) {
        EXPECT_EQ(progress.star_level(), 0u) << progress.campaign_identifier().ShortDebugString();
    }
}

}  // namespace
}  // namespace Taviolo::Sandbox

#include "engine/core/clock.h"
#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

constexpr int CACHE_LIFETIME_S = 300;
/// The campaign that offers bonus loot.
constexpr uint64_t BONUS_LOOT_CAMPAIGN_ID = 10001;
/// The campaign that stays locked until the day is over, whatever else the player has done.
constexpr uint64_t TIME_LOCKED_CAMPAIGN_ID = 10003;

void AllowCaching(CacheSettings* settings) {
    settings->set_expire_timestamp(Engine::Clock::UtcNow().ToUnixSeconds() + CACHE_LIFETIME_S);
    settings->set_num_to_keep(1);
}

constexpr uint64_t HARVEST_GROUP_ID = 901;
constexpr uint64_t HARVEST_EVENT_ID = 9011;
constexpr uint64_t FROST_TRIAL_ID = 801;
constexpr uint64_t DAY_S = 24 * 60 * 60;

/// One event group with a picture for the marquee, and one leaderboard challenge with another. Both began
/// yesterday and run for a few days more.
void AddScheduledEvents(World& world, HomeScheduledEventsResponse& events) {
    const uint64_t began = world.DayStart() - DAY_S;
    EventGroup& group = *events.add_event_groups();
    group.set_content_id(HARVEST_GROUP_ID);
    group.set_name("EVENT_GROUP_HARVEST_NAME");
    group.set_description("EVENT_GROUP_HARVEST_DESCRIPTION");
    group.set_portal_name("EVENT_GROUP_HARVEST_PORTAL_NAME");
    group.set_portal_desc("EVENT_GROUP_HARVEST_PORTAL_DESCRIPTION");
    group.set_marquee_image("ui_marquee/harvest_festival");
    group.set_sort_order(1);
    serverproto::Event& event = *events.add_scheduled_events();
    event.set_content_id(HARVEST_EVENT_ID);
    event.set_event_group_id(HARVEST_GROUP_ID);
    event.set_name("EVENT_GROUP_HARVEST_NAME");
    event.set_begin_timestamp(began);
    event.set_end_timestamp(world.DayEnd() + 3 * DAY_S);

    LeaderboardChallengeDefinition& challenge = *events.add_leaderboard_challenge_definitions();
    challenge.set_definition_id(FROST_TRIAL_ID);
    challenge.set_name_key("CHALLENGE_FROST_TRIAL_NAME");
    challenge.set_description_key("CHALLENGE_FROST_TRIAL_DESCRIPTION");
    challenge.set_portal_name("CHALLENGE_FROST_TRIAL_PORTAL_NAME");
    challenge.set_portal_description("CHALLENGE_FROST_TRIAL_PORTAL_DESCRIPTION");
    challenge.set_portal_image("ui_marquee/frost_trial");
    challenge.set_sort_order(2);
    challenge.set_start_time(began);
    challenge.set_end_time(world.DayEnd() + 2 * DAY_S);
}

/// A section that is left out of the reply is one with nothing to tell.
void Home(World& world, const HomeRequest& request, HomeResponse& response) {
    if (request.has_home_scheduled_events()) {
        AddScheduledEvents(world, *response.mutable_home_scheduled_events());
    }
    if (request.has_home_battle_select()) {
        HomeBattleSelectResponse& battleSelect = *response.mutable_home_battle_select();
        battleSelect.add_bonus_loot_game_mode_ids(BONUS_LOOT_CAMPAIGN_ID);
        battleSelect.set_bonus_loot_expire_timestamp(world.DayEnd());
        CampaignModifier& timeLock = *battleSelect.add_modifiers();
        timeLock.set_campaign_id(TIME_LOCKED_CAMPAIGN_ID);
        timeLock.set_locked_end_time(world.DayEnd());
        AllowCaching(response.mutable_home_battle_select_cache_settings());
    }
    if (request.has_home_pvp()) {
        response.mutable_home_pvp()->set_home_pvp_asset("ui_battle_modes/arena");
        AllowCaching(response.mutable_home_pvp_cache_settings());
    }
    if (request.has_home_store()) {
        // The store always answers, so home builds its carousel.
        Answer(world, "home_store", request.home_store(), *response.mutable_home_store());
    }
    if (request.has_home_club_donations()) {
        Answer(world, "home_club_donations", request.home_club_donations(),
               *response.mutable_home_club_donations());
    }
    if (request.has_home_raid_statuses_request()) {
        Answer(world, "home_get_raid_statuses", request.home_raid_statuses_request(),
               *response.mutable_home_raid_statuses_response());
    }
    if (request.has_home_inbox()) {
        InboxUnreadCountResponse unread;
        Answer(world, "count_unread_inbox_messages", InboxUnreadCountRequest(), unread);
        response.mutable_home_inbox()->set_unread_count(static_cast<uint32_t>(unread.count()));
    }
}
SANDBOX_RPC("home", Home);

}  // namespace
}  // namespace Taviolo::Sandbox

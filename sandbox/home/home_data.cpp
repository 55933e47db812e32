#include "engine/core/clock.h"
#include "sandbox/core/handlers.h"
#include "sandbox/events/event_content.h"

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

/// Home's section of the schedule: the same events, groups, towers, milestone statuses, challenges and arenas
/// that the event screens list, so that whatever home shows leads somewhere. The rewards of tables that ran
/// out are left to the schedule's own reply, the only one that may grant them.
void AddScheduledEvents(World& world, HomeScheduledEventsResponse& events) {
    GetScheduledEventsResponse schedule;
    FillScheduledEvents(world, schedule);
    *events.mutable_scheduled_events() = schedule.scheduled_events();
    *events.mutable_event_groups() = schedule.event_groups();
    *events.mutable_tower_events() = schedule.tower_events();
    *events.mutable_milestone_reward_statuses() = schedule.milestone_reward_statuses();
    *events.mutable_leaderboard_challenge_definitions() = schedule.lc_definitions();
    *events.mutable_limited_time_arenas() = schedule.limited_time_arenas();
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
    if (request.has_home_club_war()) {
        Answer(world, "home_club_war", request.home_club_war(), *response.mutable_home_club_war());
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
SANDBOX_READ("home", Home);

}  // namespace
}  // namespace Taviolo::Sandbox

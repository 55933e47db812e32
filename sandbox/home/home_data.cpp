/*
 * Answers the "home" request: each section that the request carries is filled from what other
 * handlers tell, copied whole or boiled down to a few numbers. Most sections go through
 * AnswerSection, which turns a refusal into a section left out, so that one failing part does not
 * cost the player the others. The schedule, the battle select and the arena's picture are filled
 * without it. Nothing is kept between requests, and a few sections are given cache settings with
 * an expiry and a number to keep.
 */
#include <algorithm>

#include "sandbox/core/handlers.h"
#include "sandbox/core/refusal.h"
#include "sandbox/core/server_clock.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/campaign_content.h"

namespace Taviolo::Sandbox {
namespace {

constexpr int CACHE_LIFETIME_S = 300;

void AllowCaching(CacheSettings* settings) {
    // The expiry is a point in time and not a duration: an answer given at 1000 Unix seconds
    // expires at 1300.
    settings->set_expire_timestamp(ServerClock::UtcNow().ToUnixSeconds() + CACHE_LIFETIME_S);
    settings->set_num_to_keep(1);
}

/// Home's section of the schedule: the same events, groups, towers, milestone statuses, challenges and arenas
/// that the event screens list, so that whatever home shows leads somewhere. The rewards of tables that ran
/// out are left to the schedule's own reply, the only one that may grant them.
void AddScheduledEvents(World& world, HomeScheduledEventsResponse& events) {
    GetScheduledEventsResponse schedule;
    // This is called directly and not through AnswerSection, so a Refusal thrown inside it would
    // end the whole home request and not just this section.
    FillScheduledEvents(world, schedule);
    *events.mutable_scheduled_events() = schedule.scheduled_events();
    *events.mutable_event_groups() = schedule.event_groups();
    *events.mutable_tower_events() = schedule.tower_events();
    *events.mutable_milestone_reward_statuses() = schedule.milestone_reward_statuses();
    *events.mutable_leaderboard_challenge_definitions() = schedule.lc_definitions();
    *events.mutable_limited_time_arenas() = schedule.limited_time_arenas();
}

/// Answers one section of home by its own handler. A section whose handler is missing or refuses is left out
/// of the reply, as a server would, and the rest is answered: the refusal undid only that section's changes.
template <class Request, class Response>
bool AnswerSection(World& world, const std::string& rpcName, const Request& request, Response& response) {
    // Only a Refusal is swallowed. Any other exception passes on through Home, and a handler that
    // answers false ends up at the same clearing as one that refuses.
    try {
        if (Answer(world, rpcName, request, response)) {
            return true;
        }
    } catch (const Refusal&) {
    }
    // A handler may have filled part of the reply before it refused, so none of it may stay.
    // Clearing empties the message but does not unset it in its parent: a caller that passed a
    // section of the home reply itself must still clear that field, as Home does.
    response.Clear();
    return false;
}

/// Home's tower sign: how far the player is in the furthest standard map they have opened.
void AddTowerStatus(World& world, HomeTowerStatusResponse& section) {
    TowerResponse towers;
    TowerStatusResponse statuses;
    // Both replies are needed: the first has the maps and how many nodes each holds, the second
    // has the node that the player stands on. Without either the section stays untouched, and Home
    // drops it for want of a tower id.
    if (!AnswerSection(world, "tower", TowerRequest(), towers) ||
        !AnswerSection(world, "tower_status", TowerStatusRequest(), statuses)) {
        return;
    }
    for (const Tower& tower : towers.towers()) {
        for (const TowerMap& map : tower.maps()) {
            for (const TowerStatus& status : statuses.statuses()) {
                // There is no break on a match, so a later one overwrites an earlier. With
                // statuses for the first and the second map, the second is what stays. The outcome
                // rests on the order of the towers and their maps, not on that of the statuses.
                if (status.id().tower_id() == map.id().tower_id() &&
                    status.id().map_id() == map.id().map_id()) {
                    section.set_current_node(static_cast<uint32_t>(status.current_node()));
                    section.set_total_nodes(static_cast<uint32_t>(map.nodes_size()));
                    *section.mutable_tower_id() = status.id();
                }
            }
        }
    }
}

/// Home's daily events sign: the battles left today over those allowed, across the events that count them.
void AddDailyEvents(World& world, HomeDailyEventsResponse& section) {
    GetDailyEventsResponse events;
    if (!AnswerSection(world, "get_daily_events", GetDailyEventsRequest(), events)) {
        return;
    }
    GetEventStatusRequest asked;
    uint64_t total = 0;
    for (const serverproto::Event& event : events.daily_events()) {
        // An event with a limit of 0 counts no battles, so it adds nothing to the total and its
        // status is not asked for.
        if (event.battle_limit() != 0) {
            asked.add_event_content_ids(event.content_id());
            total += event.battle_limit();
        }
    }
    GetEventStatusResponse statuses;
    // Leaving here keeps the section's total at 0 although the sum is known, and Home takes a
    // total of 0 as the sign to drop the section.
    if (!AnswerSection(world, "get_event_status", asked, statuses)) {
        return;
    }
    uint64_t available = 0;
    for (const EventStatus& status : statuses.statuses()) {
        available += status.battles_remaining();
    }
    // The battles left are held to the total, so that the sign never shows more left than allowed.
    // Limits of 3 and 5 make a total of 8; if the statuses report 3 and 7 left, the sum of 10 is
    // shown as 8.
    section.set_available_battles(static_cast<uint32_t>(std::min(available, total)));
    section.set_total_battles(static_cast<uint32_t>(total));
}

/// A section that is left out of the reply is one with nothing to tell, or one that its handler refused.
void Home(World& world, const HomeRequest& request, HomeResponse& response) {
    // Each section is answered only when the request carries its field, so the work done depends
    // on what the client asks for.
    if (request.has_home_scheduled_events()) {
        AddScheduledEvents(world, *response.mutable_home_scheduled_events());
    }
    // The hill places a player when it opens to them: before that they hold no place there to tell.
    const auto& unlocked = world.Player().unlocked_features();
    if (request.has_home_koth() &&
        std::ranges::find(unlocked, static_cast<uint64_t>(Gamedata::LockableFeature::Koth)) !=
            unlocked.end()) {
        KothLobbyResponse lobby;
        // The answer goes into a local reply first, and the section is created only on success.
        // That is why this section, like the others built so, needs no clearing afterwards.
        if (AnswerSection(world, "koth_lobby", KothLobbyRequest(), lobby)) {
            HomeKothResponse& koth = *response.mutable_home_koth();
            koth.set_current_rank(static_cast<uint32_t>(lobby.player_rank()));
            koth.set_attempts_remaining(static_cast<uint32_t>(lobby.attempts_remaining()));
            koth.set_attack_cooldown_end_time(lobby.cooldown_end_time());
        }
    }
    if (request.has_home_tower_status()) {
        AddTowerStatus(world, *response.mutable_home_tower_status());
        // Asking for the mutable section above already made it present in the reply. The tower id
        // is set only when a map and a status match, so its absence means that there is nothing to
        // show.
        if (!response.home_tower_status().has_tower_id()) {
            response.clear_home_tower_status();
        }
    }
    if (request.has_home_daily_events()) {
        AddDailyEvents(world, *response.mutable_home_daily_events());
        // The total is 0 when a handler failed and also when no event of the day has a limit; the
        // section is left out in both cases.
        if (response.home_daily_events().total_battles() == 0) {
            response.clear_home_daily_events();
        }
    }
    if (request.has_home_friends()) {
        FriendsListResponse friends;
        if (AnswerSection(world, "friends_list", FriendsListRequest(), friends)) {
            *response.mutable_home_friends()->mutable_friends() = friends.friends();
        }
    }
    if (request.has_home_club_invites()) {
        GetClubInvitesResponse invites;
        if (AnswerSection(world, "get_club_invites", GetClubInvitesRequest(), invites)) {
            *response.mutable_home_club_invites()->mutable_invites() = invites.invites();
        }
    }
    if (request.has_home_club_dungeon_status()) {
        ClubDungeonStatusResponse dungeon;
        // An answer without a dungeon id has no dungeon to point to, so it counts as nothing to
        // tell even though the handler succeeded.
        if (AnswerSection(world, "club_dungeon_status", ClubDungeonStatusRequest(), dungeon) &&
            !dungeon.status().dungeon_id().empty()) {
            const ClubDungeonStatus& status = dungeon.status();
            HomeClubDungeonStatusResponse& section = *response.mutable_home_club_dungeon_status();
            // An active dungeon is not enough: the player must also be able to take part in it.
            section.set_is_playable(status.is_dungeon_active() && status.can_participate());
            section.set_dungeon_id(status.dungeon_id());
        }
    }
    if (request.has_home_club_inventory_request()) {
        GetClubItemInventoryResponse inventory;
        if (AnswerSection(world, "get_club_item_inventory", GetClubItemInventoryRequest(), inventory)) {
            *response.mutable_home_club_inventory_response()->mutable_inventory() =
                inventory.club_item_inventory();
        }
    }
    if (request.has_home_raid_pending_rewards_request()) {
        GetPendingRewardsResponse pending;
        if (AnswerSection(world, "get_pending_raid_rewards", GetPendingRewardsRequest(), pending)) {
            *response.mutable_home_raid_pending_rewards_response()->mutable_pending_rewards() =
                pending.pending_rewards();
        }
    }
    if (request.has_home_lta_status_request()) {
        GetLimitedTimeArenaStatusesResponse arenas;
        if (AnswerSection(world, "get_limited_time_arena_statuses", GetLimitedTimeArenaStatusesRequest(),
                          arenas)) {
            *response.mutable_home_lta_status_response()->mutable_lta_statuses() = arenas.statuses();
        }
    }
    if (request.has_home_battle_select()) {
        HomeBattleSelectResponse& battleSelect = *response.mutable_home_battle_select();
        // The campaign whose battles pay bonus loot, as its details tell.
        battleSelect.add_bonus_loot_game_mode_ids(BONUS_LOOT_CAMPAIGN);
        battleSelect.set_bonus_loot_expire_timestamp(BonusLootEnd(world));
        // The lock is told only while its end lies ahead. An end equal to the present time already
        // counts as open, and no modifier is added.
        if (const uint64_t opens = TimeLockEnd(world); opens > world.Now()) {
            CampaignModifier& timeLock = *battleSelect.add_modifiers();
            timeLock.set_campaign_id(TIME_LOCKED_CAMPAIGN_ID);
            timeLock.set_locked_end_time(opens);
        }
        AllowCaching(response.mutable_home_battle_select_cache_settings());
    }
    if (request.has_home_pvp()) {
        response.mutable_home_pvp()->set_home_pvp_asset("ui_battle_modes/arena");
        AllowCaching(response.mutable_home_pvp_cache_settings());
    }
    // From here on, several handlers write straight into the home reply. The request is tested
    // first, so the section is not even created unless it was asked for; when the handler fails,
    // the emptied section has to be unset as well.
    if (request.has_home_store() &&
        !AnswerSection(world, "home_store", request.home_store(), *response.mutable_home_store())) {
        response.clear_home_store();
    }
    if (request.has_home_club_donations() &&
        !AnswerSection(world, "home_club_donations", request.home_club_donations(),
                       *response.mutable_home_club_donations())) {
        response.clear_home_club_donations();
    }
    if (request.has_home_player_activity()) {
        if (AnswerSection(world, "home_player_activity", request.home_player_activity(),
                          *response.mutable_home_player_activity())) {
            // The cache settings go out only with a real answer, so that a section left out is not
            // accompanied by an expiry.
            AllowCaching(response.mutable_home_player_activity_cache_settings());
        } else {
            response.clear_home_player_activity();
        }
    }
    if (request.has_home_club_war() &&
        !AnswerSection(world, "home_club_war", request.home_club_war(), *response.mutable_home_club_war())) {
        response.clear_home_club_war();
    }
    if (request.has_home_raid_statuses_request() &&
        !AnswerSection(world, "home_get_raid_statuses", request.home_raid_statuses_request(),
                       *response.mutable_home_raid_statuses_response())) {
        response.clear_home_raid_statuses_response();
    }
    // The local reply is declared in the condition because the call fills it there, after the
    // request has been tested, and the body reads it.
    if (InboxUnreadCountResponse unread;
        request.has_home_inbox() &&
        AnswerSection(world, "count_unread_inbox_messages", InboxUnreadCountRequest(), unread)) {
        response.mutable_home_inbox()->set_unread_count(static_cast<uint32_t>(unread.count()));
    }
}
SANDBOX_READ("home", Home);

}  // namespace
}  // namespace Taviolo::Sandbox

/*
 * Supplies two constant tables, keyed by request name, that account for requests the census alone
 * can't explain. `Requests` merges the first with the census places into its rows, while
 * `PlayTheFailure` consults the second when a failed call has shown the player nothing. Both are
 * built on first call and unchanged afterwards.
 */
#include "support/every_failure.h"

namespace Taviolo {

// A request listed here without a census place still gets a row, so `PlaceOf` finds `cheat` but
// then throws that no place sends it; a name in neither table throws that the stubs send none.
const std::map<std::string, std::string>& EveryFailure::NeverSent() {
    // The combined home request carries these as its parts; no screen asks for one alone.
    static const std::string PART_OF_HOME = "a part of the combined home request, never asked for alone";
    // The quests' chapters are synchronised as a whole ("sync_quest_chapters"); their own calls have no
    // caller.
    static const std::string QUESTS_SYNCED =
        "no code of the client calls it: the quests are synchronised whole";
    static const std::string NO_CALLER = "no code of the client calls it";
    // The keys must be unique: a map built from a list keeps one entry per key and drops a
    // repeated one without an error.
    static const std::map<std::string, std::string> reasons{
        {"auth", "the transport's sign-in by HTTP, which nothing calls: the client signs in with auth_token"},
        {"campaign_map_detail", NO_CALLER},
        {"cheat", NO_CALLER},
        {"claim_all_quest_goal_rewards", QUESTS_SYNCED},
        {"claim_chapter_reward", QUESTS_SYNCED},
        {"claim_quest_goal_reward", QUESTS_SYNCED},
        {"club_dungeon_attempts", NO_CALLER},
        {"club_member_leaderboard",
         "sent only by the club leaderboards opened on the dungeon's members, which nothing opens: the "
         "board's "
         "openers name the raids' boards and the dungeon's, and no tab leads to the members'"},
        {"find_clubs", NO_CALLER},
        {"friends_list_invite_url", NO_CALLER},
        {"get_leaderboard_challenge_pendingRewards", NO_CALLER},
        {"get_leaderboard_challenge_status", NO_CALLER},
        {"get_quest_chapters", QUESTS_SYNCED},
        {"get_unit_status", NO_CALLER},
        {"home_battle_select", PART_OF_HOME},
        {"home_club_dungeon_status", PART_OF_HOME},
        {"home_club_inventory", PART_OF_HOME},
        {"home_club_invites", PART_OF_HOME},
        {"home_club_war", PART_OF_HOME},
        {"home_daily_events", PART_OF_HOME},
        {"home_friends", PART_OF_HOME},
        {"home_get_raid_statuses", PART_OF_HOME},
        {"home_inbox", PART_OF_HOME},
        {"home_koth", PART_OF_HOME},
        {"home_lta_statuses", PART_OF_HOME},
        {"home_player_activity", PART_OF_HOME},
        {"home_pvp", PART_OF_HOME},
        {"home_raid_pending_rewards", PART_OF_HOME},
        {"home_scheduled_events", PART_OF_HOME},
        {"home_showcase", PART_OF_HOME},
        {"home_stamp_status", PART_OF_HOME},
        {"home_store", PART_OF_HOME},
        {"home_tower_status", PART_OF_HOME},
        {"multiplayer_battle_end", NO_CALLER},
        {"refresh_club_dungeon", NO_CALLER},
        {"restart_raid", NO_CALLER},
        {"start_chapter", QUESTS_SYNCED},
        {"store_ad_reward", NO_CALLER},
    };
    return reasons;
}

// An entry excuses only the silence: the checks for a scrim, for something to tap, for a way on
// and for exceptions still run.
const std::map<std::string, std::string>& EveryFailure::Unasked() {
    // The reason ends up in the printed output, as "(unasked: the ad chest read again ...)", so it
    // should read well there.
    static const std::map<std::string, std::string> reasons{
        {"get_current_leaderboard_challenges",
         "the challenges read for the toast of the points that a battle earned, as the server counts them: "
         "without them the toast does not come, and the challenge's own screen shows the points"},
        {"get_rv_free_pack_item",
         "the ad chest read again as the day turns or the level rises: until it is read, no reveal offers "
         "it"},
    };
    // It must be the same map on each call, since `PlayTheFailure` compares an iterator from one
    // call with the `end()` of another.
    return reasons;
}

}  // namespace Taviolo

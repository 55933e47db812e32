#include "sandbox/core/handlers.h"

#include "engine/core/encoding.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"

namespace Taviolo::Sandbox {
namespace {

std::map<Moment, std::vector<void (*)(World&)>>& Hooks() {
    static std::map<Moment, std::vector<void (*)(World&)>> hooks;
    return hooks;
}

std::vector<SocketRoute>& SocketRoutes() {
    static std::vector<SocketRoute> routes;
    return routes;
}

}  // namespace

std::multimap<std::string, RpcHandler>& RpcHandlers() {
    static std::multimap<std::string, RpcHandler> handlers;
    return handlers;
}

const std::set<std::string, std::less<>>& ReadingRpcs() {
    static const std::set<std::string, std::less<>> reads{
        "campaign_detail",
        "club_activities",
        "club_dungeon",
        "club_dungeon_doors",
        "club_dungeon_status",
        "club_leaderboard",
        "club_member_leaderboard",
        "club_war",
        "club_war_club_defenses",
        "club_war_node_detail",
        "club_war_rewards",
        "club_war_tiered_rewards",
        "count_unread_inbox_messages",
        "filter_clubs",
        "find_player",
        "friends_list",
        "get_blocked_users",
        "get_carousel_items",
        "get_club",
        "get_club_contributions",
        "get_club_invites",
        "get_club_item_inventory",
        "get_club_raid_leaderboard_rank",
        "get_current_leaderboard_challenges",
        "get_current_limited_time_arenas",
        "get_daily_events",
        "get_daily_login",
        "get_event_milestone_contributions",
        "get_event_milestone_rewards",
        "get_event_status",
        "get_expedition_boss_leaderboard",
        "get_expedition_definition",
        "get_expedition_leaderboard",
        "get_expedition_progress",
        "get_expedition_status",
        "get_floor_layout",
        "get_inbox_messages",
        "get_leaderboard_challenge_club_leaderboard",
        "get_leaderboard_challenge_global_leaderboard",
        "get_leaderboard_challenge_leaderboard",
        "get_limited_time_arena_statuses",
        "get_marked_rooms",
        "get_pending_raid_rewards",
        "get_player_club_support_status",
        "get_raid_club_members_damage",
        "get_raid_leaderboard",
        "get_raid_status",
        "get_raid_tiers_status",
        "get_room_info",
        "get_rv_free_pack_item",
        "get_scheduled_raids",
        "home",
        "home_club_donations",
        "home_club_war",
        "home_get_raid_statuses",
        "home_store",
        "iap_catalog",
        "item_find",
        "koth_battle_history",
        "koth_lobby",
        "koth_rank_reward_preview",
        "leaderboard",
        "maxed_units_and_spells",
        "meta",
        "player",
        "player_profile",
        "pvp_lobby",
        "pvp_rank_reward_preview",
        "shipments",
        "social_pvp_challenges",
        "stamp_status",
        "store",
        "store_item",
        "store_item_info",
        "tower",
        "tower_status",
    };
    return reads;
}

bool Answer(World& world, const std::string& rpcName, const ProtoMessage& request, ProtoMessage& response) {
    const RpcHandler* handler = Lists::ValueOrNull(RpcHandlers(), rpcName);
    if (handler == nullptr) {
        return false;
    }
    if (handler->RequestType->GetDescriptor() != request.GetDescriptor() ||
        handler->ResponseType->GetDescriptor() != response.GetDescriptor()) {
        throw std::logic_error("These are not the messages of " + rpcName);
    }
    world.Attempt([&](World& part) { handler->Answer(part, request, response); });
    return true;
}

void RunHooks(World& world, Moment moment) {
    for (const auto hook : Lists::ValueOr(Hooks(), moment)) {
        hook(world);
    }
}

HookRegistration::HookRegistration(Moment moment, void (*function)(World&)) {
    Hooks()[moment].push_back(function);
}

std::string QueryValue(std::string_view target, const std::string& key) {
    for (const std::string& piece : Strings::SplitAtAny(target, "?&")) {
        if (piece.starts_with(key + "=")) {
            return Encoding::PercentDecode(piece.substr(key.size() + 1));
        }
    }
    return {};
}

const SocketRoute* FindSocketRoute(std::string_view target) {
    return Lists::FindOrNull(SocketRoutes(),
                             [&](const SocketRoute& route) { return target.starts_with(route.Path); });
}

SocketRegistration::SocketRegistration(SocketRoute route) {
    SocketRoutes().push_back(route);
}

}  // namespace Taviolo::Sandbox

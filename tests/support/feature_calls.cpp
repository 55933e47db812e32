/*
 * Keeps a table of the sandbox server's calls, each row tied to a feature, to a reason why it
 * needs none, or to what its request names, and plays rows against a server to see whether closed
 * features refuse them. FeatureCalls builds the table, CallsWithoutRows compares it with the
 * registered handlers, and FeatureFaultsOf plays one row. Playing edits the server's world:
 * everything is opened, the request made, features closed, the call answered, and everything
 * opened again. Findings are sentences, and an empty list means no fault. Only a row whose call
 * has a handler can be played.
 */
#include "support/feature_calls.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/lists.h"
#include "engine/core/strings.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/refusal.h"
#include "sandbox/events/event_content.h"
#include "sandbox/home/activities.h"
#include "sandbox/pve/tower_content.h"

namespace Taviolo {
namespace {

using Feature = Gamedata::LockableFeature;
using Message = google::protobuf::Message;

/// Past the level of every feature of the content.
constexpr uint64_t PAST_EVERY_LOCK = 60;
// The end of a refusal's text, which follows the feature's name, hence the leading space. It has
// to match the server's wording: if that changed, closed features would be reported as refused for
// another reason, and the checks for an unwanted refusal would find nothing.
constexpr std::string_view NOT_OPEN = " is not open to the player";

// Rows that record a call whose feature depends on the request's content. They carry no Forge, so
// FeatureFaultsOf skips them, and they serve only to give the call a row for CallsWithoutRows.
void AddJudged(std::vector<FeatureCall>& rows, const std::string& why,
               std::initializer_list<const char*> calls) {
    for (const char* call : calls) {
        rows.push_back({.Call = call, .Why = why, .IsJudgedByWhatItNames = true});
    }
}

// Rows of calls that belong wholly to one feature. With no Forge they are sent as an empty
// request, and FeatureFaultsOf plays each in all three states of Closing.
void Add(std::vector<FeatureCall>& rows, Feature feature, std::initializer_list<const char*> calls) {
    for (const char* call : calls) {
        rows.push_back({.Call = call, .Feature = feature});
    }
}

// Rows that leave Feature unset and give the reason in Why. They are meant for the opposite check:
// the call must not be turned away by a feature while all of them are closed.
void AddNone(std::vector<FeatureCall>& rows, const std::string& why,
             std::initializer_list<const char*> calls) {
    for (const char* call : calls) {
        rows.push_back({.Call = call, .Why = why});
    }
}

/// A claim of a season pass task, on the season pass's screens only, and of a daily activity, shown from the
/// start.
void AddActivityCalls(std::vector<FeatureCall>& rows) {
    constexpr uint64_t ACTIVITY_ID = 990001;
    const auto claimOf = [](Sandbox::PlayerActivityType type) {
        // Puts the activity into the world and then names it in the request, so the claim has
        // something to find. The type is captured by value because the closure is kept in the
        // table long after this function and its loop have ended.
        return [type](Sandbox::World& world) -> std::unique_ptr<Message> {
            Sandbox::PutActivity(world, ACTIVITY_ID, type, "a task", "a task done", 1, 1);
            auto request = std::make_unique<Sandbox::ClaimActivityRequest>();
            request->set_definition_id(ACTIVITY_ID);
            return request;
        };
    };
    for (const auto type : {Sandbox::SEASONAL_PLAYER_ACTIVITY, Sandbox::SEASONAL_FREE_PLAYER_ACTIVITY}) {
        rows.push_back({.Call = "claim_activity",
                        .Feature = Feature::PassportSeason,
                        .IsJudgedByWhatItNames = true,
                        .Forge = claimOf(type)});
    }
    rows.push_back(
        {.Call = "claim_activity",
         .Why = "the daily activities, the achievements and a campaign's tasks, shown from the start",
         .IsJudgedByWhatItNames = true,
         .Forge = claimOf(Sandbox::DAILY_PLAYER_ACTIVITY)});
}

/// A squad kept in the library of saved squads, and one kept for a mode.
void AddSquadCalls(std::vector<FeatureCall>& rows) {
    const auto squadOf = [](Gamedata::GameMode mode) {
        return [mode](Sandbox::World& world) -> std::unique_ptr<Message> {
            auto request = std::make_unique<Sandbox::SetPlayerSquadSelectionRequest>();
            request->mutable_squad_selection()->set_game_mode(static_cast<int32_t>(mode));
            // Takes the player's first unit, so the world must hold a player with at least one.
            request->mutable_squad_selection()->add_unit_ids(
                world.Player().unit_inventory(0).definition_id());
            return request;
        };
    };
    rows.push_back({.Call = "set_squad_selection",
                    .Feature = Feature::SavedSquads,
                    .IsJudgedByWhatItNames = true,
                    .Forge = squadOf(Gamedata::GameMode::GAME_MODE_SAVED_SQUADS)});
    rows.push_back({.Call = "set_squad_selection",
                    .Why = "the squad of a mode, kept from every squad screen",
                    .IsJudgedByWhatItNames = true,
                    .Forge = squadOf(Gamedata::GameMode::GAME_MODE_CAMPAIGN)});
}

/// A call of the event that it names, once for a daily event and once for a scheduled one.
void AddEventCalls(std::vector<FeatureCall>& rows) {
    // The two events give four rows, as both calls are made for each. The same call therefore
    // stands under two features, and only the event id in its request tells the server which one
    // applies.
    for (const auto& [feature, eventId] : {std::pair{Feature::DailyEvents, Sandbox::DAILY_HUNT_ID},
                                           std::pair{Feature::ScheduledEvents, Sandbox::EMBER_TRIAL_ID}}) {
        rows.push_back({.Call = "claim_event_reward_chest",
                        .Feature = feature,
                        .IsJudgedByWhatItNames = true,
                        .Forge = [eventId](Sandbox::World&) {
                            auto request = std::make_unique<Sandbox::ClaimEventRewardChestRequest>();
                            request->mutable_event_id()->set_event_content_id(eventId);
                            return request;
                        }});
        rows.push_back({.Call = "refresh_battle_limit",
                        .Feature = feature,
                        .IsJudgedByWhatItNames = true,
                        .Forge = [eventId](Sandbox::World&) {
                            auto request = std::make_unique<Sandbox::RefreshEventBattleLimitRequest>();
                            request->set_event_content_id(eventId);
                            return request;
                        }});
    }
}

/// A call of the tower map that it names, once for a standing tower and once for an event's.
void AddTowerCalls(std::vector<FeatureCall>& rows) {
    for (const auto& [feature, towerId] : {std::pair{Feature::Tower, Sandbox::STANDARD_TOWER_ID},
                                           std::pair{Feature::ScheduledEvents, Sandbox::EMBER_TOWER_ID}}) {
        const auto mapOf = [towerId](Sandbox::World& world) {
            // The id is copied out before OpenTowerMap changes the world, so it does not depend on
            // what that does to the tower's data. The tower must exist in the world and have at
            // least one map, for neither is tested here.
            Sandbox::TowerIdentifier id = Sandbox::FindTower(world, towerId)->maps(0).id();
            Sandbox::OpenTowerMap(world, id);
            return id;
        };
        rows.push_back({.Call = "refresh_tower",
                        .Feature = feature,
                        .IsJudgedByWhatItNames = true,
                        .Forge = [mapOf](Sandbox::World& world) {
                            auto request = std::make_unique<Sandbox::RefreshTowerRequest>();
                            *request->mutable_id() = mapOf(world);
                            return request;
                        }});
        rows.push_back({.Call = "claim_tower_progression_loot",
                        .Feature = feature,
                        .IsJudgedByWhatItNames = true,
                        .Forge = [mapOf](Sandbox::World& world) {
                            auto request = std::make_unique<Sandbox::ClaimTowerProgressionLootRequest>();
                            *request->mutable_id() = mapOf(world);
                            return request;
                        }});
    }
}

// A call may have several rows when its requests fall under different features, as buy_store_item
// and claim_activity do. A new handler needs a row here, or CallsWithoutRows reports it. Names are
// matched as exact strings, so a misspelt one is reported twice over: the handler has no row, and
// the row has no handler.
std::vector<FeatureCall> MakeRows() {
    std::vector<FeatureCall> rows;
    AddNone(rows, "the device's start, its login and the player's record",
            {"meta", "auth_token", "auth", "player", "age_gate", "update_player_profile", "skip_tutorial",
             "player_profile", "set_active_benefits_are_visible", "koth_send_payout"});
    AddNone(rows, "home and its signs, whatever is locked",
            {"home", "sync_quest_chapters", "dismiss_contextual_message", "get_carousel_items",
             "stamp_status", "home_player_activity", "home_club_donations",
             "get_current_leaderboard_challenges", "get_scheduled_events", "get_event_status",
             "get_expedition_definition", "count_unread_inbox_messages", "tower", "tower_status"});
    AddNone(rows, "the collection and the unit screens, open from the start",
            {"promote_unit", "train_unit", "gear_tier_up", "equip_all_gear", "equip_unit_skin", "craft_item",
             "ability_upgrade", "spell_upgrade", "equip_gear", "buy_and_equip_gear", "buy_and_equip_all_gear",
             "equip_emote"});
    AddNone(
        rows, "energy, activities and squads of every mode",
        {"energy_refresh", "convert_gems_to_currency", "maxed_units_and_spells", "redeem_redemption_code"});
    AddNone(rows, "the store's lists, offers and purchases, shown and granted from every screen",
            {"store", "store_item", "store_item_info", "iap_catalog", "buy_store_item_direct",
             "get_rv_free_pack_item", "friend_gift_select"});
    AddNone(rows, "the battles and boards of more than one mode",
            {"cancel_matchmaking", "multiplayer_battle_result", "pvp_lobby", "decline_match", "leaderboard",
             "get_current_limited_time_arenas", "get_limited_time_arena_statuses", "campaign_detail",
             "buy_pve_refresh", "get_event_milestone_rewards", "get_event_milestone_contributions",
             "claim_event_milestone_reward"});
    AddNone(rows,
            "the end of a battle that its start let in, taken as the battle was once the feature closes",
            {"pve_battle_end", "event_battle_end", "tower_battle_end", "tower_event_battle_end",
             "raid_battle_end", "raid_battle_quit", "club_dungeon_battle_end", "club_expedition_battle_end",
             "club_war_battle_result", "koth_battle_result", "limited_time_arena_battle_result"});
    AddNone(rows, "a reward earned while the feature was open, claimed wherever it is shown",
            {"claim_pending_raid_reward", "claim_reward", "claim_streak_reward"});
    AddNone(rows, "offered by club membership, friendship or an invitation, on screens of other features",
            {"invite_to_club", "get_club", "request_club_support", "friends_list", "friends_list_modify",
             "update_player_availability", "update_receive_player_online_popups_status"});
    AddJudged(rows, "a battle's start, of the campaign, event, tower or mode that it names",
              {"pve_battle_start", "instant_battle", "event_battle_start", "instant_battle_event",
               "instant_battle_all_daily_events", "tower_battle_start", "tower_event_battle_start",
               "tower_auto_win", "tower_event_auto_win", "instant_battle_tower_event", "coop_find_match",
               "coop_invite_to_match", "coop_accept_match"});
    rows.push_back(
        {.Call = "buy_store_item",
         .Feature = Feature::Store,
         .IsJudgedByWhatItNames = true,
         .Forge = [](Sandbox::World&) { return std::make_unique<Sandbox::BuyStoreItemRequest>(); }});
    rows.push_back({.Call = "buy_store_item",
                    .Why = "a purchase paid for in the phone's store, granted whenever it is handed over",
                    .IsJudgedByWhatItNames = true,
                    .Forge = [](Sandbox::World&) {
                        // The same call as the row before, set apart only by the product id. The
                        // product need not exist: this row has no feature, so a refusal for an
                        // unknown product is no fault, and only one that names a closed feature
                        // is.
                        auto request = std::make_unique<Sandbox::BuyStoreItemRequest>();
                        request->set_iap_product_id("any_product");
                        return request;
                    }});
    AddActivityCalls(rows);
    AddSquadCalls(rows);
    AddEventCalls(rows);
    AddTowerCalls(rows);

    // These calls go out with no field set, so the server has to judge the feature before it reads
    // the request. A handler that first stumbled over an empty field would give either another
    // refusal or no refusal at all, and FaultWhile reports both while the feature is closed.
    Add(rows, Feature::Clubs,
        {"filter_clubs",
         "create_club",
         "autojoin_club",
         "cancel_invite_to_club",
         "get_club_invites",
         "kick_club_member",
         "get_club_contributions",
         "update_club",
         "promote_club_member",
         "demote_club_member",
         "approve_invite_to_club",
         "reject_invite_to_club",
         "club_activities",
         "request_club_item",
         "donate_club_item",
         "fulfill_club_support",
         "fulfill_all_club_support",
         "get_player_club_support_status",
         "get_raid_leaderboard",
         "club_leaderboard",
         "club_member_leaderboard",
         "club_dungeon_status",
         "club_war",
         "get_scheduled_raids",
         "get_club_raid_leaderboard_rank",
         "get_club_item_inventory"});
    Add(rows, Feature::ClubDungeon,
        {"club_dungeon", "club_dungeon_battle_start", "club_dungeon_doors", "select_club_dungeon_door",
         "bonus_club_dungeon_attempt"});
    Add(rows, Feature::Raids,
        {"get_raid_status", "get_pending_raid_rewards", "home_get_raid_statuses", "get_raid_tiers_status",
         "start_raid", "get_raid_club_members_damage", "forfeit_raid", "raid_battle_start"});
    Add(rows, Feature::ClubWar,
        {"club_war_register_member", "club_war_unregister_member", "club_war_rewards", "club_war_open_reward",
         "club_war_tiered_rewards", "home_club_war", "club_war_node_detail", "club_war_set_node_target",
         "club_war_capture_undefended_node", "club_war_club_defenses", "club_war_make_defense",
         "club_war_delete_defense", "club_war_set_defense", "club_war_unset_defense",
         "club_war_battle_start"});
    Add(rows, Feature::Chat,
        {"send_message", "block_user", "unblock_user", "get_blocked_users", "chat_report"});
    Add(rows, Feature::SocialPvp,
        {"send_social_pvp_open_challenge", "modify_social_pvp_invite", "social_pvp_challenges",
         "social_pvp_squad_update", "social_pvp_match"});
    Add(rows, Feature::Friends, {"reset_missed_social_pvp_invites", "social_grant_item", "find_player"});
    Add(rows, Feature::Inbox,
        {"get_inbox_messages", "mark_inbox_message_as_read", "mark_all_inbox_messages_as_read",
         "mark_inbox_message_as_claimed", "mark_inbox_message_as_deleted"});
    Add(rows, Feature::Koth,
        {"koth_lobby", "koth_battle_start", "koth_challenge_battle_start", "koth_battle_history",
         "koth_clear_cooldown", "refresh_koth_attempts", "koth_rank_reward_preview"});
    Add(rows, Feature::Pvp, {"pvp_find_match", "pvp_rank_reward_preview"});
    Add(rows, Feature::LeaderboardChallenge,
        {"activate_leaderboard_challenge", "get_leaderboard_challenge_global_leaderboard",
         "get_leaderboard_challenge_leaderboard", "get_leaderboard_challenge_club_leaderboard"});
    Add(rows, Feature::LimitedTimeArena,
        {"claim_limited_time_arena_reward", "limited_time_arena_rewards_increase",
         "limited_time_arena_registration", "refresh_units_stamina", "limited_time_arena_battle_start"});
    Add(rows, Feature::PassportSeason, {"buy_passport_season_level"});
    Add(rows, Feature::Shipments,
        {"shipments", "buy_shipment_item", "buy_all_shipment_items", "refresh_shipment"});
    Add(rows, Feature::ItemFind, {"item_find"});
    Add(rows, Feature::Store, {"home_store"});
    Add(rows, Feature::Expeditions,
        {"get_floor_layout", "get_marked_rooms", "mark_room", "get_room_info", "claim_chest_room",
         "deploy_units", "get_expedition_boss_leaderboard", "get_expedition_status", "start_expedition",
         "get_expedition_progress", "get_expedition_leaderboard", "club_expedition_battle_start"});
    Add(rows, Feature::ThaumarStone, {"equip_thaumar_stone", "unequip_thaumar_stone", "swap_thaumar_stone"});
    Add(rows, Feature::TimeSettings, {"update_player_time_settings"});
    Add(rows, Feature::EmailConnect, {"set_last_known_email_connect_state"});
    Add(rows, Feature::AccountLinking,
        {"generate_account_link_code", "enter_account_link_code", "verify_account_link_code"});
    Add(rows, Feature::DailyLogin,
        {"get_daily_login", "claim_daily_login", "buy_expired_daily_login", "claim_daily_login_bonus"});
    Add(rows, Feature::DailyReward, {"claim_daily_reward"});
    Add(rows, Feature::DailyEnergyGift, {"claim_energy_gift"});
    Add(rows, Feature::DailyEvents, {"get_daily_events"});
    Add(rows, Feature::ScheduledEvents, {"activate_event_group"});
    Add(rows, Feature::AdRewardedEnergy, {"ad_rewarded_energy"});
    Add(rows, Feature::BonusGenerateEnergy, {"generate_bonus_energy"});
    return rows;
}

// The outcome of one call. An empty Refusal covers two cases, a call that was answered and one
// that failed with some other exception, and the checks treat them alike.
struct Asked {
    /// The refusal's reason, when refused.
    std::optional<std::string> Refusal;
    // Has a meaning only beside a Refusal; FaultWhile demands it of every refusal given for a
    // closed feature.
    bool IsClientFault = false;
};

Asked Ask(Sandbox::World& world, const std::string& call, const Message& request) {
    // The call must be registered, since the result of find is used untested. CallsWithoutRows is
    // what reveals a row whose call is not.
    const Sandbox::RpcHandler& handler = Sandbox::RpcHandlers().find(call)->second;
    // New gives an empty message of the handler's own response type and hands over its ownership,
    // hence the unique_ptr. The content is dropped at the end: only the refusal matters.
    const std::unique_ptr<Message> response(handler.ResponseType->New());
    Asked asked;
    // C++ takes the first clause that fits, so the two specific ones stand before std::exception.
    // No standard exception leaves this function, which lets the callers reach their second
    // OpenEvery even after a failed call.
    try {
        Sandbox::Answer(world, call, request, *response);
    } catch (const Sandbox::ClientFault& fault) {
        asked = {.Refusal = fault.what(), .IsClientFault = true};
    } catch (const Sandbox::Refusal& refusal) {
        asked = {.Refusal = refusal.what()};
    } catch (const std::exception&) {
        // A request with none of its fields set may trip a handler: what matters here is only that no
        // feature stood in its way.
    }
    return asked;
}

// Brings the player to the state from which each check starts and to which it returns. A feature
// can be shut in two ways, by missing from the unlocked list or by standing in the disabled one,
// so both are reset. Other traces of a call, such as an activity that a Forge put there, stay in
// the world.
void OpenEvery(Sandbox::World& world) {
    Sandbox::PutAtLevel(world, PAST_EVERY_LOCK);
    for (const Feature feature : Gamedata::EnumValuesLockableFeature()) {
        if (feature != Feature::INVALID) {
            Sandbox::Unlock(world, feature);
        }
    }
    world.Player().clear_disabled_features();
}

// The states in which a row's feature is played. NotReached takes it off the unlocked list,
// SwitchedOff leaves it unlocked but adds it to the disabled ones, and Open changes nothing after
// OpenEvery.
enum class Closing { NotReached, SwitchedOff, Open };

std::string_view NameOf(Closing closing) {
    // With no default, a compiler that warns of unhandled enumerators points here when Closing
    // gains a value. The empty return below is reached only by a value outside the three.
    switch (closing) {
        case Closing::NotReached:
            return "not reached";
        case Closing::SwitchedOff:
            return "switched off";
        case Closing::Open:
            return "open";
    }
    return {};
}

// Expects a world fresh from OpenEvery and shuts this one feature, leaving the others open, so
// that a refusal can be traced to it. The level is not lowered for NotReached: the unlocked list
// alone makes the difference.
void Close(Sandbox::World& world, Feature feature, Closing closing) {
    const auto index = static_cast<uint64_t>(feature);
    if (closing == Closing::NotReached) {
        auto& unlocked = *world.Player().mutable_unlocked_features();
        // std::remove moves the kept entries forward and erase cuts the rest, so every entry of
        // the feature goes, even if it was listed more than once.
        unlocked.erase(std::remove(unlocked.begin(), unlocked.end(), index), unlocked.end());
    } else if (closing == Closing::SwitchedOff) {
        world.Player().add_disabled_features(index);
    }
}

// A Forge may change the world as well as build the request, so this is called while everything is
// open and before anything is closed. Without one the request is an empty message of the handler's
// type.
std::unique_ptr<Message> RequestOf(Sandbox::World& world, const FeatureCall& row) {
    if (row.Forge) {
        return row.Forge(world);
    }
    return std::unique_ptr<Message>(Sandbox::RpcHandlers().find(row.Call)->second.RequestType->New());
}

// Returns the first thing wrong with the row in this state, or nothing. A closed feature must
// refuse, by its own name, and as the client's fault; these are tested in that order. An open one
// must only not be refused for a closed feature. For example, create_club answered while its
// feature is switched off gives a finding that ends in "switched off is answered".
std::optional<std::string> FaultWhile(Sandbox::Server& server, const FeatureCall& row, Closing closing) {
    std::optional<std::string> fault;
    server.Edit([&](Sandbox::World& world) {
        OpenEvery(world);
        const std::unique_ptr<Message> request = RequestOf(world, row);
        // Closing comes after the request is made, so that a Forge works with open features, and
        // after OpenEvery, which would undo it.
        Close(world, row.Feature, closing);
        const Asked asked = Ask(world, row.Call, *request);
        OpenEvery(world);
        const std::string what = row.Call + " with " + std::string(EnumNameLockableFeature(row.Feature)) +
                                 " " + std::string(NameOf(closing));
        const bool isForFeature = asked.Refusal && asked.Refusal->find(NOT_OPEN) != std::string::npos;
        if (closing == Closing::Open) {
            // Any other refusal passes, as an empty or made-up request may well be refused on its
            // merits. The name is not compared here, so being turned away for a different feature
            // is a fault too.
            if (isForFeature) {
                fault = what + " is refused: " + *asked.Refusal;
            }
        } else if (!asked.Refusal) {
            // Also reached when the handler threw something other than a refusal, since Ask then
            // leaves Refusal empty: the call got past the feature unrefused.
            fault = what + " is answered";
        } else if (asked.Refusal->find(std::string(EnumNameLockableFeature(row.Feature)) +
                                       std::string(NOT_OPEN)) == std::string::npos) {
            fault = what + " is refused for another reason: " + *asked.Refusal;
        } else if (!asked.IsClientFault) {
            fault = what + " is refused, but not as the client's fault";
        }
    });
    return fault;
}

// The counterpart of FaultWhile for rows without a feature. It names no state and looks for one
// thing, a refusal that ends in NOT_OPEN, whichever feature it blames.
std::optional<std::string> FaultWhileAllClosed(Sandbox::Server& server, const FeatureCall& row) {
    std::optional<std::string> fault;
    server.Edit([&](Sandbox::World& world) {
        OpenEvery(world);
        const std::unique_ptr<Message> request = RequestOf(world, row);
        // Empties the whole unlocked list but keeps the high level and leaves nothing disabled, so
        // every feature is closed by not being reached.
        world.Player().clear_unlocked_features();
        const Asked asked = Ask(world, row.Call, *request);
        OpenEvery(world);
        if (asked.Refusal && asked.Refusal->find(NOT_OPEN) != std::string::npos) {
            fault = row.Call + ", of no feature, is refused while features are closed: " + *asked.Refusal;
        }
    });
    return fault;
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the reference
// and to its rows.
const std::vector<FeatureCall>& FeatureCalls() {
    static const std::vector<FeatureCall> rows = MakeRows();
    return rows;
}

// Compares in both directions: handlers that no row mentions, then rows whose call has no handler.
// Run it before playing rows, because Ask and RequestOf look the handler up without a test.
std::vector<std::string> CallsWithoutRows(const std::vector<FeatureCall>& rows) {
    std::vector<std::string> findings;
    for (const auto& [call, handler] : Sandbox::RpcHandlers()) {
        // The second condition keeps a call that RpcHandlers yields more than once from being
        // reported each time.
        if (std::ranges::none_of(rows, [&call](const FeatureCall& row) { return row.Call == call; }) &&
            std::ranges::find(findings, call + " has no row") == findings.end()) {
            findings.push_back(call + " has no row");
        }
    }
    for (const FeatureCall& row : rows) {
        if (!Sandbox::RpcHandlers().contains(row.Call)) {
            findings.push_back(row.Call + " has a row but no handler");
        }
    }
    return findings;
}

// Raises the player to the level at which the feature opens, and never lowers them: for
// "player_level>=12" a player at 5 goes to 12 and one at 20 stays at 20. A feature found in none
// of the lists leaves the world as it was, while one with another kind of requirement throws.
void PutAtLevelOf(Sandbox::World& world, Feature feature) {
    constexpr std::string_view LEVEL_REQUIREMENT = "player_level>=";
    for (const Gamedata::LockableFeatures* features : Gamedata::List(world.Data().LockableFeatures())) {
        if (const auto* entry = Gamedata::List(features->LockableFeaturesList())
                                    .Find(&Gamedata::LockableFeatureEntry::Feature, feature)) {
            const std::string_view requirement = Gamedata::Str(entry->UnlockRequirement());
            if (!requirement.starts_with(LEVEL_REQUIREMENT)) {
                throw std::logic_error(std::string(EnumNameLockableFeature(feature)) + " opens by no level");
            }
            const auto level = Strings::Parse<uint64_t>(requirement.substr(LEVEL_REQUIREMENT.size()));
            // A level that cannot be parsed counts as 0, so the player's own level wins the
            // comparison.
            Sandbox::PutAtLevel(world, std::max<uint64_t>(world.Player().level(), level.value_or(0)));
            return;
        }
    }
}

// Plays one row and returns up to three findings, one for each state of Closing. Each run opens
// everything before and after itself, so neither the states nor the rows depend on the order in
// which they are played.
std::vector<std::string> FeatureFaultsOf(Sandbox::Server& server, const FeatureCall& row) {
    std::vector<std::string> findings;
    if (row.IsJudgedByWhatItNames && !row.Forge) {
        // The forged starts play it, with a request of each feature.
        return findings;
    }
    // Must follow the test above: rows from AddJudged have no feature set either, and would
    // otherwise be played here as calls that no feature may refuse.
    if (row.Feature == Feature::INVALID) {
        if (const auto fault = FaultWhileAllClosed(server, row)) {
            findings.push_back(*fault);
        }
        return findings;
    }
    for (const Closing closing : {Closing::NotReached, Closing::SwitchedOff, Closing::Open}) {
        if (const auto fault = FaultWhile(server, row, closing)) {
            findings.push_back(*fault);
        }
    }
    return findings;
}

}  // namespace Taviolo

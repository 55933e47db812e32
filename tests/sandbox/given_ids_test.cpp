// Every id that the sandbox's replies give the client, and that a screen sends back in a later request, names
// something that the sandbox knows: the walk sends each back to the handler that takes it, as a correct
// client would, and a refusal is a finding. Every challenge that a reply lists, its boards and the milestone
// table that it names and carries; the tower events' and the raids' tables; the arenas' challenges; the
// expedition's table.

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/services/deep_link_handler.h"
#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "gamedata/server_enums.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/refusal.h"
#include "sandbox/events/event_content.h"
#include "sandbox/server.h"
#include "sandbox/social/clubs.h"
#include "store/model/item_find_activity_places.h"
#include "support/sample_gamedata.h"

namespace Taviolo::Sandbox {
namespace {

using testing::IsEmpty;

/// Sends ids back and keeps what was refused, each with where the id came from.
class Walk {
public:
    explicit Walk(World& world) : _world(world) {}

    template <class Response>
    Response Ask(const std::string& source, const std::string& rpc, const ProtoMessage& request) {
        Response response;
        try {
            if (!Answer(_world, rpc, request, response)) {
                Findings.push_back(source + ": nothing answers " + rpc);
            }
        } catch (const Refusal& refusal) {
            Findings.push_back(source + ": " + rpc + " refused, " + refusal.what());
        }
        return response;
    }

    void MilestoneTable(const std::string& source, uint64_t tableId) {
        GetEventMilestoneRewardsRequest request;
        request.set_reward_table_id(tableId);
        Ask<GetEventMilestoneRewardsResponse>(source, "get_event_milestone_rewards", request);
    }

    void Profile(const std::string& source, const std::string& playerId) {
        if (playerId == _world.Player().id() || !_profiles.insert(playerId).second) {
            return;
        }
        PlayerProfileRequest request;
        request.set_id(playerId);
        Ask<PlayerProfileResponse>(source, "player_profile", request);
    }

    /// A club row of a challenge's board: the club, and what its members gave to the challenge's table.
    void ClubRow(const std::string& source, const std::string& clubId, uint64_t tableId) {
        ClubRequest club;
        club.set_id(clubId);
        Ask<ClubResponse>(source, "get_club", club);
        GetEventMilestoneContributionsRequest contributions;
        contributions.set_reward_table_id(tableId);
        contributions.set_club_id(clubId);
        Ask<GetEventMilestoneContributionsResponse>(source, "get_event_milestone_contributions",
                                                    contributions);
    }

    /// The boards that a challenge's screen offers, once it has begun, and a tap of each row.
    void Boards(const LeaderboardChallengeDefinition& challenge) {
        const std::string source = "challenge " + std::to_string(challenge.definition_id());
        if (challenge.start_time() > _world.Now()) {
            return;
        }
        LeaderboardChallengeIdentifier id;
        id.set_definition_id(challenge.definition_id());
        id.set_start_time(challenge.start_time());
        if (!challenge.personal_rewards().empty()) {
            GetLeaderboardChallengeLeaderboardRequest request;
            *request.mutable_leaderboard_challenge() = id;
            const auto board = Ask<GetLeaderboardChallengeLeaderboardResponse>(
                source, "get_leaderboard_challenge_leaderboard", request);
            for (const auto& row : board.entries()) {
                Profile(source + ", contest group", row.player().id());
            }
        }
        if (challenge.global_rewards().rewards_size() > 0) {
            GetLeaderboardChallengeGlobalLeaderboardRequest request;
            *request.mutable_leaderboard_challenge() = id;
            const auto board = Ask<GetLeaderboardChallengeGlobalLeaderboardResponse>(
                source, "get_leaderboard_challenge_global_leaderboard", request);
            for (const auto& row : board.entries()) {
                Profile(source + ", global board", row.player().id());
            }
        }
        if (challenge.club_global_rewards().rewards_size() > 0) {
            GetLeaderboardChallengeClubLeaderboardRequest request;
            *request.mutable_leaderboard_challenge() = id;
            const auto board = Ask<GetLeaderboardChallengeClubLeaderboardResponse>(
                source, "get_leaderboard_challenge_club_leaderboard", request);
            for (const auto& row : board.entries()) {
                // An arena's board of clubs opens no club.
                if (challenge.limited_time_arena_definition() == 0) {
                    ClubRow(source + ", club " + row.id(), row.id(), challenge.personal_milestone_table_id());
                }
            }
        }
    }

    std::vector<std::string> Findings;

private:
    World& _world;
    std::set<std::string> _profiles;
};

/// A challenge names the milestone table that it carries: its milestone button, its club rows' contributions
/// and the badges of challenges read the name, and an arena's screens open the table that it carries.
void WalkChallenge(Walk& walk, const LeaderboardChallengeDefinition& challenge) {
    const std::string source = "challenge " + std::to_string(challenge.definition_id());
    const uint64_t named = challenge.personal_milestone_table_id();
    if (challenge.has_milestone_rewards() && challenge.milestone_rewards().id() != named) {
        walk.Findings.push_back(source + ": carries table " +
                                std::to_string(challenge.milestone_rewards().id()) + " and names table " +
                                std::to_string(named));
    }
    if (named != 0) {
        walk.MilestoneTable(source, named);
    }
    if (challenge.limited_time_arena_definition() != 0 && challenge.has_milestone_rewards()) {
        walk.MilestoneTable(source + ", its arena", challenge.milestone_rewards().id());
    }
    walk.Boards(challenge);
}

/// The ids of a list of records, by the field that holds each record's id.
template <class Records, class Id>
std::set<uint64_t> IdsOf(const Records& records, Id id) {
    std::set<uint64_t> ids;
    for (const auto& record : records) {
        ids.insert((record.*id)());
    }
    return ids;
}

/// Home's section lists what the event screens list, and nothing else: an event, a group or a challenge that
/// home's marquee shows and the schedule does not can never be opened.
void ExpectHomeListsOnlyTheSchedules(Walk& walk, const GetScheduledEventsResponse& schedule,
                                     const HomeScheduledEventsResponse& home) {
    const auto compare = [&](const std::string& what, const std::set<uint64_t>& listed,
                             const std::set<uint64_t>& scheduled) {
        for (const uint64_t id : listed) {
            if (!scheduled.contains(id)) {
                walk.Findings.push_back("home: lists " + what + " " + std::to_string(id) +
                                        ", which the schedule does not");
            }
        }
    };
    compare("event", IdsOf(home.scheduled_events(), &serverproto::Event::content_id),
            IdsOf(schedule.scheduled_events(), &serverproto::Event::content_id));
    compare("group", IdsOf(home.event_groups(), &EventGroup::content_id),
            IdsOf(schedule.event_groups(), &EventGroup::content_id));
    compare("tower event", IdsOf(home.tower_events(), &TowerEvent::content_id),
            IdsOf(schedule.tower_events(), &TowerEvent::content_id));
    compare("challenge",
            IdsOf(home.leaderboard_challenge_definitions(), &LeaderboardChallengeDefinition::definition_id),
            IdsOf(schedule.lc_definitions(), &LeaderboardChallengeDefinition::definition_id));
    compare("arena", IdsOf(home.limited_time_arenas(), &LimitedTimeArena::definition_id),
            IdsOf(schedule.limited_time_arenas(), &LimitedTimeArena::definition_id));
}

/// Every challenge and arena that a reply lists: the schedule's, the current ones that a reward or an arena
/// asks for, and home's.
void WalkSchedule(Walk& walk) {
    const auto schedule =
        walk.Ask<GetScheduledEventsResponse>("schedule", "get_scheduled_events", GetScheduledEventsRequest());
    for (const auto& status : schedule.milestone_reward_statuses()) {
        walk.MilestoneTable("milestone status", status.reward_table_id());
    }
    for (const auto& tower : schedule.tower_events()) {
        if (tower.milestone_reward_table_id() != 0) {
            walk.MilestoneTable("tower event " + std::to_string(tower.content_id()),
                                tower.milestone_reward_table_id());
        }
    }
    const auto current = walk.Ask<GetCurrentLeaderboardChallengesResponse>(
        "current challenges", "get_current_leaderboard_challenges", GetCurrentLeaderboardChallengesRequest());
    HomeRequest homeRequest;
    homeRequest.mutable_home_scheduled_events();
    const auto homeResponse = walk.Ask<HomeResponse>("home", "home", homeRequest);
    const HomeScheduledEventsResponse& home = homeResponse.home_scheduled_events();
    std::set<uint64_t> challenges;
    for (const auto* listed : {&schedule.lc_definitions(), &current.leaderboard_challenges(),
                               &home.leaderboard_challenge_definitions()}) {
        for (const auto& challenge : *listed) {
            if (challenges.insert(challenge.definition_id()).second) {
                WalkChallenge(walk, challenge);
            }
        }
    }
    ExpectHomeListsOnlyTheSchedules(walk, schedule, home);
    const auto arenas = walk.Ask<GetCurrentLimitedTimeArenasResponse>(
        "arenas", "get_current_limited_time_arenas", GetCurrentLimitedTimeArenasRequest());
    for (const auto* listed :
         {&schedule.limited_time_arenas(), &arenas.limited_time_arenas(), &home.limited_time_arenas()}) {
        for (const auto& arena : *listed) {
            if (arena.leaderboard_challenge_definition() != 0 &&
                !challenges.contains(arena.leaderboard_challenge_definition())) {
                walk.Findings.push_back("arena " + std::to_string(arena.definition_id()) + ": no challenge " +
                                        std::to_string(arena.leaderboard_challenge_definition()));
            }
        }
    }
}

void WalkRaids(Walk& walk) {
    const auto raids =
        walk.Ask<GetScheduledRaidsResponse>("raids", "get_scheduled_raids", GetScheduledRaidsRequest());
    for (const auto& raid : raids.raids()) {
        walk.MilestoneTable("raid " + std::to_string(raid.id()), raid.milestone_reward_table());
    }
}

/// Every tier of a raid that its status locks says why, in the server's own words: the summary's locked
/// battle button and the tier's card show that reason.
void WalkTheRaidsLocks(Walk& walk, World&) {
    const auto raids =
        walk.Ask<GetScheduledRaidsResponse>("raids", "get_scheduled_raids", GetScheduledRaidsRequest());
    for (const auto& raid : raids.raids()) {
        const std::string source = "raid " + std::to_string(raid.id());
        GetRaidTiersStatusRequest request;
        request.set_raid_id(raid.id());
        const auto tiers = walk.Ask<GetRaidTiersStatusResponse>(source, "get_raid_tiers_status", request);
        for (const TierStatus& tier : tiers.status().statuses()) {
            if (tier.is_locked() && tier.locked_description().empty()) {
                walk.Findings.push_back(source + ", tier " + std::to_string(tier.tier_index()) +
                                        ": locked, and says not why");
            }
        }
    }
}

/// Every tier of an event whose tiers open without the one before says why while it is locked: its row shows
/// that reason, and nothing else, until the server opens it.
void WalkTheEventsLocks(Walk& walk, World&) {
    const auto scheduled =
        walk.Ask<GetScheduledEventsResponse>("schedule", "get_scheduled_events", GetScheduledEventsRequest());
    const auto daily = walk.Ask<GetDailyEventsResponse>("daily", "get_daily_events", GetDailyEventsRequest());
    for (const auto* events : {&scheduled.scheduled_events(), &daily.daily_events()}) {
        for (const serverproto::Event& event : *events) {
            if (event.require_previous_tier_completion()) {
                continue;
            }
            for (const EventTier& tier : event.tiers()) {
                if (tier.battle_node().locked_key().empty()) {
                    walk.Findings.push_back("event " + std::to_string(event.content_id()) + ", tier " +
                                            std::to_string(tier.id().tier_index()) +
                                            ": says not why it is locked");
                }
            }
        }
    }
}

/// Every shipment and every offer of one that `shipments` locks says why, in English: its tab's or its row's
/// tap tells that reason.
void FindTheShipmentsLocksWithoutAReason(const ShipmentsResponse& shipments, Walk& walk) {
    const std::set<std::string> english = EnglishTextKeys();
    const auto expectReason = [&](const std::string& where, const std::string& key) {
        if (key.empty()) {
            walk.Findings.push_back(where + ": says not why it is locked");
        } else if (!english.contains(key)) {
            walk.Findings.push_back(where + ": no English text " + key);
        }
    };
    int locks = 0;
    for (const Shipment& shipment : shipments.shipments()) {
        const std::string source = "shipment " + std::to_string(shipment.def_id());
        if (shipment.is_locked()) {
            ++locks;
            expectReason(source, shipment.locked_key());
        }
        for (const ShipmentItem& item : shipment.items()) {
            if (item.is_locked()) {
                ++locks;
                expectReason(source + ", offer " + item.id(), item.locked_key());
            }
        }
    }
    if (locks == 0) {
        walk.Findings.push_back("no shipment or offer locked");
    }
}

/// The shipments of a player out of a club, whose club's shipment is locked.
void WalkTheShipmentsLocks(Walk& walk, World& world) {
    world.Player().set_club_role(INVALID_ROLE);
    FindTheShipmentsLocksWithoutAReason(
        walk.Ask<ShipmentsResponse>("shipments", "shipments", ShipmentsRequest()), walk);
}

/// The expedition's milestone screen opens the status's own table. Its board's rows open nothing.
void WalkExpedition(Walk& walk) {
    const auto status =
        walk.Ask<ExpeditionStatusResponse>("expedition", "get_expedition_status", ExpeditionStatusRequest());
    if (status.has_status() && status.status().has_milestone_reward_table()) {
        walk.MilestoneTable("expedition", status.status().milestone_reward_table().id());
    }
}

/// The tabs and offers of the store, by their ids.
struct StoreHolds {
    std::set<uint64_t> Tabs;
    std::map<uint64_t, const StoreItem*> Items;
};

StoreHolds HeldBy(const StoreResponse& store) {
    StoreHolds holds;
    for (const StoreTab& tab : store.tabs()) {
        holds.Tabs.insert(tab.id());
        for (const StoreItem& item : tab.items()) {
            holds.Items.emplace(item.id(), &item);
        }
    }
    return holds;
}

constexpr uint32_t GEMS_SUBSCRIPTION_PACK = 4;

/// Every tab and offer of `store` that the game data names, for a screen to link to: the store holds it; a
/// tab that a daily reward's button buys the first offer of holds one; and the VIP upgrade's preview, which
/// a VIP offer's details lead to, is no VIP offer itself, whose details would lead to the same store again.
void FindTheStoresNamedIds(const StoreResponse& store, const Gamedata::StoreTabIds& ids,
                           const Gamedata::VipPerks* perks, Walk& walk) {
    const StoreHolds holds = HeldBy(store);
    for (const auto& [name, tab] : std::initializer_list<std::pair<const char*, uint64_t>>{
             {"passport_tab", ids.PassportTab()},
             {"premium_currency_tab", ids.PremiumCurrencyTab()},
             {"shipments_tab", ids.ShipmentsTab()},
             {"vip_tab", ids.VipTab()}}) {
        if (!holds.Tabs.contains(tab)) {
            walk.Findings.push_back(std::string("store tab ids: ") + name + " names no tab, " +
                                    std::to_string(tab));
        }
    }
    // The arena's and the friendly battles' daily rewards buy the first offer of their tab: one that the
    // store lacks, or that holds none, opens the store's first tab with nothing bought.
    for (const auto& [name, tabId] : std::initializer_list<std::pair<const char*, uint64_t>>{
             {"daily_pvp_reward_tab", ids.DailyPvpRewardTab()},
             {"social_daily_pvp_reward_tab", ids.SocialDailyPvpRewardTab()}}) {
        const auto tab = std::ranges::find(store.tabs(), tabId, &StoreTab::id);
        if (tab == store.tabs().end()) {
            walk.Findings.push_back(std::string("store tab ids: ") + name + " names no tab, " +
                                    std::to_string(tabId));
        } else if (tab->items().empty()) {
            walk.Findings.push_back(std::string("store tab ids: ") + name + " names a tab with no offer, " +
                                    std::to_string(tabId));
        }
    }
    for (const auto& [name, item] : std::initializer_list<std::pair<const char*, uint64_t>>{
             {"grind_currency_deep_link_store_item", ids.GrindCurrencyDeepLinkStoreItem()},
             {"friend_gift_item_id", ids.FriendGiftItemId()},
             {"upgrade_preview_deep_link_store_def_id", OrEmpty(perks).UpgradePreviewDeepLinkStoreDefId()}}) {
        const auto held = holds.Items.find(item);
        if (held == holds.Items.end()) {
            walk.Findings.push_back(std::string(name) + " names no offer, " + std::to_string(item));
        } else if (std::string_view(name).starts_with("upgrade_preview") &&
                   held->second->store_pack_type() == GEMS_SUBSCRIPTION_PACK) {
            walk.Findings.push_back(std::string(name) + " names a VIP offer, whose details lead to itself");
        }
    }
}

void WalkTheStoresNamedIds(Walk& walk, World& world) {
    const Gamedata::VipPerks* perks =
        List(world.Data().VipPerks()).empty() ? nullptr : List(world.Data().VipPerks())[0];
    FindTheStoresNamedIds(walk.Ask<StoreResponse>("store", "store", StoreRequest()),
                          OrEmpty(world.Constants().StoreTabs()), perks, walk);
}

/// Every tab of `store` has a layout that the store lays its offers out in, and every offer a kind of pack
/// that the client knows: a tab without one shows no offer at all, and an offer of an unknown kind is bought
/// or told of as no pack is.
void FindTheStoresUnknownKinds(const StoreResponse& store, Walk& walk) {
    const auto& packs = Gamedata::EnumValuesStorePackType();
    for (const StoreTab& tab : store.tabs()) {
        const std::string where = "store tab " + std::to_string(tab.id());
        if (tab.item_size() == INVALID_STORE_ITEM_SIZE || !StoreItemSize_IsValid(tab.item_size())) {
            walk.Findings.push_back(where + ": a layout of " + std::to_string(tab.item_size()) +
                                    ", which the store does not lay out");
        }
        for (const StoreItem& item : tab.items()) {
            if (std::ranges::find(packs, static_cast<Gamedata::StorePackType>(item.store_pack_type())) ==
                std::end(packs)) {
                walk.Findings.push_back(where + " > offer " + std::to_string(item.id()) +
                                        ": a pack of kind " + std::to_string(item.store_pack_type()) +
                                        ", which no code knows");
            }
        }
    }
}

void WalkTheStoresKinds(Walk& walk, World&) {
    FindTheStoresUnknownKinds(walk.Ask<StoreResponse>("store", "store", StoreRequest()), walk);
}

/// Every text that a tab, an offer or a lock of the store shows is in English, and each offer that is locked
/// stands on a tab that says why: its details and its price would say nothing.
void WalkTheStoresTexts(Walk& walk, World&) {
    const std::set<std::string> english = EnglishTextKeys();
    const auto store = walk.Ask<StoreResponse>("store", "store", StoreRequest());
    const auto expectText = [&](const std::string& where, const std::string& key) {
        if (!key.empty() && !english.contains(key)) {
            walk.Findings.push_back(where + ": no English text " + key);
        }
    };
    for (const StoreTab& tab : store.tabs()) {
        const std::string source = "tab " + std::to_string(tab.id());
        expectText(source, tab.name_key());
        expectText(source + ", its lock", tab.unlock_requirement_key());
        for (const StoreItem& item : tab.items()) {
            const std::string offer = source + ", offer " + std::to_string(item.id());
            expectText(offer, item.name_key());
            expectText(offer, item.subtitle_key());
            expectText(offer, item.sticker_key());
            expectText(offer, item.magic_leap_desc());
            if (item.is_item_locked() && tab.unlock_requirement_key().empty()) {
                walk.Findings.push_back(offer + ": locked, on a tab that says not why");
            }
        }
    }
}

/// Each kind of activity that the item find lists for an item of the game data leads to a screen of
/// activities, which its row names.
void WalkTheItemFindsActivities(Walk& walk, World& world) {
    for (const Gamedata::InventoryItem* item : List(world.Data().InventoryItem())) {
        ItemFindRequest request;
        request.set_item_id(item->Id());
        const std::string source = "item find " + std::to_string(item->Id());
        const auto found = walk.Ask<ItemFindResponse>(source, "item_find", request);
        for (const int kind : found.player_activity_locations()) {
            if (ItemFindActivityPlaceOf(static_cast<PlayerActivityType>(kind)) ==
                ItemFindActivityPlace::None) {
                walk.Findings.push_back(source + ": lists activities of kind " + std::to_string(kind) +
                                        ", which no screen lists");
            }
        }
    }
}

/// Where a link leads, as a field of a reply or of the game data names it: the place and the sub-location.
struct Link {
    std::string Source;
    Gamedata::DeepLinkLocation Location = Gamedata::DeepLinkLocation::INVALID;
    std::string SubLocation;
};

/// Each link that `message` holds, at any depth: a place that it names (0 is none) and the sub-location
/// beside it; and each store tab that it names to link to, as a place of the store's tabs.
void LinksIn(const ProtoMessage& message, const std::string& source, std::vector<Link>& links) {
    const google::protobuf::Descriptor& type = *message.GetDescriptor();
    const google::protobuf::Reflection& read = *message.GetReflection();
    const auto number = [&](const google::protobuf::FieldDescriptor& field) -> uint64_t {
        switch (field.cpp_type()) {
            case google::protobuf::FieldDescriptor::CPPTYPE_INT32:
                return static_cast<uint64_t>(read.GetInt32(message, &field));
            case google::protobuf::FieldDescriptor::CPPTYPE_UINT64:
                return read.GetUInt64(message, &field);
            case google::protobuf::FieldDescriptor::CPPTYPE_INT64:
                return static_cast<uint64_t>(read.GetInt64(message, &field));
            case google::protobuf::FieldDescriptor::CPPTYPE_UINT32:
                return read.GetUInt32(message, &field);
            default:
                return 0;
        }
    };
    const std::string where = source + " > " + type.name();
    if (const auto* location = type.FindFieldByName("deep_link_location")) {
        const auto* sub = type.FindFieldByName("deep_link_sublocation");
        sub = sub != nullptr ? sub : type.FindFieldByName("deep_link_sub_location");
        if (const uint64_t place = number(*location); place != 0) {
            links.push_back({where, EnumFromServer<Gamedata::DeepLinkLocation>(place),
                             sub != nullptr ? read.GetString(message, sub) : std::string()});
        }
    }
    for (const char* name : {"store_deep_link_tab_id", "store_tab_deep_link"}) {
        if (const auto* tab = type.FindFieldByName(name); tab != nullptr && number(*tab) != 0) {
            links.push_back(
                {where + "." + name, Gamedata::DeepLinkLocation::StoreTab, std::to_string(number(*tab))});
        }
    }
    for (int index = 0; index < type.field_count(); ++index) {
        const google::protobuf::FieldDescriptor& field = *type.field(index);
        if (field.cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        if (field.is_repeated()) {
            for (int at = 0; at < read.FieldSize(message, &field); ++at) {
                LinksIn(read.GetRepeatedMessage(message, &field, at), source, links);
            }
        } else if (read.HasField(message, &field)) {
            LinksIn(read.GetMessage(message, &field), source, links);
        }
    }
}

/// Each link of the game data: a place that a row names, by the name of its field, and the sub-location
/// beside it.
void LinksIn(const nlohmann::json& node, std::vector<Link>& links) {
    if (node.is_array()) {
        for (const nlohmann::json& child : node) {
            LinksIn(child, links);
        }
        return;
    }
    if (!node.is_object()) {
        return;
    }
    for (const auto& [key, value] : node.items()) {
        if ((key == "store_deep_link_tab" || key == "store_tab_deep_link") && value.is_number() &&
            value.get<uint64_t>() != 0) {
            links.push_back(
                {"game data " + (node.contains("id") ? node["id"].dump() : std::string()) + "." + key,
                 Gamedata::DeepLinkLocation::StoreTab, std::to_string(value.get<uint64_t>())});
        }
        if (key.ends_with("deep_link_location") && value.is_string()) {
            const std::string prefix = key.substr(0, key.size() - std::string_view("location").size());
            std::string sub;
            for (const std::string& name : {prefix + "sublocation", prefix + "sub_location"}) {
                if (node.contains(name) && node[name].is_string()) {
                    sub = node[name].get<std::string>();
                }
            }
            links.push_back(
                {"game data " + (node.contains("id") ? node["id"].dump() : std::string()) + "." + key,
                 DeepLinkHandler::ParseLocation(value.get<std::string>()), sub});
        }
        LinksIn(value, links);
    }
}

/// The replies that carry what screens show and link to: home's every part, the player's record, the
/// schedule, the challenges, the inbox, the carousel, the club's activities and the raids, each by its RPC.
std::vector<std::pair<std::string, std::unique_ptr<ProtoMessage>>> AskTheReplies(Walk& walk) {
    std::vector<std::pair<std::string, std::unique_ptr<ProtoMessage>>> replies;
    const auto ask = [&](const std::string& rpc, const ProtoMessage& request, auto response) {
        replies.emplace_back(
            rpc, std::make_unique<decltype(response)>(walk.Ask<decltype(response)>(rpc, rpc, request)));
    };
    HomeRequest home;
    for (int index = 0; index < home.GetDescriptor()->field_count(); ++index) {
        const google::protobuf::FieldDescriptor* part = home.GetDescriptor()->field(index);
        if (part->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE &&
            !part->options().deprecated()) {
            home.GetReflection()->MutableMessage(&home, part);
        }
    }
    ask("home", home, HomeResponse());
    ask("player", PlayerRequest(), PlayerResponse());
    ask("get_scheduled_events", GetScheduledEventsRequest(), GetScheduledEventsResponse());
    ask("get_current_leaderboard_challenges", GetCurrentLeaderboardChallengesRequest(),
        GetCurrentLeaderboardChallengesResponse());
    ask("get_inbox_messages", InboxMessagesRequest(), InboxMessagesResponse());
    ask("get_carousel_items", CarouselItemsRequest(), CarouselItemsResponse());
    ask("club_activities", ClubActivitiesRequest(), ClubActivitiesResponse());
    ask("get_scheduled_raids", GetScheduledRaidsRequest(), GetScheduledRaidsResponse());
    return replies;
}

/// What a link to a unit, its ability or its stone, a spell or a campaign names and the game data lacks, or
/// nothing: the screen that it opens would show a blank unit, or the Go would do nothing.
std::optional<std::string> NamesNothing(const Link& link) {
    const auto holds = [](const auto* rows, uint64_t id) {
        for (const auto* row : Gamedata::List(rows)) {
            if (row->Id() == id) {
                return true;
            }
        }
        return false;
    };
    const Gamedata::StaticGamedata& data = *SampleGamedata();
    const std::string_view first = std::string_view(link.SubLocation).substr(0, link.SubLocation.find(':'));
    const std::optional<uint64_t> id = DeepLinkHandler::ParseId(first);
    switch (link.Location) {
        case Gamedata::DeepLinkLocation::UnitDetails:
        case Gamedata::DeepLinkLocation::UnitAbilityUpgrade:
        case Gamedata::DeepLinkLocation::ThaumarStone:
            return id && !holds(data.Unit(), *id) ? std::optional<std::string>("unit") : std::nullopt;
        case Gamedata::DeepLinkLocation::SpellUpgrade:
            return id && !holds(data.Spell(), *id) ? std::optional<std::string>("spell") : std::nullopt;
        case Gamedata::DeepLinkLocation::Campaign:
            return id && !holds(data.Campaign(), *id) ? std::optional<std::string>("campaign") : std::nullopt;
        default:
            return std::nullopt;
    }
}

/// Every link that a reply or the game data gives a control to follow leads to a screen (a place that a
/// screen answers, with the id that the place needs, naming a unit, a spell or a campaign that the game data
/// holds), and a link into the store names an offer or a tab that the store holds: a Go or a details button
/// would otherwise lead nowhere, or to the store's first tab.
void WalkTheLinks(Walk& walk, World&) {
    std::vector<Link> links;
    for (const auto& [rpc, reply] : AskTheReplies(walk)) {
        LinksIn(*reply, rpc, links);
    }
    LinksIn(nlohmann::json::parse(std::ifstream(TAVIOLO_BUILD_DIR "/gamedata/gamedata-static.json")), links);

    const StoreHolds holds = HeldBy(walk.Ask<StoreResponse>("store", "store", StoreRequest()));
    for (const Link& link : links) {
        if (!DeepLinkHandler::IsWellFormed(link.Location, link.SubLocation)) {
            walk.Findings.push_back(link.Source + ": a link to " +
                                    std::to_string(static_cast<int>(link.Location)) + " \"" +
                                    link.SubLocation + "\", which leads nowhere");
            continue;
        }
        if (const std::optional<std::string> kind = NamesNothing(link)) {
            walk.Findings.push_back(link.Source + ": a link to " + *kind + " \"" + link.SubLocation +
                                    "\", which the game data does not hold");
            continue;
        }
        const std::optional<uint64_t> id = DeepLinkHandler::ParseId(link.SubLocation);
        if (link.Location == Gamedata::DeepLinkLocation::Store && id && !holds.Items.contains(*id)) {
            walk.Findings.push_back(link.Source + ": a link to offer " + link.SubLocation +
                                    ", which the store does not hold");
        } else if (link.Location == Gamedata::DeepLinkLocation::StoreTab && id && !holds.Tabs.contains(*id)) {
            walk.Findings.push_back(link.Source + ": a link to tab " + link.SubLocation +
                                    ", which the store does not hold");
        }
    }
    // The walk sees links at all: the sample gives some, as the inbox's to the arena.
    if (links.empty()) {
        walk.Findings.push_back("no link found anywhere");
    }
}

/// Each text key that `message` holds at any depth, a string field named "..._key", with where it stands.
void KeysIn(const ProtoMessage& message, const std::string& source,
            std::vector<std::pair<std::string, std::string>>& keys) {
    const google::protobuf::Descriptor& type = *message.GetDescriptor();
    const google::protobuf::Reflection& read = *message.GetReflection();
    for (int index = 0; index < type.field_count(); ++index) {
        const google::protobuf::FieldDescriptor& field = *type.field(index);
        const std::string where = source + " > " + type.name() + "." + std::string(field.name());
        if (field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING && !field.is_repeated() &&
            std::string_view(field.name()).ends_with("_key")) {
            if (std::string key = read.GetString(message, &field); !key.empty()) {
                keys.emplace_back(where, std::move(key));
            }
        } else if (field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field.is_repeated()) {
                for (int at = 0; at < read.FieldSize(message, &field); ++at) {
                    KeysIn(read.GetRepeatedMessage(message, &field, at), source, keys);
                }
            } else if (read.HasField(message, &field)) {
                KeysIn(read.GetMessage(message, &field), source, keys);
            }
        }
    }
}

/// Every text key that a reply gives a screen to show is among the English texts: a key that names nothing
/// shows as a blank title, an empty bubble or a button without a word. An absent key is the controls' to
/// leave out.
void WalkTheRepliesTexts(Walk& walk, World&) {
    const std::set<std::string> english = EnglishTextKeys();
    std::vector<std::pair<std::string, std::string>> keys;
    for (const auto& [rpc, reply] : AskTheReplies(walk)) {
        KeysIn(*reply, rpc, keys);
    }
    for (const auto& [where, key] : keys) {
        if (!english.contains(key)) {
            walk.Findings.push_back(where + ": no English text " + key);
        }
    }
    if (keys.empty()) {
        walk.Findings.push_back("no text key found anywhere");
    }
}

/// Each kind that `message` holds at any depth, an enum field of a value that its enum does not name, with
/// where it stands: a control that switches on it would show a blank row or do nothing.
void UnknownKindsIn(const ProtoMessage& message, const std::string& source,
                    std::vector<std::string>& findings) {
    const google::protobuf::Descriptor& type = *message.GetDescriptor();
    const google::protobuf::Reflection& read = *message.GetReflection();
    for (int index = 0; index < type.field_count(); ++index) {
        const google::protobuf::FieldDescriptor& field = *type.field(index);
        const auto expectNamed = [&](int value) {
            if (field.enum_type()->FindValueByNumber(value) == nullptr) {
                findings.push_back(source + " > " + type.name() + "." + std::string(field.name()) +
                                   ": kind " + std::to_string(value) + ", which no code knows");
            }
        };
        if (field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_ENUM) {
            if (field.is_repeated()) {
                for (int at = 0; at < read.FieldSize(message, &field); ++at) {
                    expectNamed(read.GetRepeatedEnumValue(message, &field, at));
                }
            } else {
                expectNamed(read.GetEnumValue(message, &field));
            }
        } else if (field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field.is_repeated()) {
                for (int at = 0; at < read.FieldSize(message, &field); ++at) {
                    UnknownKindsIn(read.GetRepeatedMessage(message, &field, at), source, findings);
                }
            } else if (read.HasField(message, &field)) {
                UnknownKindsIn(read.GetMessage(message, &field), source, findings);
            }
        }
    }
}

/// Every kind that a reply gives a screen to switch on (a raid's, a tower's, a room's, a reward's, a chat
/// line's...) is one that the protocol names, and so one that the client's code handles.
void WalkTheRepliesKinds(Walk& walk, World&) {
    for (const auto& [rpc, reply] : AskTheReplies(walk)) {
        UnknownKindsIn(*reply, rpc, walk.Findings);
    }
    UnknownKindsIn(walk.Ask<TowerResponse>("tower", "tower", TowerRequest()), "tower", walk.Findings);
    UnknownKindsIn(walk.Ask<StoreResponse>("store", "store", StoreRequest()), "store", walk.Findings);
    UnknownKindsIn(
        walk.Ask<GetDailyEventsResponse>("daily events", "get_daily_events", GetDailyEventsRequest()),
        "get_daily_events", walk.Findings);
}

/// Each shipment that `message` names at any depth, by a field named for a shipment's id, with where it
/// stands.
void ShipmentIdsIn(const ProtoMessage& message, const std::string& source,
                   std::vector<std::pair<std::string, uint64_t>>& ids) {
    const google::protobuf::Descriptor& type = *message.GetDescriptor();
    const google::protobuf::Reflection& read = *message.GetReflection();
    for (int index = 0; index < type.field_count(); ++index) {
        const google::protobuf::FieldDescriptor& field = *type.field(index);
        const std::string_view name = field.name();
        const std::string where = source + " > " + type.name() + "." + std::string(name);
        if (field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_UINT64 &&
            name.find("shipment_def_id") != std::string_view::npos) {
            if (field.is_repeated()) {
                for (int at = 0; at < read.FieldSize(message, &field); ++at) {
                    ids.emplace_back(where, read.GetRepeatedUInt64(message, &field, at));
                }
            } else if (const uint64_t id = read.GetUInt64(message, &field); id != 0) {
                ids.emplace_back(where, id);
            }
        } else if (field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field.is_repeated()) {
                for (int at = 0; at < read.FieldSize(message, &field); ++at) {
                    ShipmentIdsIn(read.GetRepeatedMessage(message, &field, at), source, ids);
                }
            } else if (read.HasField(message, &field)) {
                ShipmentIdsIn(read.GetMessage(message, &field), source, ids);
            }
        }
    }
}

/// Each of `ids` that `shipments` lacks.
void FindTheShipmentsLacked(const std::vector<std::pair<std::string, uint64_t>>& ids,
                            const ShipmentsResponse& shipments, Walk& walk) {
    std::set<uint64_t> held;
    for (const Shipment& shipment : shipments.shipments()) {
        held.insert(shipment.def_id());
    }
    for (const auto& [where, id] : ids) {
        if (!held.contains(id)) {
            walk.Findings.push_back(where + ": shipment " + std::to_string(id) +
                                    ", which the shipments lack");
        }
    }
}

/// Every shipment that a reply names, for a button or a row to open (an event's, a tower event's, an item
/// find's), is one that the shipments hold: another would open the first shipment instead.
void WalkTheShipmentsNamed(Walk& walk, World& world) {
    std::vector<std::pair<std::string, uint64_t>> ids;
    for (const auto& [rpc, reply] : AskTheReplies(walk)) {
        ShipmentIdsIn(*reply, rpc, ids);
    }
    ShipmentIdsIn(walk.Ask<TowerResponse>("tower", "tower", TowerRequest()), "tower", ids);
    ShipmentIdsIn(
        walk.Ask<GetDailyEventsResponse>("daily events", "get_daily_events", GetDailyEventsRequest()),
        "get_daily_events", ids);
    for (const Gamedata::InventoryItem* item : List(world.Data().InventoryItem())) {
        ItemFindRequest request;
        request.set_item_id(item->Id());
        const std::string source = "item find " + std::to_string(item->Id());
        ShipmentIdsIn(walk.Ask<ItemFindResponse>(source, "item_find", request), source, ids);
    }
    if (ids.empty()) {
        walk.Findings.push_back("no shipment named anywhere");
    }
    FindTheShipmentsLacked(ids, walk.Ask<ShipmentsResponse>("shipments", "shipments", ShipmentsRequest()),
                           walk);
}

/// The texts that a row or a screen titles itself with, by the message and the field that hold their keys:
/// one left empty shows a row or a title with no words (a raid's, a tower's, an event's, a message's...).
constexpr std::pair<std::string_view, std::string_view> NAMES[] = {
    {"RaidDefinition", "name_key"},
    {"PendingRaidReward", "raid_title_key"},
    {"PendingRaidReward", "title_key"},
    {"TowerMap", "name_key"},
    {"EventGroup", "name"},
    {"Event", "name"},
    {"BattleNode", "name"},
    {"LeaderboardChallengeDefinition", "name_key"},
    {"LimitedTimeArena", "name_key"},
    {"InboxMessage", "sender_key"},
    {"InboxMessage", "subject_key"},
    {"InboxMessage", "body_key"},
    {"CarouselCustomItem", "name_key"},
    {"ExpeditionDifficultyLevel", "name_key"},
    {"ExpBattleRoom", "battle_room_str_key"},
    {"ExpBossRoom", "battle_room_str_key"},
    {"ExpBattle", "enemy_label_str_key"},
};

/// Each name of `NAMES` that `message` holds at any depth and leaves empty, with where it stands.
void UnnamedIn(const ProtoMessage& message, const std::string& source, std::vector<std::string>& findings,
               std::set<std::string_view>* seen = nullptr) {
    const google::protobuf::Descriptor& type = *message.GetDescriptor();
    const google::protobuf::Reflection& read = *message.GetReflection();
    for (int index = 0; index < type.field_count(); ++index) {
        const google::protobuf::FieldDescriptor& field = *type.field(index);
        if (field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING && !field.is_repeated()) {
            const std::pair<std::string_view, std::string_view> named{type.name(), field.name()};
            const auto* name = std::ranges::find(NAMES, named);
            if (name == std::end(NAMES)) {
                continue;
            }
            if (seen != nullptr) {
                seen->insert(name->first);
            }
            if (read.GetString(message, &field).empty()) {
                findings.push_back(source + " > " + type.name() + "." + std::string(field.name()) +
                                   ": no text");
            }
        } else if (field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field.is_repeated()) {
                for (int at = 0; at < read.FieldSize(message, &field); ++at) {
                    UnnamedIn(read.GetRepeatedMessage(message, &field, at), source, findings, seen);
                }
            } else if (read.HasField(message, &field)) {
                UnnamedIn(read.GetMessage(message, &field), source, findings, seen);
            }
        }
    }
}

/// Every row and screen that a reply names is named: the raids', the towers', the events', the challenges',
/// the arenas', the inbox's, the carousel's and the expedition's.
void WalkTheRepliesNames(Walk& walk, World&) {
    std::set<std::string_view> seen;
    for (const auto& [rpc, reply] : AskTheReplies(walk)) {
        UnnamedIn(*reply, rpc, walk.Findings, &seen);
    }
    UnnamedIn(walk.Ask<TowerResponse>("tower", "tower", TowerRequest()), "tower", walk.Findings, &seen);
    UnnamedIn(walk.Ask<ExpeditionDefinitionResponse>("expedition", "get_expedition_definition",
                                                     ExpeditionDefinitionRequest()),
              "expedition", walk.Findings, &seen);
    UnnamedIn(walk.Ask<GetDailyEventsResponse>("daily events", "get_daily_events", GetDailyEventsRequest()),
              "get_daily_events", walk.Findings, &seen);
    // The walk sees the names at all: the sample holds each of these.
    for (const std::string_view type :
         {"RaidDefinition", "TowerMap", "EventGroup", "Event", "BattleNode", "LeaderboardChallengeDefinition",
          "LimitedTimeArena", "InboxMessage", "ExpeditionDifficultyLevel"}) {
        if (!seen.contains(type)) {
            walk.Findings.push_back("no " + std::string(type) + " found anywhere");
        }
    }
}

class GivenIds : public testing::Test {
protected:
    /// A player of every feature, in a sample club, who has joined the gale cup once it opened.
    GivenIds() {
        _server.Edit([](World& world) {
            world.Player().set_level(60);
            JoinFirstSampleClub(world);
            world.Number(GaleCupJoinedKey()) = 1;
            GetScheduledEventsResponse schedule;
            Answer(world, "get_scheduled_events", GetScheduledEventsRequest(), schedule);
        });
        _clock.Advance(TimeSpan::FromSeconds(static_cast<double>(TIDE_DELAY_S + 60)));
    }

    std::vector<std::string> Walked(void (*walker)(Walk&)) {
        std::vector<std::string> findings;
        _server.Edit([&](World& world) {
            Walk walk(world);
            walker(walk);
            findings = walk.Findings;
        });
        return findings;
    }

    std::vector<std::string> Walked(void (*walker)(Walk&, World&)) {
        std::vector<std::string> findings;
        _server.Edit([&](World& world) {
            Walk walk(world);
            walker(walk, world);
            findings = walk.Findings;
        });
        return findings;
    }

    SteppedClock _clock;
    Server _server{Folders::Data(), TAVIOLO_BUILD_DIR};
};

TEST_F(GivenIds, EveryIdOfTheScheduleResolves) {
    EXPECT_THAT(Walked(WalkSchedule), IsEmpty());
}

TEST_F(GivenIds, EveryIdOfTheRaidsResolves) {
    EXPECT_THAT(Walked(WalkRaids), IsEmpty());
}

TEST_F(GivenIds, EveryLockedTierOfTheRaidsSaysWhy) {
    _server.Edit([](World& world) { world.Number("raids.bramble_court") = 1; });
    EXPECT_THAT(Walked(WalkTheRaidsLocks), IsEmpty());
}

TEST_F(GivenIds, EveryTierOfTheEventsSaysWhyItIsLocked) {
    EXPECT_THAT(Walked(WalkTheEventsLocks), IsEmpty());
}

TEST_F(GivenIds, EveryLockedShipmentAndOfferOfOneSaysWhy) {
    EXPECT_THAT(Walked(WalkTheShipmentsLocks), IsEmpty());
}

TEST_F(GivenIds, AShipmentOrAnOfferLockedWithoutAReasonIsFound) {
    std::vector<std::string> findings;
    _server.Edit([&](World& world) {
        Walk walk(world);
        ShipmentsResponse shipments;
        Shipment& shipment = *shipments.add_shipments();
        shipment.set_def_id(1);
        shipment.set_is_locked(true);
        ShipmentItem& offer = *shipment.add_items();
        offer.set_id("2");
        offer.set_is_locked(true);
        offer.set_locked_key("NO_SUCH_TEXT");
        FindTheShipmentsLocksWithoutAReason(shipments, walk);
        findings = walk.Findings;
    });
    EXPECT_THAT(findings, testing::ElementsAre("shipment 1: says not why it is locked",
                                               "shipment 1, offer 2: no English text NO_SUCH_TEXT"));
}

TEST_F(GivenIds, EveryIdOfTheExpeditionResolves) {
    _server.Edit([](World& world) {
        world.Player().set_club_role(LEADER_ROLE);
        StartExpeditionRequest request;
        StartExpeditionResponse response;
        Answer(world, "start_expedition", request, response);
    });
    EXPECT_THAT(Walked(WalkExpedition), IsEmpty());
}

TEST_F(GivenIds, EveryTabAndOfferOfTheStoreThatTheGameDataNamesIsHeld) {
    EXPECT_THAT(Walked(WalkTheStoresNamedIds), IsEmpty());
}

TEST_F(GivenIds, ATabOrAnOfferThatTheStoreLacksOrAVipPreviewOfItselfIsFound) {
    constexpr uint64_t VIP_MONTH = 31003;
    std::vector<std::string> findings;
    _server.Edit([&](World& world) {
        Walk walk(world);
        const Gamedata::StoreTabIds& ids = OrEmpty(world.Constants().StoreTabs());
        StoreResponse store = walk.Ask<StoreResponse>("store", "store", StoreRequest());
        auto& tabs = *store.mutable_tabs();
        const auto vip = std::ranges::find(tabs, ids.VipTab(), &StoreTab::id);
        ASSERT_NE(vip, tabs.end());
        tabs.erase(vip);
        const auto reward = std::ranges::find(tabs, ids.DailyPvpRewardTab(), &StoreTab::id);
        ASSERT_NE(reward, tabs.end());
        reward->clear_items();
        // The VIP month, its own preview, on a tab of its own.
        StoreItem& month = *store.add_tabs()->add_items();
        month.set_id(VIP_MONTH);
        month.set_store_pack_type(GEMS_SUBSCRIPTION_PACK);
        flatbuffers::FlatBufferBuilder builder;
        builder.Finish(Gamedata::CreateVipPerks(builder, 0, 0, 0, 0, 0, VIP_MONTH));
        FindTheStoresNamedIds(store, ids,
                              flatbuffers::GetRoot<Gamedata::VipPerks>(builder.GetBufferPointer()), walk);
        findings = walk.Findings;
    });
    EXPECT_THAT(findings,
                testing::UnorderedElementsAre(
                    testing::HasSubstr("vip_tab names no tab"),
                    testing::HasSubstr("daily_pvp_reward_tab names a tab with no offer"),
                    "upgrade_preview_deep_link_store_def_id names a VIP offer, whose details lead to "
                    "itself"));
}

TEST_F(GivenIds, EveryTabOfTheStoreHasALayoutAndEveryOfferAKnownKind) {
    EXPECT_THAT(Walked(WalkTheStoresKinds), IsEmpty());
}

TEST_F(GivenIds, ATabWithoutALayoutOrAnOfferOfAnUnknownKindIsFound) {
    std::vector<std::string> findings;
    _server.Edit([&](World& world) {
        Walk walk(world);
        StoreResponse store = walk.Ask<StoreResponse>("store", "store", StoreRequest());
        ASSERT_GE(store.tabs_size(), 2);
        store.mutable_tabs(0)->set_item_size(INVALID_STORE_ITEM_SIZE);
        ASSERT_GE(store.tabs(1).items_size(), 1);
        store.mutable_tabs(1)->mutable_items(0)->set_store_pack_type(99);
        FindTheStoresUnknownKinds(store, walk);
        findings = walk.Findings;
    });
    EXPECT_THAT(findings, testing::Contains(testing::HasSubstr("which the store does not lay out")));
    EXPECT_THAT(findings, testing::Contains(testing::HasSubstr("a pack of kind 99, which no code knows")));
}

TEST_F(GivenIds, EveryTextOfTheStoreIsInEnglishAndEveryLockSaysWhy) {
    EXPECT_THAT(Walked(WalkTheStoresTexts), IsEmpty());
}

TEST_F(GivenIds, EveryKindOfActivityThatTheItemFindListsLeadsToAScreen) {
    EXPECT_THAT(Walked(WalkTheItemFindsActivities), IsEmpty());
}

TEST_F(GivenIds, EveryLinkThatAControlFollowsLeadsToAScreen) {
    EXPECT_THAT(Walked(WalkTheLinks), IsEmpty());
}

TEST_F(GivenIds, EveryTextKeyOfTheRepliesIsInEnglish) {
    EXPECT_THAT(Walked(WalkTheRepliesTexts), IsEmpty());
}

TEST_F(GivenIds, ALinkThatLeadsNowhereOrToAnOfferNotHeldIsFound) {
    _server.Edit([](World& world) {
        PlayerActivity& first = *world.Player().mutable_activities(0);
        first.set_deep_link_location(static_cast<uint64_t>(Gamedata::DeepLinkLocation::ThaumarTome));
        PlayerActivity& second = *world.Player().mutable_activities(1);
        second.set_deep_link_location(static_cast<uint64_t>(Gamedata::DeepLinkLocation::Store));
        second.set_deep_link_sublocation("987654321");
    });
    const std::vector<std::string> findings = Walked(WalkTheLinks);
    EXPECT_THAT(findings, testing::Contains(testing::HasSubstr("which leads nowhere")));
    EXPECT_THAT(findings,
                testing::Contains(testing::HasSubstr("offer 987654321, which the store does not hold")));
}

TEST_F(GivenIds, ALinkToAUnitASpellOrACampaignThatTheGameDataLacksIsFound) {
    const struct {
        Gamedata::DeepLinkLocation Location;
        const char* SubLocation;
        const char* Finding;
    } cases[] = {
        {Gamedata::DeepLinkLocation::UnitDetails, "987654", "unit \"987654\""},
        {Gamedata::DeepLinkLocation::UnitAbilityUpgrade, "987654:1", "unit \"987654:1\""},
        {Gamedata::DeepLinkLocation::ThaumarStone, "987654", "unit \"987654\""},
        {Gamedata::DeepLinkLocation::SpellUpgrade, "987654", "spell \"987654\""},
        {Gamedata::DeepLinkLocation::Campaign, "987654:0", "campaign \"987654:0\""},
    };
    for (const auto& link : cases) {
        _server.Edit([&](World& world) {
            PlayerActivity& first = *world.Player().mutable_activities(0);
            first.set_deep_link_location(static_cast<uint64_t>(link.Location));
            first.set_deep_link_sublocation(link.SubLocation);
        });
        EXPECT_THAT(Walked(WalkTheLinks),
                    testing::Contains(testing::HasSubstr(std::string(link.Finding) +
                                                         ", which the game data does not hold")))
            << link.SubLocation;
    }
    // A unit that the game data holds is no finding.
    _server.Edit([](World& world) {
        PlayerActivity& first = *world.Player().mutable_activities(0);
        first.set_deep_link_location(static_cast<uint64_t>(Gamedata::DeepLinkLocation::UnitDetails));
        first.set_deep_link_sublocation(std::to_string(Sample::BRINDLE));
    });
    EXPECT_THAT(Walked(WalkTheLinks), IsEmpty());
}

TEST_F(GivenIds, EveryShipmentThatARepliesNamesIsHeld) {
    EXPECT_THAT(Walked(WalkTheShipmentsNamed), IsEmpty());
}

TEST_F(GivenIds, AShipmentThatTheShipmentsLackIsFound) {
    std::vector<std::string> findings;
    _server.Edit([&](World& world) {
        Walk walk(world);
        const auto shipments = walk.Ask<ShipmentsResponse>("shipments", "shipments", ShipmentsRequest());
        ASSERT_GE(shipments.shipments_size(), 1);
        GetDailyEventsResponse daily;
        daily.add_daily_events()->set_shipment_def_id(987654);
        daily.add_daily_events()->set_shipment_def_id(shipments.shipments(0).def_id());
        std::vector<std::pair<std::string, uint64_t>> ids;
        ShipmentIdsIn(daily, "daily", ids);
        FindTheShipmentsLacked(ids, shipments, walk);
        findings = walk.Findings;
    });
    EXPECT_THAT(findings, testing::ElementsAre(
                              "daily > Event.shipment_def_id: shipment 987654, which the shipments lack"));
}

TEST_F(GivenIds, EveryKindOfTheRepliesIsOneThatTheClientKnows) {
    EXPECT_THAT(Walked(WalkTheRepliesKinds), IsEmpty());
}

TEST_F(GivenIds, AKindThatTheProtocolDoesNotNameIsFound) {
    GetScheduledRaidsResponse raids;
    raids.add_raids()->set_raid_type(static_cast<RaidType>(7));
    raids.add_raids()->add_tiers();
    std::vector<std::string> findings;
    UnknownKindsIn(raids, "raids", findings);
    EXPECT_THAT(findings,
                testing::ElementsAre("raids > RaidDefinition.raid_type: kind 7, which no code knows"));
}

TEST_F(GivenIds, EveryRowThatARepliesNamesIsNamed) {
    EXPECT_THAT(Walked(WalkTheRepliesNames), IsEmpty());
}

TEST_F(GivenIds, ARowWithoutItsNameIsFound) {
    InboxMessagesResponse inbox;
    InboxMessage& message = *inbox.add_messages();
    message.set_sender_key("INBOX_SENDER");
    message.set_body_key("INBOX_BODY");
    std::vector<std::string> findings;
    UnnamedIn(inbox, "inbox", findings);
    EXPECT_THAT(findings, testing::ElementsAre("inbox > InboxMessage.subject_key: no text"));
}

TEST_F(GivenIds, AnIdThatResolvesNowhereIsFound) {
    // The walk itself finds a gap: a table that the sandbox never made.
    const auto findings = Walked([](Walk& walk) { walk.MilestoneTable("made up", 1); });
    EXPECT_THAT(findings, testing::ElementsAre(
                              "made up: get_event_milestone_rewards refused, no such milestone table"));
}

}  // namespace
}  // namespace Taviolo::Sandbox

// Every id that the sandbox's replies give the client, and that a screen sends back in a later request, names
// something that the sandbox knows: the walk sends each back to the handler that takes it, as a correct
// client would, and a refusal is a finding. Every challenge that a reply lists, its boards and the milestone
// table that it names and carries; the tower events' and the raids' tables; the arenas' challenges; the
// expedition's table.

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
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

/// Every tab and offer of the store that the game data names, for a screen to link to: the store holds it,
/// and the VIP upgrade's preview, which a VIP offer's details lead to, is no VIP offer itself, whose details
/// would lead to the same store again.
void WalkTheStoresNamedIds(Walk& walk, World& world) {
    const auto store = walk.Ask<StoreResponse>("store", "store", StoreRequest());
    const StoreHolds holds = HeldBy(store);
    const Gamedata::StoreTabIds& ids = OrEmpty(world.Constants().StoreTabs());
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
    const Gamedata::VipPerks* perks =
        List(world.Data().VipPerks()).empty() ? nullptr : List(world.Data().VipPerks())[0];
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

TEST_F(GivenIds, EveryTextOfTheStoreIsInEnglishAndEveryLockSaysWhy) {
    EXPECT_THAT(Walked(WalkTheStoresTexts), IsEmpty());
}

TEST_F(GivenIds, EveryKindOfActivityThatTheItemFindListsLeadsToAScreen) {
    EXPECT_THAT(Walked(WalkTheItemFindsActivities), IsEmpty());
}

TEST_F(GivenIds, AnIdThatResolvesNowhereIsFound) {
    // The walk itself finds a gap: a table that the sandbox never made.
    const auto findings = Walked([](Walk& walk) { walk.MilestoneTable("made up", 1); });
    EXPECT_THAT(findings, testing::ElementsAre(
                              "made up: get_event_milestone_rewards refused, no such milestone table"));
}

}  // namespace
}  // namespace Taviolo::Sandbox

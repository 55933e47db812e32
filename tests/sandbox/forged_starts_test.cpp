// A start of a battle, or an invitation taken up, is the client's word: the sandbox refuses every one that a
// correct client could not have sent, and answers every one that it could, up to the last moment that the
// device offers the battle. Each row is played against a fresh sandbox.

#include <set>

#include <gmock/gmock.h>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/pve/tower_content.h"
#include "sandbox/server.h"
#include "sandbox/social/clubs.h"
#include "sandbox/social/coop_invites.h"
#include "sandbox/social/friendly_challenges.h"
#include "sandbox/social/rivals.h"
#include "support/forged_starts.h"

namespace Taviolo::Sandbox {
namespace {

using testing::IsEmpty;
using Message = google::protobuf::Message;

/// The unit that every start sends: one of the player's own, on the limited-time arena's list.
constexpr uint64_t OWN_UNIT = 1001;
/// The least level of a unit that the expedition's warden takes.
constexpr uint64_t SEASONED_LEVEL = 5;
constexpr uint64_t INVITE_OPEN_S = 120;
/// A unit that the limited-time arena does not take, which the player is given.
constexpr uint64_t UNLISTED_UNIT = 1101;
/// Another of the player's units.
constexpr uint64_t OTHER_UNIT = 1002;
constexpr int64_t WAR_BATTLE_PHASE = 3;
constexpr uint64_t WAR_DEFINITION = 15001;
constexpr const char* WAR_NODE = "sunken_shrine";
constexpr uint64_t HERO_CAMPAIGN = 10001;
/// The villains' campaign, which asks for level 7.
constexpr uint64_t VILLAIN_CAMPAIGN = 10003;
constexpr uint64_t THORNWOOD_RAID = 501;
/// A VIP's month, in seconds: the win of all the daily events is a VIP's.
constexpr uint64_t VIP_MONTH_S = 30 * 24 * 3600;

CampaignIdentifier CampaignBattle(uint64_t campaignId, uint64_t node) {
    CampaignIdentifier id;
    id.set_campaign_id(campaignId);
    id.set_node_index(node);
    return id;
}

/// A start's request with the squad of the player's own unit.
template <class Request>
std::unique_ptr<Message> WithSquad(Request request) {
    request.add_units(OWN_UNIT);
    request.set_leader_unit(OWN_UNIT);
    return std::make_unique<Request>(std::move(request));
}

/// How a feature comes to be closed to the player.
enum class Closing {
    /// The server switched it off, though the player is past its level.
    SwitchedOff,
    /// The player has not reached its level yet.
    NotReached,
};

class ForgedStarts : public testing::Test {
protected:
    /// A player of every feature, with the gold of the arena's fee.
    void MakeServer() {
        _server.reset();
        _clock.reset();
        _clock = std::make_unique<SteppedClock>();
        _server = std::make_unique<Server>(Folders::Data(), TAVIOLO_BUILD_DIR);
        _server->Edit([](World& world) {
            world.StartAfresh();
            world.Player().set_level(60);
            Grant(world, nullptr, world.GoldId(), 100000);
        });
    }

    /// Moves the clock to `when`, in Unix seconds; never back.
    void MoveTo(uint64_t when) {
        uint64_t now = 0;
        _server->Edit([&](World& world) { now = world.Now(); });
        ASSERT_GE(when, now) << "the clock does not go back";
        _clock->Advance(TimeSpan::FromSeconds(static_cast<double>(when - now)));
    }

    LimitedTimeArena Arena() {
        LimitedTimeArena arena;
        _server->Edit([&](World& world) { arena = CinderArena(world); });
        return arena;
    }

    /// Joins the cinder arena once it has opened, and moves the clock to `at`, made of the arena's times.
    std::unique_ptr<Message> ArenaStart(
        const std::function<uint64_t(const LimitedTimeArena&)>& at,
        const std::function<void(LimitedTimeArenaBattleStartRequest&)>& forge =
            [](LimitedTimeArenaBattleStartRequest&) {}) {
        const LimitedTimeArena arena = Arena();
        MoveTo(arena.start_time() + 1);
        _server->Edit([&](World& world) {
            LimitedTimeArenaRegistrationRequest join;
            join.set_arena_definition_id(arena.definition_id());
            join.set_start_time(arena.start_time());
            LimitedTimeArenaRegistrationResponse joined;
            Answer(world, "limited_time_arena_registration", join, joined);
        });
        MoveTo(at(arena));
        auto request = std::make_unique<LimitedTimeArenaBattleStartRequest>();
        request->mutable_limited_time_arena()->set_definition_id(arena.definition_id());
        request->mutable_limited_time_arena()->set_start_time(arena.start_time());
        request->add_units(OWN_UNIT);
        request->set_leader_unit(OWN_UNIT);
        forge(*request);
        return request;
    }

    /// A co-op invitation from the player's first friend, sent now and open for two minutes, as the server
    /// keeps it.
    BattleInvite SendInvite() {
        const BattleInvite invite = MakeInvite();
        _server->Edit([&](World& world) { KeepSentInvite(world, invite); });
        return invite;
    }

    /// The same, made up on the device: never sent.
    BattleInvite MakeInvite() {
        BattleInvite invite;
        _server->Edit([&](World& world) {
            const auto& friends = world.Record<FriendsListResponse>("friends").friends();
            ASSERT_FALSE(friends.empty()) << "the player has a friend";
            invite.set_sender_public_id(friends[0].profile().id());
            invite.set_friend_public_id(world.Player().id());
            invite.set_match_type(COOP);
            invite.set_expire_timestamp(world.Now() + INVITE_OPEN_S);
        });
        return invite;
    }

    static std::unique_ptr<Message> Accept(const BattleInvite& invite) {
        auto request = std::make_unique<CoopAcceptMatchRequest>();
        *request->mutable_invite() = invite;
        request->add_units(OWN_UNIT);
        request->set_leader_unit(OWN_UNIT);
        return request;
    }

    /// A player of a club that is at war, signed up and in its battle phase: an attack on the first defence
    /// of a rival's shrine, with the squad of those units.
    std::unique_ptr<Message> WarAttack(const std::vector<uint64_t>& units) {
        ClubWarNodeDetailResponse node;
        _server->Edit([&](World& world) {
            world.Number("club_war.phase") = WAR_BATTLE_PHASE;
            auto& war = *world.Record<ClubWarResponse>("club_war.registered").mutable_war();
            war.set_definition_id(WAR_DEFINITION);
            war.add_registered_player_ids(world.Player().id());
            JoinFirstSampleClub(world);
            ClubWarNodeDetailRequest detail;
            detail.set_node_id(WAR_NODE);
            Answer(world, "club_war_node_detail", detail, node);
        });
        auto request = std::make_unique<ClubWarBattleStartRequest>();
        request->set_gd_node_id(WAR_NODE);
        EXPECT_FALSE(node.defenses().empty()) << "the shrine is defended";
        if (!node.defenses().empty()) {
            request->set_defense_id(node.defenses(0).squad().id());
        }
        for (const uint64_t unit : units) {
            request->add_units(unit);
        }
        request->set_leader_unit(units.front());
        return request;
    }

    PvpRankRewardPreviewResponse ArenaSeasons() {
        PvpRankRewardPreviewResponse preview;
        _server->Edit([&](World& world) {
            Answer(world, "pvp_rank_reward_preview", PvpRankRewardPreviewRequest(), preview);
        });
        return preview;
    }

    /// A search for an opponent in the ranked arena, with the clock moved to `at`, made of the seasons'
    /// times.
    std::unique_ptr<Message> ArenaSearch(
        const std::function<uint64_t(const PvpRankRewardPreviewResponse&)>& at) {
        MoveTo(at(ArenaSeasons()));
        auto request = std::make_unique<PvpFindMatchRequest>();
        request->add_units(OWN_UNIT);
        request->set_leader_unit(OWN_UNIT);
        request->mutable_squad_save()->set_game_mode(static_cast<int32_t>(Gamedata::GameMode::GAME_MODE_PVP));
        return request;
    }

    /// A member of a club that has set out on its expedition: the start of battle `index` of the room at
    /// (x, y) of the first floor's board. The board's rooms open from its entrance: battle rooms at (1, 1),
    /// (3, 2) and (2, 3) at once, the warden's room at (2, 4) once the rooms before it are cleared.
    std::unique_ptr<Message> ExpeditionStart(int32_t x, int32_t y, uint32_t index, bool isBoss) {
        _server->Edit([isBoss](World& world) {
            JoinFirstSampleClub(world);
            if (isBoss) {
                // The warden's room takes seasoned units alone.
                Found(FindUnit(world, OWN_UNIT)).set_level(SEASONED_LEVEL);
            }
            world.Player().set_club_role(LEADER_ROLE);
            StartExpeditionResponse started;
            Answer(world, "start_expedition", StartExpeditionRequest(), started);
            world.Player().set_club_role(MEMBER_ROLE);
        });
        auto request = std::make_unique<ClubExpeditionBattleStartRequest>();
        request->set_room_x(x);
        request->set_room_y(y);
        request->set_battle_index(index);
        request->set_is_boss(isBoss);
        request->add_units(OWN_UNIT);
        request->set_leader_unit(OWN_UNIT);
        return request;
    }

    /// The start of the room's first battle at (x, y), made now and sent once the battle room at (clearedX,
    /// clearedY) has been cleared.
    std::unique_ptr<Message> ExpeditionStartOnceCleared(int32_t x, int32_t y, bool isBoss, int32_t clearedX,
                                                        int32_t clearedY) {
        std::unique_ptr<Message> request = ExpeditionStart(x, y, 0, isBoss);
        _server->Edit([=](World& world) { CompleteExpeditionBattleRoom(world, 0, clearedX, clearedY); });
        return request;
    }

    /// A forged expedition start: `how` it is forged, and the start itself.
    ForgedStart Expedition(std::string how, std::function<std::unique_ptr<Message>()> start) {
        return {.Mode = "expedition",
                .Call = "club_expedition_battle_start",
                .How = std::move(how),
                .Forge = [start = std::move(start)](Server&) { return start(); }};
    }

    /// The first map of a standing tower, or of the ember event's tower.
    static TowerIdentifier FirstMapOf(uint64_t towerId) {
        TowerIdentifier map;
        map.set_tower_id(towerId);
        return map;
    }

    /// A battle's start on the first map of that tower, with the player's unit.
    template <class Request>
    static std::unique_ptr<Message> TowerStart(uint64_t towerId) {
        auto request = std::make_unique<Request>();
        *request->mutable_id() = FirstMapOf(towerId);
        request->add_units(OWN_UNIT);
        request->set_leader_unit(OWN_UNIT);
        return request;
    }

    void Close(Gamedata::LockableFeature feature, Closing closing) {
        _server->Edit([feature, closing](World& world) {
            const auto index = static_cast<uint64_t>(feature);
            if (closing == Closing::SwitchedOff) {
                world.Player().add_disabled_features(index);
                return;
            }
            world.Player().set_level(1);
            auto& unlocked = *world.Player().mutable_unlocked_features();
            unlocked.erase(std::remove(unlocked.begin(), unlocked.end(), index), unlocked.end());
        });
    }

    /// Answers the request as the sandbox would, and gives up on a refusal.
    void Started(const Message& request, const std::string& call) {
        const std::unique_ptr<Message> response(HandlerOf(call).ResponseType->New());
        _server->Edit([&](World& world) { Answer(world, call, request, *response); });
    }

    /// Plays each row against a sandbox of its own, and gives the findings of all.
    std::vector<std::string> Play(const std::vector<ForgedStart>& rows) {
        std::vector<std::string> findings;
        for (const ForgedStart& row : rows) {
            MakeServer();
            if (const std::optional<std::string> finding = AskForged(*_server, row)) {
                findings.push_back(*finding);
            }
        }
        return findings;
    }

    /// One fair start of every call that starts a battle, and the feature that a player of the mode has open.
    struct FairStart {
        std::string Mode;
        std::string Call;
        Gamedata::LockableFeature Closed;
        Closing How;
        std::function<std::unique_ptr<Message>()> Make;
    };
    std::vector<FairStart> FairStarts() {
        using Feature = Gamedata::LockableFeature;
        return {
            {"campaign", "pve_battle_start", Feature::INVALID, Closing::NotReached,
             [this] {
                 // The villains' first battle stands open in the record, but the campaign asks for a level
                 // that the player has not reached.
                 Edit([](World& world) { ProgressAt(world, CampaignBattle(VILLAIN_CAMPAIGN, 0)); });
                 PveBattleStartRequest request;
                 *request.mutable_campaign_identifier() = CampaignBattle(VILLAIN_CAMPAIGN, 0);
                 return WithSquad(request);
             }},
            {"event", "event_battle_start", Feature::DailyEvents, Closing::SwitchedOff,
             [this] {
                 Edit([](World& world) { CarryThroughEvent(world, DAILY_HUNT_ID, 0, 0); });
                 EventBattleStartRequest request;
                 request.mutable_event_id()->set_event_content_id(DAILY_HUNT_ID);
                 return WithSquad(request);
             }},
            {"event", "instant_battle_event", Feature::ScheduledEvents, Closing::SwitchedOff,
             [this] {
                 Edit([](World& world) { CarryThroughEvent(world, EMBER_TRIAL_ID, 1, 3); });
                 InstantBattleEventRequest request;
                 request.mutable_event_id()->set_event_content_id(EMBER_TRIAL_ID);
                 request.set_num_battles(1);
                 return std::make_unique<InstantBattleEventRequest>(request);
             }},
            {"tower", "tower_battle_start", Feature::Tower, Closing::NotReached,
             [this] {
                 TowerBattleStartRequest request;
                 Edit([&](World& world) {
                     *request.mutable_id() = FindTower(world, STANDARD_TOWER_ID)->maps(0).id();
                     OpenTowerMap(world, request.id());
                 });
                 return WithSquad(request);
             }},
            {"tower event", "tower_event_battle_start", Feature::ScheduledEvents, Closing::SwitchedOff,
             [this] {
                 TowerEventBattleStartRequest request;
                 Edit([&](World& world) {
                     *request.mutable_id() = FindTower(world, EMBER_TOWER_ID)->maps(0).id();
                     OpenTowerMap(world, request.id());
                 });
                 return WithSquad(request);
             }},
            {"instant", "instant_battle", Feature::InstantBattle, Closing::SwitchedOff,
             [this] {
                 Edit([](World& world) {
                     ProgressAt(world, CampaignBattle(HERO_CAMPAIGN, 1)).set_star_level(3);
                 });
                 InstantBattleRequest request;
                 *request.mutable_campaign_identifier() = CampaignBattle(HERO_CAMPAIGN, 1);
                 request.set_num_battles(1);
                 return std::make_unique<InstantBattleRequest>(request);
             }},
            {"instant", "instant_battle_all_daily_events", Feature::InstantBattle, Closing::NotReached,
             [this] {
                 Edit([](World& world) {
                     CarryThroughEvent(world, DAILY_HUNT_ID, 1, 3);
                     world.Player().set_vip_expire_timestamp(world.Now() + VIP_MONTH_S);
                 });
                 return std::make_unique<InstantBattleAllDailyEventsRequest>();
             }},
            {"raid", "raid_battle_start", Feature::Raids, Closing::SwitchedOff,
             [this] {
                 RaidBattleStartRequest request;
                 Edit([&](World& world) {
                     JoinFirstSampleClub(world);
                     world.Player().set_club_role(LEADER_ROLE);
                     world.Number(CLUB_RAID_TICKETS) = 5;
                     StartRaidRequest start;
                     start.set_raid_id(THORNWOOD_RAID);
                     StartRaidResponse started;
                     Answer(world, "start_raid", start, started);
                     request.mutable_raid()->set_raid_id(THORNWOOD_RAID);
                     request.mutable_raid()->set_tier_index(started.status().currently_active_tier_index());
                     request.set_attempt_id(started.status().attempt_id());
                 });
                 return WithSquad(request);
             }},
            {"expedition", "club_expedition_battle_start", Feature::Expeditions, Closing::NotReached,
             [this] { return ExpeditionStart(3, 2, 0, false); }},
            {"dungeon", "club_dungeon_battle_start", Feature::ClubDungeon, Closing::SwitchedOff,
             [this] {
                 Edit([](World& world) { JoinFirstSampleClub(world); });
                 return WithSquad(ClubDungeonBattleStartRequest());
             }},
            {"club war", "club_war_battle_start", Feature::ClubWar, Closing::SwitchedOff,
             [this] { return WarAttack({OWN_UNIT}); }},
            {"hill", "koth_battle_start", Feature::Koth, Closing::NotReached,
             [this] {
                 // The first opponent that the lobby offers.
                 KothBattleStartRequest request;
                 Edit([&](World& world) {
                     KothLobbyResponse lobby;
                     Answer(world, "koth_lobby", KothLobbyRequest(), lobby);
                     ASSERT_FALSE(lobby.opponents().empty()) << "the lobby offers an opponent";
                     request.set_opponent_id(lobby.opponents(0).profile().id());
                     request.set_opponent_rank(lobby.opponents(0).rank());
                 });
                 return WithSquad(request);
             }},
            {"hill", "koth_challenge_battle_start", Feature::Koth, Closing::SwitchedOff,
             [] {
                 KothChallengeBattleStartRequest request;
                 request.set_enemy_player_id(SamplePlayerId("RIVL", 1));
                 return WithSquad(request);
             }},
            {"arena", "pvp_find_match", Feature::Pvp, Closing::NotReached,
             [this] {
                 return ArenaSearch([](const auto& seasons) { return seasons.season_end_time() - 60; });
             }},
            {"limited-time arena", "limited_time_arena_battle_start", Feature::LimitedTimeArena,
             Closing::SwitchedOff,
             [this] { return ArenaStart([](const auto& arena) { return arena.start_time() + 60; }); }},
            {"friendly", "social_pvp_match", Feature::SocialPvp, Closing::SwitchedOff,
             [this] {
                 SocialPvpMatchRequest request;
                 Edit([&](World& world) {
                     ModifySocialPvpInviteRequest accept;
                     accept.set_challenge_id(FriendChallengesThePlayer(world, 0));
                     accept.set_action(CHALLENGE_ACCEPTED);
                     ModifySocialPvpInviteResponse accepted;
                     Answer(world, "modify_social_pvp_invite", accept, accepted);
                     request.set_challenge_id(accept.challenge_id());
                 });
                 return WithSquad(request);
             }},
            {"co-op", "coop_find_match", Feature::ScheduledEvents, Closing::SwitchedOff,
             [this] {
                 MoveTo(Arena().start_time() + 60);
                 Edit([](World& world) { CarryThroughEvent(world, TWIN_LANTERNS_ID, 0, 0); });
                 CoopFindMatchRequest request;
                 request.mutable_event_id()->set_event_content_id(TWIN_LANTERNS_ID);
                 return WithSquad(request);
             }},
            {"co-op", "coop_invite_to_match", Feature::ScheduledEvents, Closing::NotReached,
             [this] {
                 MoveTo(Arena().start_time() + 60);
                 Edit([](World& world) { CarryThroughEvent(world, TWIN_LANTERNS_ID, 0, 0); });
                 CoopInviteToMatchRequest request;
                 request.mutable_event_id()->set_event_content_id(TWIN_LANTERNS_ID);
                 request.set_friend_id(CoopFriend());
                 return WithSquad(request);
             }},
            {"co-op", "coop_accept_match", Feature::ScheduledEvents, Closing::SwitchedOff,
             [this] {
                 BattleInvite invite = MakeInvite();
                 invite.mutable_event_id()->set_event_content_id(TWIN_LANTERNS_ID);
                 Edit([&](World& world) { KeepSentInvite(world, invite); });
                 return Accept(invite);
             }},
        };
    }

    void Edit(const World::Task& task) { _server->Edit(task); }

    /// The co-op partner of an invitation: the player's first friend, who is free.
    std::string CoopFriend() {
        std::string id;
        _server->Edit([&](World& world) {
            const auto& friends = world.Record<FriendsListResponse>("friends").friends();
            ASSERT_FALSE(friends.empty()) << "the player has a friend";
            id = friends[0].profile().id();
        });
        return id;
    }

    /// Made before the server, and gone after it.
    std::unique_ptr<SteppedClock> _clock;
    std::unique_ptr<Server> _server;

    void TearDown() override { _server.reset(); }
};

TEST_F(ForgedStarts, NoneIsTaken) {
    const std::vector<ForgedStart> rows{
        {.Mode = "arena",
         .Call = "pvp_find_match",
         .How = "in the break between two seasons",
         .Forge =
             [this](Server&) {
                 return ArenaSearch([](const auto& seasons) { return seasons.season_end_time(); });
             }},
        {.Mode = "campaign",
         .Call = "pve_battle_start",
         .How = "for a node past 32 bits, whose low bits name the first, open one",
         .Forge =
             [](Server&) {
                 PveBattleStartRequest request;
                 *request.mutable_campaign_identifier() = CampaignBattle(HERO_CAMPAIGN, uint64_t{1} << 32);
                 return WithSquad(request);
             }},
        {.Mode = "limited-time arena",
         .Call = "limited_time_arena_battle_start",
         .How = "once the run has ended",
         .Forge = [this](Server&) { return ArenaStart([](const auto& arena) { return arena.end_time(); }); }},
        {.Mode = "limited-time arena",
         .Call = "limited_time_arena_battle_start",
         .How = "in the celebration after the run",
         .Forge =
             [this](Server&) { return ArenaStart([](const auto& arena) { return arena.end_time() + 60; }); }},
        {.Mode = "limited-time arena",
         .Call = "limited_time_arena_battle_start",
         .How = "when everything is over",
         .Forge =
             [this](Server&) {
                 return ArenaStart([](const auto& arena) { return arena.celebration_end_time() + 60; });
             }},
        {.Mode = "limited-time arena",
         .Call = "limited_time_arena_battle_start",
         .How = "inside a closed window",
         .Forge =
             [this](Server&) {
                 return ArenaStart(
                     [](const auto& arena) { return arena.closed_times(0).closed_start_time() + 60; });
             }},
        {.Mode = "limited-time arena",
         .Call = "limited_time_arena_battle_start",
         .How = "for a run other than the one on",
         .Forge =
             [this](Server&) {
                 return ArenaStart([](const auto& arena) { return arena.start_time() + 60; },
                                   [](LimitedTimeArenaBattleStartRequest& request) {
                                       request.mutable_limited_time_arena()->set_start_time(
                                           request.limited_time_arena().start_time() - 7 * 24 * 60 * 60);
                                   });
             }},
        {.Mode = "limited-time arena",
         .Call = "limited_time_arena_battle_start",
         .How = "with a unit off the arena's list",
         .Forge =
             [this](Server&) {
                 _server->Edit([](World& world) { Grant(world, nullptr, UNLISTED_UNIT); });
                 return ArenaStart(
                     [](const auto& arena) { return arena.start_time() + 60; },
                     [](LimitedTimeArenaBattleStartRequest& request) { request.add_units(UNLISTED_UNIT); });
             }},
        {.Mode = "co-op",
         .Call = "coop_accept_match",
         .How = "of an invitation that has run out",
         .Forge =
             [this](Server&) {
                 const BattleInvite invite = SendInvite();
                 MoveTo(invite.expire_timestamp() + 1);
                 return Accept(invite);
             }},
        {.Mode = "co-op",
         .Call = "coop_accept_match",
         .How = "of an invitation never sent",
         .Forge = [this](Server&) { return Accept(MakeInvite()); }},
        {.Mode = "co-op",
         .Call = "coop_accept_match",
         .How = "of an invitation whose time was put back on the way",
         .Forge =
             [this](Server&) {
                 BattleInvite invite = SendInvite();
                 MoveTo(invite.expire_timestamp() + 60);
                 invite.set_expire_timestamp(invite.expire_timestamp() + 3600);
                 return Accept(invite);
             }},
        {.Mode = "co-op",
         .Call = "coop_accept_match",
         .How = "of an invitation sent for another event",
         .Forge =
             [this](Server&) {
                 BattleInvite invite = SendInvite();
                 invite.mutable_event_id()->set_event_content_id(TWIN_LANTERNS_ID);
                 return Accept(invite);
             }},
        {.Mode = "co-op",
         .Call = "coop_accept_match",
         .How = "of an invitation declined already",
         .Forge =
             [this](Server&) {
                 const BattleInvite invite = SendInvite();
                 _server->Edit([&](World& world) {
                     DeclineMatchRequest decline;
                     *decline.mutable_invite() = invite;
                     DeclineMatchResponse declined;
                     Answer(world, "decline_match", decline, declined);
                 });
                 return Accept(invite);
             }},
        {.Mode = "co-op",
         .Call = "coop_accept_match",
         .How = "of an invitation to an event switched off since it was sent",
         .Forge =
             [this](Server&) {
                 BattleInvite invite = MakeInvite();
                 invite.mutable_event_id()->set_event_content_id(TWIN_LANTERNS_ID);
                 _server->Edit([&](World& world) { KeepSentInvite(world, invite); });
                 Close(Gamedata::LockableFeature::ScheduledEvents, Closing::SwitchedOff);
                 return Accept(invite);
             },
         .Because = "not open to the player"},
        {.Mode = "club war",
         .Call = "club_war_battle_start",
         .How = "with a unit that has attacked already",
         .Forge =
             [this](Server&) {
                 Started(*WarAttack({OWN_UNIT}), "club_war_battle_start");
                 return WarAttack({OTHER_UNIT, OWN_UNIT});
             }},
        Expedition("of the warden's room before the rooms before it are cleared",
                   [this] { return ExpeditionStart(2, 4, 0, true); }),
        Expedition("of the warden's room, told as a battle room's",
                   [this] { return ExpeditionStartOnceCleared(2, 4, false, 2, 3); }),
        Expedition("of a battle room, told as the warden's",
                   [this] { return ExpeditionStart(3, 2, 0, true); }),
        Expedition("of a passage, which holds no battle", [this] { return ExpeditionStart(2, 1, 0, false); }),
        Expedition("of a place off the board", [this] { return ExpeditionStart(9, 9, 0, false); }),
        Expedition("of a battle that the room does not have",
                   [this] { return ExpeditionStart(3, 2, 3, false); }),
        Expedition("of a battle that a club mate fights", [this] { return ExpeditionStart(3, 2, 1, false); }),
        Expedition("of a room already cleared",
                   [this] { return ExpeditionStartOnceCleared(3, 2, false, 3, 2); }),
        {.Mode = "event",
         .Call = "event_battle_start",
         .How = "of a co-op tier, fought alone",
         .Forge =
             [](Server&) {
                 auto request = std::make_unique<EventBattleStartRequest>();
                 request->mutable_event_id()->set_event_content_id(TWIN_LANTERNS_ID);
                 request->add_units(OWN_UNIT);
                 request->set_leader_unit(OWN_UNIT);
                 return request;
             }},
        {.Mode = "event",
         .Call = "instant_battle_event",
         .How = "of an event without instant battles",
         .Forge =
             [](Server& server) {
                 auto request = std::make_unique<InstantBattleEventRequest>();
                 request->mutable_event_id()->set_event_content_id(TWIN_LANTERNS_ID);
                 request->set_num_battles(1);
                 server.Edit(
                     [&request](World& world) { ProgressAt(world, request->event_id()).set_star_count(3); });
                 return request;
             }},
        {.Mode = "daily events",
         .Call = "instant_battle_all_daily_events",
         .How = "by a player who is not a VIP",
         .Forge =
             [](Server& server) {
                 server.Edit([](World& world) { world.Player().set_vip_expire_timestamp(0); });
                 return std::make_unique<InstantBattleAllDailyEventsRequest>();
             }},
        {.Mode = "tower",
         .Call = "tower_battle_start",
         .How = "of an event tower's map, whose battles cost its energy",
         .Forge = [](Server&) { return TowerStart<TowerBattleStartRequest>(EMBER_TOWER_ID); }},
        {.Mode = "tower",
         .Call = "tower_auto_win",
         .How = "of an event tower's map, which a VIP climbs for free",
         .Forge =
             [](Server& server) {
                 server.Edit([](World& world) {
                     world.Player().set_vip_expire_timestamp(world.Now() + 3600);
                     OpenTowerMap(world, FirstMapOf(EMBER_TOWER_ID)).set_highest_node_reached(3);
                 });
                 auto request = std::make_unique<TowerAutoWinRequest>();
                 *request->mutable_id() = FirstMapOf(EMBER_TOWER_ID);
                 return request;
             }},
        {.Mode = "event tower",
         .Call = "tower_event_battle_start",
         .How = "of a standing tower's map",
         .Forge = [](Server&) { return TowerStart<TowerEventBattleStartRequest>(STANDARD_TOWER_ID); }},
        {.Mode = "event tower",
         .Call = "tower_event_battle_end",
         .How = "of a standing tower's battle",
         .Forge =
             [this](Server&) {
                 Started(*TowerStart<TowerBattleStartRequest>(STANDARD_TOWER_ID), "tower_battle_start");
                 auto request = std::make_unique<TowerEventBattleEndRequest>();
                 request->set_win(true);
                 return request;
             }},
    };
    EXPECT_THAT(Play(rows), IsEmpty());
}

/// A battle that a club mate has taken, or won, in the meantime is refused as the squad screen expects, so
/// that it can show the battle as busy; a battle of a room that the board offers is taken.
TEST_F(ForgedStarts, AnExpeditionBattleTakenMeanwhileIsRefusedAsBusy) {
    const auto codeOf = [this](const Message& request) -> std::optional<ResponseCode> {
        ClubExpeditionBattleStartResponse response;
        std::optional<ResponseCode> code;
        _server->Edit([&](World& world) {
            try {
                Answer(world, "club_expedition_battle_start", request, response);
            } catch (const Refusal& refusal) {
                code = refusal.Code;
            }
        });
        return code;
    };
    MakeServer();
    EXPECT_EQ(codeOf(*ExpeditionStart(3, 2, 0, false)), std::nullopt) << "the room's open battle";
    MakeServer();
    EXPECT_EQ(codeOf(*ExpeditionStart(3, 2, 1, false)), ClubExpBattleUnavailableToJoinError);
    MakeServer();
    EXPECT_EQ(codeOf(*ExpeditionStartOnceCleared(3, 2, false, 3, 2)), ClubExpBattleUnavailableToJoinError);
    MakeServer();
    EXPECT_EQ(codeOf(*ExpeditionStartOnceCleared(2, 4, true, 2, 3)), std::nullopt)
        << "the warden, once the room before it is cleared";
}

/// The floor that a VIP's win at once reached is fought as any other until it is lost: then its wounded
/// enemies keep the floor shut for the run, as its details do, while a run climbed floor by floor fights a
/// wounded floor again.
TEST_F(ForgedStarts, AFloorReachedByAVipsWinAtOnceIsFoughtUntilItIsLost) {
    struct Row {
        bool AutoWinUsed;
        bool Wounded;
        bool Taken;
    };
    for (const Row& row : {Row{true, false, true}, Row{false, true, true}, Row{true, true, false}}) {
        MakeServer();
        _server->Edit([&](World& world) {
            TowerStatus& status = OpenTowerMap(world, FirstMapOf(STANDARD_TOWER_ID));
            status.set_current_node(2);
            status.set_highest_node_reached(2);
            status.set_auto_win_used(row.AutoWinUsed);
            if (row.Wounded) {
                WoundTheFloorsEnemies(world, FirstMapOf(STANDARD_TOWER_ID), 0.5f);
            }
        });
        const std::optional<std::string> refusal = RefusalOf(
            *_server, "tower_battle_start", *TowerStart<TowerBattleStartRequest>(STANDARD_TOWER_ID));
        EXPECT_EQ(refusal.has_value(), !row.Taken) << "auto win used " << row.AutoWinUsed << ", wounded "
                                                   << row.Wounded << ": " << refusal.value_or("");
    }
}

/// A standing tower's map begins a new run only where the map screen offers its restart: once the timer has
/// run out, and, on a map before the tower's last, only until it has been completed as often as its loot
/// asks. Each row sets the map's completions; the run is at the top, and its timer has never run.
TEST_F(ForgedStarts, ATowerRunIsBegunAnewOnlyWhereTheMapOffersIt) {
    struct Row {
        uint64_t MapId;
        uint64_t TimesCompleted;
        bool Offered;
    };
    const auto restart = [this](const Row& row) {
        auto request = std::make_unique<RefreshTowerRequest>();
        request->mutable_id()->set_tower_id(STANDARD_TOWER_ID);
        request->mutable_id()->set_map_id(row.MapId);
        _server->Edit([&](World& world) {
            const TowerMap& map = FindTower(world, STANDARD_TOWER_ID)->maps(static_cast<int>(row.MapId));
            TowerStatus& status = OpenTowerMap(world, request->id());
            status.set_current_node(static_cast<uint64_t>(map.nodes_size()));
            status.set_times_completed(row.TimesCompleted);
        });
        return request;
    };
    uint64_t required = 0;
    uint64_t lastMap = 0;
    MakeServer();
    _server->Edit([&](World& world) {
        const Tower& tower = *FindTower(world, STANDARD_TOWER_ID);
        required = tower.maps(0).required_completion_count();
        lastMap = static_cast<uint64_t>(tower.maps_size() - 1);
    });
    ASSERT_GT(required, 0u);
    ASSERT_GT(lastMap, 0u);
    for (const Row& row : {Row{0, required - 1, true}, Row{0, required, false}, Row{0, required + 1, false},
                           Row{lastMap, required, true}, Row{lastMap, required + 5, true}}) {
        MakeServer();
        const std::unique_ptr<Message> request = restart(row);
        const std::optional<std::string> refusal = RefusalOf(*_server, "refresh_tower", *request);
        const std::string what = "map " + std::to_string(row.MapId) + " completed " +
                                 std::to_string(row.TimesCompleted) + " times";
        if (row.Offered) {
            EXPECT_EQ(refusal, std::nullopt) << what;
        } else {
            EXPECT_THAT(refusal, testing::Optional(testing::HasSubstr("the map's runs are over"))) << what;
        }
    }
}

/// No mode's start is taken while the feature that opens its screens is closed to the player: the device
/// offers no way into a locked feature, nor into one that the server has told it is switched off. Each row is
/// answered while its feature is open.
TEST_F(ForgedStarts, NoneOfAModeBehindAClosedFeatureIsTaken) {
    const std::vector<FairStart> rows = FairStarts();
    // A call that starts a battle and that no row asks is a mode that the table has left out.
    std::vector<std::string> unasked;
    std::ranges::copy_if(BattleStartCalls(), std::back_inserter(unasked), [&rows](const std::string& call) {
        return std::ranges::none_of(rows, [&call](const FairStart& row) { return row.Call == call; });
    });
    EXPECT_THAT(unasked, IsEmpty());
    std::vector<std::string> refusedWhileOpen;
    for (const FairStart& row : rows) {
        MakeServer();
        const std::unique_ptr<Message> request = row.Make();
        if (const std::optional<std::string> refusal = RefusalOf(*_server, row.Call, *request)) {
            refusedWhileOpen.push_back(row.Mode + ": " + row.Call + " is refused while open: " + *refusal);
        }
    }
    EXPECT_THAT(refusedWhileOpen, IsEmpty());
    std::vector<ForgedStart> forged;
    for (const FairStart& row : rows) {
        const bool isSwitchedOff = row.How == Closing::SwitchedOff;
        forged.push_back(
            {.Mode = row.Mode,
             .Call = row.Call,
             .How = isSwitchedOff ? "with its feature switched off" : "below its feature's level",
             .Forge =
                 [this, &row](Server&) {
                     std::unique_ptr<Message> request = row.Make();
                     if (row.Closed != Gamedata::LockableFeature::INVALID) {
                         Close(row.Closed, row.How);
                     } else {
                         _server->Edit([](World& world) { world.Player().set_level(1); });
                     }
                     return request;
                 },
             .Because = row.Closed != Gamedata::LockableFeature::INVALID
                            ? std::string(Gamedata::EnumNameLockableFeature(row.Closed)) + " is not open"
                            : "higher level"});
    }
    EXPECT_THAT(Play(forged), IsEmpty());
}

/// A start names its squad's leader, or none: never a unit that the squad leaves out.
TEST_F(ForgedStarts, NoneWithALeaderOutsideItsSquadIsTaken) {
    std::vector<ForgedStart> forged;
    for (const FairStart& row : FairStarts()) {
        if (std::optional<ForgedStart> start =
                WithALeaderOutsideTheSquad(row.Mode, row.Call, OTHER_UNIT, row.Make)) {
            forged.push_back(std::move(*start));
        }
    }
    // Every start but the instant battles, which send no squad.
    EXPECT_EQ(forged.size(), FairStarts().size() - 3);
    EXPECT_THAT(Play(forged), IsEmpty());
}

/// A search that waits on the server for an opponent or a partner, with its popup's Cancel, is stopped by a
/// cancel that reached the server first: it opens no battle and takes nothing, whatever its mode.
TEST_F(ForgedStarts, ASearchOvertakenByItsCancelIsStoppedInEveryMode) {
    const std::set<std::string> searches{"pvp_find_match", "coop_find_match", "coop_invite_to_match",
                                         "limited_time_arena_battle_start"};
    std::vector<std::string> findings;
    size_t asked = 0;
    for (const FairStart& row : FairStarts()) {
        if (!searches.contains(row.Call)) {
            continue;
        }
        ++asked;
        MakeServer();
        const std::unique_ptr<Message> request = row.Make();
        const std::unique_ptr<Message> response(HandlerOf(row.Call).ResponseType->New());
        std::string before;
        std::string after;
        _server->Edit([&](World& world) {
            CancelMatchmakingResponse cancelled;
            Answer(world, "cancel_matchmaking", CancelMatchmakingRequest(), cancelled);
            before = world.Player().SerializeAsString();
            Answer(world, row.Call, *request, *response);
            after = world.Player().SerializeAsString();
        });
        const auto* result = response->GetDescriptor()->FindFieldByName("result");
        if (response->GetReflection()->GetEnumValue(*response, result) != MATCHMAKER_RESULT_CANCELED) {
            findings.push_back(row.Mode + ": " + row.Call + " goes on after its cancel");
        }
        if (after != before) {
            findings.push_back(row.Mode + ": " + row.Call +
                               " stopped by its cancel changed the player's record");
        }
    }
    EXPECT_EQ(asked, searches.size());
    EXPECT_THAT(findings, IsEmpty());
}

/// An accept asked again, as by a client whose first answer was lost, goes into the battle that the first
/// opened, and opens no other.
TEST_F(ForgedStarts, AnAcceptAskedAgainIsAnsweredAsTheFirst) {
    MakeServer();
    const std::unique_ptr<Message> request = Accept(SendInvite());
    EXPECT_THAT(AskTwice(*_server, "coop_accept_match", *request), IsEmpty());
}

/// A club war attack asked again, its answer lost, goes into the battle that the first opened, though its
/// units have attacked by then.
TEST_F(ForgedStarts, AWarAttackAskedAgainIsAnsweredAsTheFirst) {
    MakeServer();
    const std::unique_ptr<Message> request = WarAttack({OWN_UNIT});
    EXPECT_THAT(AskTwice(*_server, "club_war_battle_start", *request), IsEmpty());
}

/// The moments at the edges of a window that the device still offers the battle at are answered.
TEST_F(ForgedStarts, AStartAtTheEdgeOfItsWindowIsTaken) {
    const std::vector<std::pair<std::string, std::function<std::unique_ptr<Message>()>>> starts{
        {"a limited-time arena's start in the run's last second",
         [this] { return ArenaStart([](const auto& arena) { return arena.end_time() - 1; }); }},
        {"a limited-time arena's start as a closed window opens",
         [this] {
             return ArenaStart([](const auto& arena) { return arena.closed_times(0).closed_start_time(); });
         }},
        {"a limited-time arena's start as a closed window ends",
         [this] {
             return ArenaStart([](const auto& arena) { return arena.closed_times(0).closed_end_time(); });
         }},
        {"an arena search in its season's last second",
         [this] { return ArenaSearch([](const auto& seasons) { return seasons.season_end_time() - 1; }); }},
        {"an arena search as the next season begins",
         [this] {
             return ArenaSearch([](const auto& seasons) { return seasons.next_season_start_time(); });
         }},
        {"a co-op invitation accepted in its last second",
         [this] {
             const BattleInvite invite = SendInvite();
             MoveTo(invite.expire_timestamp());
             return Accept(invite);
         }},
    };
    for (const auto& [what, make] : starts) {
        MakeServer();
        const std::unique_ptr<Message> request = make();
        const std::map<std::string, std::string> calls{
            {"CoopAcceptMatchRequest", "coop_accept_match"},
            {"LimitedTimeArenaBattleStartRequest", "limited_time_arena_battle_start"},
            {"PvpFindMatchRequest", "pvp_find_match"},
        };
        const std::string& call = calls.at(request->GetDescriptor()->name());
        const std::unique_ptr<Message> response(HandlerOf(call).ResponseType->New());
        _server->Edit(
            [&](World& world) { EXPECT_NO_THROW(Answer(world, call, *request, *response)) << what; });
        const auto* battleId = response->GetDescriptor()->FindFieldByName("battle_id");
        EXPECT_FALSE(response->GetReflection()->GetString(*response, battleId).empty()) << what;
    }
}

}  // namespace
}  // namespace Taviolo::Sandbox

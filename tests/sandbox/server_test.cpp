#include "sandbox/server.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <google/protobuf/descriptor.h>

#include "engine/assets/bundle_archive.h"
#include "engine/core/clock.h"
#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/core/lists.h"
#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "engine/net/http_transfer.h"
#include "net/proto_method_util.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/refusal.h"
#include "sandbox/core/unit_stats.h"
#include "sandbox/events/event_content.h"
#include "sandbox/events/season_pass.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/social/clubs.h"
#include "sandbox/social/friendly_challenges.h"
#include "sandbox/store/iap_catalog.h"
#include "sandbox/store/store_catalogue.h"
#include "support/engine/exit_race.h"
#include "support/feature_calls.h"
#include "support/home_sections.h"
#include "support/sample_gamedata.h"

namespace Taviolo::Sandbox {
namespace {

/// The arena's shipment, which a club mate's help may refresh.
constexpr uint64_t ARENA_SHIPMENT_ID = 32002;

using google::protobuf::MethodDescriptor;
using testing::Contains;
using testing::Not;

std::map<std::string, const MethodDescriptor*> AllRpcs() {
    std::map<std::string, const MethodDescriptor*> rpcs;
    for (const auto& entry : std::filesystem::directory_iterator(TAVIOLO_SOURCE_DIR "/src/proto")) {
        const auto* file =
            google::protobuf::DescriptorPool::generated_pool()->FindFileByName(entry.path().filename());
        for (int service = 0; file != nullptr && service < file->service_count(); ++service) {
            for (int method = 0; method < file->service(service)->method_count(); ++method) {
                const MethodDescriptor* rpc = file->service(service)->method(method);
                rpcs[rpc->name()] = rpc;
            }
        }
    }
    return rpcs;
}

TEST(SandboxHandlers, EachAnswersOneRpcOfTheProtocolWithItsMessages) {
    const auto rpcs = AllRpcs();
    for (const auto& [name, handler] : RpcHandlers()) {
        ASSERT_TRUE(rpcs.contains(name)) << name;
        EXPECT_EQ(RpcHandlers().count(name), 1) << name;
        EXPECT_EQ(handler.RequestType->GetDescriptor(), rpcs.at(name)->input_type()) << name;
        EXPECT_EQ(handler.ResponseType->GetDescriptor(), rpcs.at(name)->output_type()) << name;
    }
}

TEST(SandboxHandlers, TheClientAndTheSchemaAgreeOnWhatGoesOverHttp) {
    for (const auto& [name, rpc] : AllRpcs()) {
        EXPECT_EQ(ProtoMethodUtil::IsHttp(name), rpc->options().GetExtension(http)) << name;
    }
}

class SandboxServer : public testing::Test {
protected:
    SandboxServer() { Restart(); }

    void Restart() {
        _server.reset();
        _server.emplace(Folders::Data(), TAVIOLO_BUILD_DIR);
    }

    HttpResponse Fetch(HttpMethod method, const std::string& path, const std::string& body = {}) {
        HttpTransfer transfer({method, _server->Url() + path, body});
        EXPECT_TRUE(_clock.WaitUntilIdle());
        return transfer.TakeResponse();
    }

    ResponseEnvelope Call(const std::string& name, const ProtoMessage& request,
                          const std::string& token = {}) {
        RequestEnvelope envelope;
        envelope.set_rpc_name(name);
        envelope.set_auth_token(token);
        envelope.set_payload(request.SerializeAsString());
        return *ParseMessage<ResponseEnvelope>(
            Fetch(HttpMethod::Post, "/" + name, envelope.SerializeAsString()).Body);
    }

    int64_t Count(uint64_t itemId) {
        int64_t count = 0;
        _server->Edit([&](World& world) { count = CountOf(world, itemId); });
        return count;
    }

    SteppedClock _clock;
    std::optional<Server> _server;
};

TEST_F(SandboxServer, ACallNeedsATokenAndAHandler) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();

    EXPECT_EQ(Call("player", PlayerRequest(), "guess").response_code(), InvalidAuthToken);
    EXPECT_EQ(Call("no_such_rpc", PlayerRequest(), token).response_code(), NotFound);
    const auto reply = ParseMessage<PlayerResponse>(Call("player", PlayerRequest(), token).payload());
    EXPECT_EQ(reply->player().unit_inventory(0).definition_id(), Sample::BRINDLE);
    EXPECT_GT(reply->player().unit_inventory(0).health(), 0);
    EXPECT_GT(reply->player().day_end_timestamp(), reply->sync_time());
}

// A call of a feature that the player has not reached is refused over the wire, before its handler changes
// anything, and kept as the client's fault; once the player reaches the feature, the same call is taken.
TEST_F(SandboxServer, ACallOfAFeatureNotReachedIsCalledOutAndTakenOnceItOpens) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    FilterClubsRequest search;
    EXPECT_EQ(Call("filter_clubs", search, token).response_code(), BadRequest);
    EXPECT_THAT(_server->ClientFaults(),
                testing::ElementsAre(testing::HasSubstr("Clubs is not open to the player")));

    _server->Edit([](World& world) { PutAtLevelOf(world, Gamedata::LockableFeature::Clubs); });
    EXPECT_EQ(Call("filter_clubs", search, token).response_code(), OK);
    EXPECT_THAT(_server->ClientFaults(), testing::SizeIs(1));
}

// What the server words itself, as a locked tier's reason, it words in the language that the player last
// signed in with, and in English before any sign-in or for a language that it has no words in.
TEST_F(SandboxServer, ALockedTiersReasonComesInTheLanguageOfTheLastSignIn) {
    const auto reasonAfterSigningInWith = [this](std::optional<std::string> language) {
        std::string token;
        if (language) {
            AuthTokenRequest login;
            login.set_auth_type(EDITOR);
            login.set_language(*language);
            token = ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
        }
        std::string reason;
        _server->Edit([&reason](World& world) {
            PutAtLevelOf(world, Gamedata::LockableFeature::Raids);
            GetRaidTiersStatusRequest request;
            request.set_raid_id(501);
            GetRaidTiersStatusResponse response;
            Answer(world, "get_raid_tiers_status", request, response);
            for (const TierStatus& tier : response.status().statuses()) {
                EXPECT_EQ(tier.is_locked(), !tier.locked_description().empty()) << tier.tier_index();
                reason += tier.locked_description();
            }
        });
        return reason;
    };
    const struct {
        std::optional<std::string> language;
        std::string reason;
    } cases[] = {
        {std::nullopt, "Beat the Elder tier to open this one."},
        {"German", "Besiege die Stufe Ältester, um diese zu öffnen."},
        {"PortugueseBrazilian", "Vença o nível Ancião para abrir este."},
        {"Japanese", "古老ティアをクリアすると開きます。"},
        {"Klingon", "Beat the Elder tier to open this one."},
        {"", "Beat the Elder tier to open this one."},
        {"Russian", "Пройдите уровень «Старейшина», чтобы открыть этот."},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(reasonAfterSigningInWith(each.language), each.reason) << each.language.value_or("none");
    }
}

constexpr uint64_t THORNWOOD = 501;
constexpr uint64_t BRAMBLE = 502;

/// A club officer's world with the Thornwood started at its second tier and the Bramble Court open.
void RaidingClub(World& world) {
    PutAtLevel(world, 30);
    world.Player().set_club_id("sandbox-club-1");
    world.Player().set_club_role(LEADER_ROLE);
    world.Number("raids.club_tickets") = 5;
    world.Number("raids.bramble_court") = 1;
    StartRaidRequest start;
    start.set_raid_id(THORNWOOD);
    start.set_tier_index(1);
    StartRaidResponse started;
    ASSERT_TRUE(Answer(world, "start_raid", start, started));
}

RaidStatus StatusOfRaid(World& world, uint64_t raidId) {
    GetRaidStatusRequest request;
    request.add_raid_ids(raidId);
    GetRaidStatusResponse response;
    EXPECT_TRUE(Answer(world, "get_raid_status", request, response));
    return response.raid_status_size() == 1 ? response.raid_status(0) : RaidStatus();
}

/// What a start of a battle against the one in that place leaves under way.
void LeaveRaidBattleUnderWay(World& world, const RaidStatus& status, int32_t place) {
    world.Keep<RaidBattleQuitRequest>("raids.battle").set_attempt_id(status.attempt_id());
    RaidBattleStartRequest& started = world.Keep<RaidBattleStartRequest>("raids.battle.squad");
    started.mutable_raid()->set_raid_id(status.raid_id());
    started.mutable_raid()->set_tier_index(status.currently_active_tier_index());
    started.set_attempt_id(status.attempt_id());
    started.set_battle_index(place);
}

/// The end of a battle against the one in that place, which a start has left under way; won, or left as it
/// was. A refusal comes back as its code.
std::variant<RaidBattleEndResponse, ResponseCode> EndRaidBattle(World& world, const RaidStatus& status,
                                                                int32_t place, bool win) {
    LeaveRaidBattleUnderWay(world, status, place);
    RaidBattleEndRequest request;
    request.set_raid_id(status.raid_id());
    request.set_tier_index(static_cast<uint32_t>(status.currently_active_tier_index()));
    request.set_attempt_id(status.attempt_id());
    request.set_battle_index(static_cast<uint32_t>(place));
    request.set_win(win);
    RaidBattleEndResponse response;
    try {
        EXPECT_TRUE(Answer(world, "raid_battle_end", request, response));
    } catch (const Refusal& refusal) {
        return refusal.Code;
    }
    return response;
}

// Each raid's battles of the day run out with the last one fought or given up, and the status then says when
// they come back; the next day they have.
// A battle-limit refresh asked for while battles are left is the client's fault, unless the limit has reset
// since the status was told: the client asking on that status has not yet seen its battles back.
TEST_F(SandboxServer, ARefreshOnTheStatusOfBeforeTheResetIsRefusedAsNoFault) {
    const auto refresh = [this] {
        std::optional<bool> fault;
        _server->Edit([&](World& world) {
            RefreshEventBattleLimitRequest request;
            request.set_event_content_id(DAILY_DUEL_ID);
            RefreshEventBattleLimitResponse response;
            try {
                Answer(world, "refresh_battle_limit", request, response);
            } catch (const ClientFault&) {
                fault = true;
            } catch (const Refusal&) {
                fault = false;
            }
        });
        return fault;
    };
    _server->Edit([](World& world) {
        world.Player().set_level(10);
        StatusOf(world, *FindEvent(world, DAILY_DUEL_ID)).set_battles_remaining(0);
    });
    uint64_t resetAt = 0;
    _server->Edit([&](World& world) {
        resetAt = StatusOf(world, *FindEvent(world, DAILY_DUEL_ID)).next_battle_limit_reset_timestamp();
    });
    ASSERT_GT(resetAt, 0u);
    _clock.Advance(TimeSpan::FromSeconds(static_cast<double>(resetAt) - Clock::UtcNow().ToUnixSeconds() + 1));
    EXPECT_EQ(refresh(), std::optional<bool>(false)) << "asked on the status of before the reset";
    _server->Edit([](World& world) {
        GetEventStatusRequest request;
        request.add_event_content_ids(DAILY_DUEL_ID);
        GetEventStatusResponse response;
        Answer(world, "get_event_status", request, response);
        ASSERT_EQ(response.statuses_size(), 1);
        EXPECT_GT(response.statuses(0).battles_remaining(), 0u);
    });
    EXPECT_EQ(refresh(), std::optional<bool>(true)) << "asked on the status told since";
}

TEST_F(SandboxServer, EachRaidsBattlesOfTheDayComeBackTheNextDay) {
    constexpr int32_t PICKED_ROGUE = 1;
    const auto status = [this](uint64_t raidId) {
        RaidStatus found;
        _server->Edit([&](World& world) { found = StatusOfRaid(world, raidId); });
        return found;
    };
    _server->Edit(RaidingClub);
    const struct {
        uint64_t raid;
        bool quit;
    } ways[] = {{THORNWOOD, false}, {THORNWOOD, true}, {BRAMBLE, false}, {BRAMBLE, true}};
    for (const auto& way : ways) {
        const std::string name = std::to_string(way.raid) + (way.quit ? ", given up" : ", fought");
        const RaidStatus before = status(way.raid);
        ASSERT_EQ(before.raid_id(), way.raid) << name;
        ASSERT_GT(before.max_attempts(), 0) << name;
        for (int64_t battle = 0; battle < before.remaining_attempts(); ++battle) {
            _server->Edit([&](World& world) {
                if (!way.quit) {
                    EXPECT_TRUE(std::holds_alternative<RaidBattleEndResponse>(
                        EndRaidBattle(world, before, PICKED_ROGUE, false)))
                        << name;
                    return;
                }
                LeaveRaidBattleUnderWay(world, before, PICKED_ROGUE);
                RaidBattleQuitRequest request;
                request.set_attempt_id(before.attempt_id());
                RaidBattleQuitResponse response;
                EXPECT_TRUE(Answer(world, "raid_battle_quit", request, response)) << name;
            });
        }
        const RaidStatus spent = status(way.raid);
        EXPECT_EQ(spent.remaining_attempts(), 0) << name;
        EXPECT_GT(spent.next_attempts_refresh_time(), 0) << name << ": the wait has an end";

        _clock.Advance(TimeSpan::FromDays(1));
        const RaidStatus nextDay = status(way.raid);
        EXPECT_EQ(nextDay.remaining_attempts(), nextDay.max_attempts()) << name;
        EXPECT_EQ(nextDay.next_attempts_refresh_time(), 0) << name;
    }
}

// The court's rogues fall one by one: the player's pick and the leader's mark never rest on a fallen one
// while one stands, the last to fall ends the court with a chest, and after its rest the court opens afresh.
TEST_F(SandboxServer, TheCourtsPicksLeaveItsFallenAndItsLastRogueEndsIt) {
    _server->Edit([](World& world) {
        RaidingClub(world);
        const RaidStatus court = StatusOfRaid(world, BRAMBLE);
        ASSERT_EQ(court.current_state(), IN_PROGRESS);
        ASSERT_EQ(court.player_battle_index(), 1);
        ASSERT_EQ(court.club_leader_battle_index(), 2);

        const auto firstEnd = EndRaidBattle(world, court, 1, true);
        const auto* first = std::get_if<RaidBattleEndResponse>(&firstEnd);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->raid_status().player_battle_index(), 2) << "off the fallen, to the one standing";
        EXPECT_EQ(first->raid_status().club_leader_battle_index(), 2);
        EXPECT_EQ(first->raid_status().current_state(), IN_PROGRESS);
        EXPECT_EQ(first->pending_rewards_size(), 0);

        const auto lastEnd = EndRaidBattle(world, court, 2, true);
        const auto* last = std::get_if<RaidBattleEndResponse>(&lastEnd);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->raid_status().current_state(), FINISHED);
        EXPECT_FLOAT_EQ(last->raid_status().currenthealth(), 0.0f);
        ASSERT_EQ(last->pending_rewards_size(), 1);
        EXPECT_EQ(last->pending_rewards(0).raid_id(), BRAMBLE);
        EXPECT_EQ(last->pending_rewards(0).raid_title_key(), "RAID_BRAMBLE_NAME");
        GetPendingRewardsResponse waiting;
        ASSERT_TRUE(Answer(world, "get_pending_raid_rewards", GetPendingRewardsRequest(), waiting));
        EXPECT_EQ(waiting.pending_rewards_size(), 1);
        const auto after = EndRaidBattle(world, court, 2, true);
        ASSERT_TRUE(std::holds_alternative<ResponseCode>(after)) << "an ended court has no battle";
        EXPECT_EQ(std::get<ResponseCode>(after), RaidIsNoLongerAvailable);
    });
    _clock.Advance(TimeSpan::FromDays(2));
    _server->Edit([](World& world) {
        const RaidStatus fresh = StatusOfRaid(world, BRAMBLE);
        EXPECT_EQ(fresh.current_state(), IN_PROGRESS);
        EXPECT_EQ(fresh.attempt_id(), "bramble-2");
        EXPECT_GT(fresh.currenthealth(), 0.0f);
        EXPECT_EQ(fresh.remaining_attempts(), fresh.max_attempts());
    });
}

/// The start of a raid battle against the one in that place, with the player's first unit, as the squad
/// screen sends it; a refusal comes back as its code.
std::variant<RaidBattleStartResponse, ResponseCode> StartRaidBattle(World& world, const RaidStatus& status,
                                                                    int32_t place) {
    RaidBattleStartRequest request;
    request.mutable_raid()->set_raid_id(status.raid_id());
    request.mutable_raid()->set_tier_index(status.currently_active_tier_index());
    request.set_attempt_id(status.attempt_id());
    request.set_battle_index(place);
    request.add_units(world.Player().unit_inventory(0).definition_id());
    RaidBattleStartResponse response;
    try {
        Answer(world, "raid_battle_start", request, response);
    } catch (const Refusal& refusal) {
        return refusal.Code;
    }
    return response;
}

// A raid's start holds the squad to the restriction of the attempt's tier, which the squad screen was told:
// the court asks for starred units, and the Thornwood's tiers ask nothing.
TEST_F(SandboxServer, ARaidStartHoldsTheSquadToItsTiersRestriction) {
    struct Case {
        const char* Name;
        uint64_t Raid;
        int32_t Place;
        bool Taken;
    };
    const Case cases[] = {{"the court, with an unstarred unit", BRAMBLE, 1, false},
                          {"the Thornwood, with an unstarred unit", THORNWOOD, -1, true}};
    for (const Case& each : cases) {
        _server->Edit([&](World& world) {
            world.StartAfresh();
            RaidingClub(world);
            world.Player().mutable_unit_inventory(0)->set_rarity(0);
            const auto answer = StartRaidBattle(world, StatusOfRaid(world, each.Raid), each.Place);
            if (each.Taken) {
                EXPECT_TRUE(std::holds_alternative<RaidBattleStartResponse>(answer)) << each.Name;
            } else {
                EXPECT_EQ(
                    std::get_if<ResponseCode>(&answer) != nullptr ? *std::get_if<ResponseCode>(&answer) : OK,
                    BattleRestrictionsFailedError)
                    << each.Name;
            }
        });
    }
}

// A raid battle's end repeats its start's raid, tier and enemy, and a start names the tier that runs: an end
// that names another enemy would hurt one that the battle never met. A quit asked again, as by a client whose
// first answer was lost, is told the status again and uses no other battle of the day.
TEST_F(SandboxServer, ARaidBattleEndsAsItWasStartedAndIsGivenUpOnce) {
    constexpr int32_t NO_PICK = -1;
    const auto startAfresh = [this] { _server->Edit([](World& world) { world.StartAfresh(); }); };
    struct Case {
        const char* Name;
        uint64_t Raid;
        int32_t Place;
        std::function<void(RaidBattleEndRequest&)> Forge;
        bool Taken;
    };
    const std::vector<Case> cases{
        {"the court's end as started", BRAMBLE, 1, [](RaidBattleEndRequest&) {}, true},
        {"the Thornwood's end as started, the enemy unpicked", THORNWOOD, NO_PICK,
         [](RaidBattleEndRequest&) {}, true},
        {"the court's end naming another rogue", BRAMBLE, 1,
         [](RaidBattleEndRequest& end) { end.set_battle_index(2); }, false},
        {"the Thornwood's end naming an enemy that its start did not", THORNWOOD, NO_PICK,
         [](RaidBattleEndRequest& end) { end.set_battle_index(0); }, false},
        {"the court's end naming the Thornwood", BRAMBLE, 1,
         [](RaidBattleEndRequest& end) { end.set_raid_id(THORNWOOD); }, false},
    };
    for (const Case& each : cases) {
        startAfresh();
        _server->Edit([&](World& world) {
            RaidingClub(world);
            const RaidStatus status = StatusOfRaid(world, each.Raid);
            ASSERT_TRUE(
                std::holds_alternative<RaidBattleStartResponse>(StartRaidBattle(world, status, each.Place)))
                << each.Name;
            RaidBattleEndRequest end;
            end.set_raid_id(status.raid_id());
            end.set_tier_index(static_cast<uint32_t>(status.currently_active_tier_index()));
            end.set_attempt_id(status.attempt_id());
            end.set_battle_index(static_cast<uint32_t>(each.Place));
            end.set_win(true);
            each.Forge(end);
            RaidBattleEndResponse response;
            std::optional<ResponseCode> refused;
            try {
                Answer(world, "raid_battle_end", end, response);
            } catch (const Refusal& refusal) {
                refused = refusal.Code;
            }
            EXPECT_EQ(!refused.has_value(), each.Taken) << each.Name;
        });
    }

    startAfresh();
    _server->Edit([](World& world) {
        RaidingClub(world);
        RaidStatus status = StatusOfRaid(world, THORNWOOD);
        status.set_currently_active_tier_index(status.currently_active_tier_index() + 1);
        const auto started = StartRaidBattle(world, status, NO_PICK);
        ASSERT_TRUE(std::holds_alternative<ResponseCode>(started)) << "a start of a tier that does not run";
        EXPECT_EQ(std::get<ResponseCode>(started), RaidIsNoLongerAvailable);
    });

    for (const uint64_t raid : {THORNWOOD, BRAMBLE}) {
        startAfresh();
        _server->Edit([raid](World& world) {
            RaidingClub(world);
            const RaidStatus status = StatusOfRaid(world, raid);
            ASSERT_TRUE(std::holds_alternative<RaidBattleStartResponse>(StartRaidBattle(world, status, 1)));
            RaidBattleQuitRequest quit;
            quit.set_attempt_id(status.attempt_id());
            RaidBattleQuitResponse first;
            Answer(world, "raid_battle_quit", quit, first);
            EXPECT_EQ(first.raid_status().remaining_attempts(), status.remaining_attempts() - 1) << raid;
            RaidBattleQuitResponse again;
            Answer(world, "raid_battle_quit", quit, again);
            EXPECT_EQ(again.raid_status().remaining_attempts(), first.raid_status().remaining_attempts())
                << raid << ": a quit asked again uses no battle";
        });
    }
}

// The club sets out once a season: a second start, as another officer may send who chose meanwhile, leaves
// the run and its floors as they are.
TEST_F(SandboxServer, AClubSetsOutOnItsExpeditionOnceASeason) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    _server->Edit([](World& world) { world.Player().set_level(30); });
    Call("autojoin_club", AutoJoinClubRequest(), token);
    _server->Edit([](World& world) { world.Player().set_club_role(LEADER_ROLE); });
    ASSERT_EQ(Call("start_expedition", StartExpeditionRequest(), token).response_code(), OK);
    ExpeditionDeployUnitsRequest deploy;
    deploy.set_x(3);
    deploy.set_y(1);
    deploy.add_units(_server->Player().unit_inventory(0).definition_id());
    ASSERT_EQ(Call("deploy_units", deploy, token).response_code(), OK);

    StartExpeditionRequest again;
    again.set_difficulty(2);
    EXPECT_EQ(Call("start_expedition", again, token).response_code(), BadRequest);
    const auto status = ParseMessage<ExpeditionStatusResponse>(
        Call("get_expedition_status", ExpeditionStatusRequest(), token).payload());
    EXPECT_EQ(status->status().difficulty(), 0u);
    EXPECT_THAT(status->status().unitstatus().consumed_units(), Contains(deploy.units(0)));
}

// A unit sent to a deploy room rests for the expedition's rest time, and may be sent again once it is over,
// as the client learns from the run's status.
TEST_F(SandboxServer, AnExpeditionUnitDeployedRestsUntilItsRestIsOver) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    _server->Edit([](World& world) {
        world.Player().set_level(30);
        world.Player().set_club_role(LEADER_ROLE);
    });
    Call("autojoin_club", AutoJoinClubRequest(), token);
    _server->Edit([](World& world) { world.Player().set_club_role(LEADER_ROLE); });
    ASSERT_EQ(Call("start_expedition", StartExpeditionRequest(), token).response_code(), OK);
    ExpeditionDeployUnitsRequest deploy;
    deploy.set_x(3);
    deploy.set_y(1);
    deploy.add_units(_server->Player().unit_inventory(0).definition_id());
    ASSERT_EQ(Call("deploy_units", deploy, token).response_code(), OK);
    const auto status = ParseMessage<ExpeditionStatusResponse>(
        Call("get_expedition_status", ExpeditionStatusRequest(), token).payload());
    EXPECT_THAT(status->status().unitstatus().consumed_units(), Contains(deploy.units(0)));
    const int64_t restsUntil = static_cast<int64_t>(status->status().unitstatus().refresh_time());
    EXPECT_GT(restsUntil, Clock::UtcNow().ToUnixSeconds()) << "the status tells when the unit is up again";
    EXPECT_EQ(Call("deploy_units", deploy, token).response_code(), BadRequest) << "while it rests";

    _clock.Advance(
        TimeSpan::FromSeconds(static_cast<double>(restsUntil - Clock::UtcNow().ToUnixSeconds() + 1)));
    // The squad screen takes the status's word for who rests: a rest that is over lists nobody.
    const auto rested = ParseMessage<ExpeditionStatusResponse>(
        Call("get_expedition_status", ExpeditionStatusRequest(), token).payload());
    EXPECT_THAT(rested->status().unitstatus().consumed_units(), testing::IsEmpty());
    EXPECT_EQ(rested->status().unitstatus().refresh_time(), 0u);
    EXPECT_EQ(Call("deploy_units", deploy, token).response_code(), OK) << "once its rest is over";

    // A unit that fights a battle of the run rests as the status tells, and is not sent meanwhile.
    _clock.Advance(TimeSpan::FromHours(5));
    const uint64_t fought = _server->Player().unit_inventory(1).definition_id();
    ClubExpeditionBattleStartRequest battle;
    battle.set_room_x(3);
    battle.set_room_y(2);
    battle.add_units(fought);
    battle.set_leader_unit(fought);
    ASSERT_EQ(Call("club_expedition_battle_start", battle, token).response_code(), OK);
    ASSERT_EQ(Call("club_expedition_battle_end", ClubExpeditionBattleEndRequest(), token).response_code(),
              OK);
    ExpeditionDeployUnitsRequest altar;
    altar.set_x(1);
    altar.set_y(2);
    altar.add_units(fought);
    EXPECT_EQ(Call("deploy_units", altar, token).response_code(), BadRequest)
        << "while it rests from a battle";

    // The altar takes villains only, as its list offers them.
    _clock.Advance(TimeSpan::FromHours(1));
    uint64_t hero = 0;
    uint64_t villain = 0;
    _server->Edit([&](World& world) {
        for (const Unit& unit : world.Player().unit_inventory()) {
            const auto categories = List(world.UnitDef(unit.definition_id()).Categories());
            uint64_t& kind = categories.Contains(world.Constants().VillainUnitCategory()) ? villain : hero;
            if (kind == 0 && unit.definition_id() != fought) {
                kind = unit.definition_id();
            }
        }
    });
    ASSERT_NE(hero, 0u);
    ASSERT_NE(villain, 0u);
    altar.clear_units();
    altar.add_units(hero);
    EXPECT_EQ(Call("deploy_units", altar, token).response_code(), BadRequest) << "a hero at the altar";

    // A unit sent an hour later rests with it, and comes back at the refresh that the status tells.
    altar.clear_units();
    altar.add_units(villain);
    ASSERT_EQ(Call("deploy_units", altar, token).response_code(), OK);
    const auto rests = ParseMessage<ExpeditionStatusResponse>(
        Call("get_expedition_status", ExpeditionStatusRequest(), token).payload());
    const auto refresh = static_cast<int64_t>(rests->status().unitstatus().refresh_time());
    _clock.Advance(TimeSpan::FromSeconds(static_cast<double>(refresh - Clock::UtcNow().ToUnixSeconds() + 1)));
    EXPECT_EQ(Call("deploy_units", altar, token).response_code(), OK)
        << "once the rest that it joined is over";
}

TEST_F(SandboxServer, APlayerAsksTheirClubForEachKindOfSupportOnce) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    RequestClubSupportRequest energy;
    energy.set_support_request_type(CLUB_SUPPORT_REQUEST_PVE_ENERGY);
    EXPECT_EQ(Call("request_club_support", energy, token).response_code(), NoClub);

    _server->Edit([](World& world) { world.Player().set_level(10); });
    Call("autojoin_club", AutoJoinClubRequest(), token);
    const auto posted =
        ParseMessage<RequestClubSupportResponse>(Call("request_club_support", energy, token).payload());
    ASSERT_EQ(posted->support_requests_size(), 1);
    const ClubSupportRequest& request = posted->support_requests(0);
    EXPECT_EQ(request.owner().id(), _server->Player().id());
    EXPECT_EQ(request.state(), CLUB_SUPPORT_REQUEST_STATE_UNFULFILLED);
    EXPECT_GT(request.expiry_timestamp(), request.created_timestamp());
    EXPECT_EQ(Call("request_club_support", energy, token).response_code(), BadRequest);

    GetPlayerClubSupportStatusRequest status;
    status.set_support_request_type(CLUB_SUPPORT_REQUEST_PVE_ENERGY);
    EXPECT_EQ(ParseMessage<GetPlayerClubSupportStatusResponse>(
                  Call("get_player_club_support_status", status, token).payload())
                  ->support_request()
                  .id(),
              request.id());
    status.set_support_request_type(CLUB_SUPPORT_REQUEST_SHIPMENT_REFRESH);
    EXPECT_FALSE(ParseMessage<GetPlayerClubSupportStatusResponse>(
                     Call("get_player_club_support_status", status, token).payload())
                     ->has_support_request());
}

// The profile that the player saves is the one they asked for, a frame taken off included, and it is made
// only of what they hold.
TEST_F(SandboxServer, APlayerWearsOnlyWhatTheyHoldAndMayTakeTheirFrameOff) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    constexpr uint64_t HELD_AVATAR = 21201;
    constexpr uint64_t HELD_FRAME = 21202;
    constexpr uint64_t NOT_HELD = 21203;
    _server->Edit([](World& world) {
        SetCount(world, HELD_AVATAR, 1);
        SetCount(world, HELD_FRAME, 1);
    });
    const std::string name = _server->Player().username();
    const auto update = [&](uint64_t avatar, uint64_t frame) {
        UpdatePlayerProfileRequest request;
        request.set_new_username(name);
        request.set_new_avatar_id(avatar);
        request.set_new_frame_id(frame);
        return Call("update_player_profile", request, token).response_code();
    };
    ASSERT_EQ(update(HELD_AVATAR, HELD_FRAME), OK);
    EXPECT_EQ(_server->Player().avatar_id(), HELD_AVATAR);
    EXPECT_EQ(_server->Player().profile_frame_id(), HELD_FRAME);

    // What is worn may be kept after it is gone from the inventory, as the client sends the whole profile.
    _server->Edit([](World& world) { SetCount(world, HELD_FRAME, 0); });
    EXPECT_EQ(update(HELD_AVATAR, HELD_FRAME), OK);

    struct Case {
        const char* Name;
        uint64_t Avatar;
        uint64_t Frame;
    };
    for (const Case& test : {Case{"an avatar not held", NOT_HELD, HELD_FRAME},
                             Case{"a frame not held", HELD_AVATAR, NOT_HELD}}) {
        EXPECT_EQ(update(test.Avatar, test.Frame), BadRequest) << test.Name;
        EXPECT_EQ(_server->Player().avatar_id(), HELD_AVATAR) << test.Name;
        EXPECT_EQ(_server->Player().profile_frame_id(), HELD_FRAME) << test.Name;
    }

    EXPECT_EQ(update(HELD_AVATAR, 0), OK);
    EXPECT_EQ(_server->Player().profile_frame_id(), 0u) << "the frame is taken off";
    EXPECT_EQ(_server->Player().avatar_id(), HELD_AVATAR);

    // A name is what the name field lets through: no blank, no control character, no markup.
    const auto rename = [&](const std::string& newName) {
        UpdatePlayerProfileRequest request;
        request.set_new_username(newName);
        request.set_new_avatar_id(HELD_AVATAR);
        return Call("update_player_profile", request, token).response_code();
    };
    for (const char* refused :
         {"Bright fox", "<b>Fox</b>", "Fox\\Tail", "Fox\tTail", "Fo", "Fifteenletterss"}) {
        EXPECT_EQ(rename(refused), BadRequest) << refused;
        EXPECT_EQ(_server->Player().username(), name) << refused;
    }
    EXPECT_EQ(rename("Brightfox"), OK);
    EXPECT_EQ(_server->Player().username(), "Brightfox");
}

// Each RPC that only reads, asked by a new player, by one in a club with some progress, and again on the next
// day, changes nothing that the sandbox saves: the first look at anything that no call has written yet finds
// it absent and leaves it so.
TEST_F(SandboxServer, NoReadChangesTheSavedGame) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    const auto readAll = [&](const std::string& when) {
        for (const std::string& name : ReadingRpcs()) {
            const RpcHandler& handler = HandlerOf(name);
            const std::unique_ptr<ProtoMessage> request(handler.RequestType->New());
            const size_t changing = _server->ChangingReads().size();
            Call(name, *request, token);
            EXPECT_EQ(_server->ChangingReads().size(), changing)
                << _server->ChangingReads().back() << ", " << when;
        }
    };
    readAll("a new player");
    _server->Edit([](World& world) { world.Player().set_level(30); });
    Call("autojoin_club", AutoJoinClubRequest(), token);
    readAll("in a club");
    _clock.Advance(TimeSpan::FromDays(1));
    Call("meta", MetadataRequest());
    readAll("the next day");
    EXPECT_THAT(_server->ChangingReads(), testing::IsEmpty());
    EXPECT_THAT(_server->ChangingCalls(), testing::ElementsAre("autojoin_club"));
}

/// Calls `visit` on a reply and on every message nested in it, depth first; the messages nested in one that
/// `visit` answers false for are left unvisited.
void VisitMessages(const ProtoMessage& message, const std::function<bool(const ProtoMessage&)>& visit) {
    using google::protobuf::FieldDescriptor;
    if (!visit(message)) {
        return;
    }
    const auto* descriptor = message.GetDescriptor();
    const auto* reflection = message.GetReflection();
    for (int index = 0; index < descriptor->field_count(); ++index) {
        const FieldDescriptor* field = descriptor->field(index);
        if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        if (field->is_repeated()) {
            for (int at = 0; at < reflection->FieldSize(message, field); ++at) {
                VisitMessages(reflection->GetRepeatedMessage(message, field, at), visit);
            }
        } else if (reflection->HasField(message, field)) {
            VisitMessages(reflection->GetMessage(message, field), visit);
        }
    }
}

/// The ids of the clubs that a reply names, as a club or in a field named so, wherever in it they stand.
void CollectClubIds(const ProtoMessage& reply, std::set<std::string>& found) {
    using google::protobuf::FieldDescriptor;
    VisitMessages(reply, [&found](const ProtoMessage& message) {
        const auto* descriptor = message.GetDescriptor();
        const auto* reflection = message.GetReflection();
        if (descriptor == Club::descriptor() || descriptor == ClubProfileSimple::descriptor() ||
            descriptor == ClubLeaderboardEntry::descriptor()) {
            found.insert(reflection->GetString(message, descriptor->FindFieldByName("id")));
        }
        for (int index = 0; index < descriptor->field_count(); ++index) {
            const FieldDescriptor* field = descriptor->field(index);
            if (field->name() == "club_id" && field->cpp_type() == FieldDescriptor::CPPTYPE_STRING &&
                !field->is_repeated()) {
                found.insert(reflection->GetString(message, field));
            }
        }
        return true;
    });
}

/// Every time ahead of `now` that a reply holds, by where it stands in the reply, counted from `now`: the
/// whole numbers that lie between a day and ten years ahead, which only a time can.
void CollectTimesAhead(const ProtoMessage& message, const std::string& path, uint64_t now,
                       std::map<std::string, uint64_t>& found) {
    using google::protobuf::FieldDescriptor;
    constexpr uint64_t DAY_S = 86400;
    constexpr uint64_t TEN_YEARS_S = 3650 * DAY_S;
    const auto* descriptor = message.GetDescriptor();
    const auto* reflection = message.GetReflection();
    const auto note = [&](const std::string& at, uint64_t value) {
        if (value > now + DAY_S && value < now + TEN_YEARS_S) {
            found[at] = value - now;
        }
    };
    for (int index = 0; index < descriptor->field_count(); ++index) {
        const FieldDescriptor* field = descriptor->field(index);
        const int size = field->is_repeated() ? reflection->FieldSize(message, field) : 1;
        for (int at = 0; at < size; ++at) {
            const std::string where =
                path + "." + field->name() + (field->is_repeated() ? "[" + std::to_string(at) + "]" : "");
            switch (field->cpp_type()) {
                case FieldDescriptor::CPPTYPE_UINT64:
                    note(where, field->is_repeated() ? reflection->GetRepeatedUInt64(message, field, at)
                                                     : reflection->GetUInt64(message, field));
                    break;
                case FieldDescriptor::CPPTYPE_INT64: {
                    const int64_t value = field->is_repeated()
                                              ? reflection->GetRepeatedInt64(message, field, at)
                                              : reflection->GetInt64(message, field);
                    note(where, value > 0 ? static_cast<uint64_t>(value) : 0);
                    break;
                }
                case FieldDescriptor::CPPTYPE_MESSAGE:
                    if (field->is_repeated()) {
                        CollectTimesAhead(reflection->GetRepeatedMessage(message, field, at), where, now,
                                          found);
                    } else if (reflection->HasField(message, field)) {
                        CollectTimesAhead(reflection->GetMessage(message, field), where, now, found);
                    }
                    break;
                default:
                    break;
            }
        }
    }
}

// A season, a run or an event that a reply says ends more than a day ahead ends: asked again weeks later, the
// same end does not stand the same time ahead, as one that moves with the clock would and never come. The
// weeks are no whole number of any cycle that the sandbox keeps, of a day, a week, a fortnight or a season's
// fifteen days.
TEST_F(SandboxServer, NoEndMovesOnWithTheClock) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    _server->Edit([](World& world) { world.Player().set_level(60); });
    Call("autojoin_club", AutoJoinClubRequest(), token);
    const auto readAll = [&] {
        std::map<std::string, uint64_t> ahead;
        uint64_t now = 0;
        _server->Edit([&now](World& world) { now = world.Now(); });
        for (const std::string& name : ReadingRpcs()) {
            const RpcHandler& handler = HandlerOf(name);
            const std::unique_ptr<ProtoMessage> request(handler.RequestType->New());
            const ResponseEnvelope answer = Call(name, *request, token);
            if (answer.response_code() != OK) {
                continue;
            }
            const std::unique_ptr<ProtoMessage> response(handler.ResponseType->New());
            EXPECT_TRUE(response->ParseFromString(answer.payload())) << name;
            CollectTimesAhead(*response, name, now, ahead);
        }
        // The schedule, which its screens ask for as a change, and home with every section that it may ask
        // for, whose requests are not empty.
        const ResponseEnvelope schedule = Call("get_scheduled_events", GetScheduledEventsRequest(), token);
        EXPECT_EQ(schedule.response_code(), OK);
        CollectTimesAhead(*ParseMessage<GetScheduledEventsResponse>(schedule.payload()),
                          "get_scheduled_events", now, ahead);
        const ResponseEnvelope home = Call("home", EveryHomeSection(), token);
        EXPECT_EQ(home.response_code(), OK);
        CollectTimesAhead(*ParseMessage<HomeResponse>(home.payload()), "home.every_section", now, ahead);
        return ahead;
    };
    const std::map<std::string, uint64_t> before = readAll();
    ASSERT_TRUE(before.contains("pvp_rank_reward_preview.season_end_time"));
    constexpr int WEEKS_LATER_DAYS = 47;
    _clock.Advance(TimeSpan::FromDays(WEEKS_LATER_DAYS));
    Call("meta", MetadataRequest());
    std::vector<std::string> moving;
    for (const auto& [where, distance] : readAll()) {
        if (const auto was = before.find(where); was != before.end() && was->second == distance) {
            moving.push_back(where + " stands " + std::to_string(distance) + " s ahead");
        }
    }
    EXPECT_THAT(moving, testing::IsEmpty());
}

// The ember sprint's run is one run from its start to its end: the next day it is the same run, with the
// player's points earned in it; after its day of rest the next run starts.
TEST_F(SandboxServer, TheEmberSprintIsOneRunFromItsStartToItsEnd) {
    const auto sprint = [this] {
        GetCurrentLeaderboardChallengesResponse challenges;
        _server->Edit([&](World& world) {
            Answer(world, "get_current_leaderboard_challenges", GetCurrentLeaderboardChallengesRequest(),
                   challenges);
        });
        for (const LeaderboardChallengeDefinition& challenge : challenges.leaderboard_challenges()) {
            if (challenge.definition_id() == EMBER_SPRINT_ID) {
                return challenge;
            }
        }
        ADD_FAILURE() << "no sprint";
        return LeaderboardChallengeDefinition();
    };
    const LeaderboardChallengeDefinition first = sprint();
    ASSERT_LT(first.start_time(), first.end_time());
    _clock.Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(sprint().start_time(), first.start_time());
    EXPECT_EQ(sprint().end_time(), first.end_time());
    _clock.Advance(
        TimeSpan::FromSeconds(static_cast<double>(first.cooldown_end_time() - first.start_time())));
    const LeaderboardChallengeDefinition next = sprint();
    EXPECT_EQ(next.start_time(), first.cooldown_end_time());
    EXPECT_EQ(next.end_time() - next.start_time(), first.end_time() - first.start_time());
}

/// The units that a reply holds, wherever in it they stand.
void CollectUnits(const ProtoMessage& reply, std::vector<Unit>& found) {
    VisitMessages(reply, [&found](const ProtoMessage& message) {
        if (message.GetDescriptor() != Unit::descriptor()) {
            return true;
        }
        found.push_back(static_cast<const Unit&>(message));
        return false;
    });
}

/// The ids of the players that a reply names, wherever in it they stand.
void CollectPlayerIds(const ProtoMessage& reply, std::set<std::string>& found) {
    VisitMessages(reply, [&found](const ProtoMessage& message) {
        const auto* descriptor = message.GetDescriptor();
        if (descriptor == PlayerProfileSimple::descriptor() ||
            descriptor == ClubWarPlayerProfileSimple::descriptor()) {
            found.insert(message.GetReflection()->GetString(message, descriptor->FindFieldByName("id")));
            return false;
        }
        if (descriptor == ChatMessage::descriptor()) {
            found.insert(static_cast<const ChatMessage&>(message).player_id());
        }
        return true;
    });
}

// Every player that an answer names, in a list that opens their profile on a tap, has a profile to open: the
// raid's club mates, the club's members and those who ask to join it, rivals, chat speakers.
TEST_F(SandboxServer, EveryPlayerAnAnswerNamesHasAProfile) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    _server->Edit([](World& world) { world.Player().set_level(30); });
    Call("autojoin_club", AutoJoinClubRequest(), token);
    _server->Edit([](World& world) {
        world.Player().set_club_role(LEADER_ROLE);
        world.Number(CLUB_RAID_TICKETS) = 100;
    });
    StartRaidRequest raid;
    raid.set_raid_id(501);
    ASSERT_EQ(Call("start_raid", raid, token).response_code(), OK);

    std::set<std::string> named;
    std::set<std::string> clubs;
    const auto collect = [&](const std::string& name, const ProtoMessage& request) {
        const ResponseEnvelope answer = Call(name, request, token);
        if (answer.response_code() != OK) {
            return;
        }
        const RpcHandler& handler = HandlerOf(name);
        const std::unique_ptr<ProtoMessage> response(handler.ResponseType->New());
        ASSERT_TRUE(response->ParseFromString(answer.payload())) << name;
        CollectPlayerIds(*response, named);
        CollectClubIds(*response, clubs);
        std::vector<Unit> units;
        CollectUnits(*response, units);
        // Each unit shown, the player's or another's, has the power that its level and gear give.
        _server->Edit([&](World& world) {
            for (const Unit& unit : units) {
                Unit worked = unit;
                WorkOutStats(world, worked);
                EXPECT_EQ(unit.power_rating(), worked.power_rating())
                    << name << ": unit " << unit.definition_id() << " at level " << unit.level();
            }
        });
    };
    // The expedition's board of its explorers' points opens no profile.
    constexpr std::string_view OPENS_NO_PROFILE = "get_expedition_leaderboard";
    for (const std::string& name : ReadingRpcs()) {
        if (name == OPENS_NO_PROFILE) {
            continue;
        }
        const RpcHandler& handler = HandlerOf(name);
        const std::unique_ptr<ProtoMessage> request(handler.RequestType->New());
        collect(name, *request);
    }
    RaidClubMembersDamageRequest damage;
    damage.mutable_raid_identifier()->set_raid_id(raid.raid_id());
    collect("get_raid_club_members_damage", damage);
    named.erase("");
    named.erase(_server->Player().id());
    ASSERT_GT(named.size(), 3u);
    for (const std::string& id : named) {
        PlayerProfileRequest request;
        request.set_id(id);
        request.set_include_player(true);
        const ResponseEnvelope answer = Call("player_profile", request, token);
        EXPECT_EQ(answer.response_code(), OK) << id;
        if (answer.response_code() != OK) {
            continue;
        }
        const auto profile = ParseMessage<PlayerProfileResponse>(answer.payload());
        EXPECT_EQ(profile->player().id(), id);
        EXPECT_FALSE(profile->player().username().empty()) << id;
        // Their units' power, which their squads add up, is that of the units as they are.
        _server->Edit([&](World& world) {
            for (const Unit& unit : profile->player().unit_inventory()) {
                Unit worked = unit;
                WorkOutStats(world, worked);
                EXPECT_EQ(unit.power_rating(), worked.power_rating())
                    << id << "'s unit " << unit.definition_id() << " at level " << unit.level();
            }
        });
        // The collection's power is that of all the units and spells that it holds.
        uint64_t collection = 0;
        for (const Unit& unit : profile->player().unit_inventory()) {
            collection += unit.power_rating();
        }
        for (const Spell& spell : profile->player().spell_inventory()) {
            collection += spell.power_rating();
        }
        EXPECT_EQ(profile->player().collection_power(), collection) << id;
        clubs.insert(profile->player().club_id());
    }
    // Each club that an answer or a profile names opens, as a profile's club button and a board's row do.
    clubs.erase("");
    for (const std::string& club : clubs) {
        ClubRequest asked;
        asked.set_id(club);
        EXPECT_EQ(Call("get_club", asked, token).response_code(), OK) << "club " << club;
    }
}

/// The club requests that a reply lists, wherever in it they stand.
void CollectClubRequests(const ProtoMessage& reply, std::vector<const ProtoMessage*>& found) {
    VisitMessages(reply, [&found](const ProtoMessage& message) {
        const auto* descriptor = message.GetDescriptor();
        if (descriptor != ClubItemRequest::descriptor() && descriptor != ClubSupportRequest::descriptor()) {
            return true;
        }
        found.push_back(&message);
        return false;
    });
}

// A club shows its open requests only: no read answers with an item request or a request for help that has
// run out, which a client would keep and take for one that stands.
TEST_F(SandboxServer, NoReadListsAClubRequestThatHasRunOut) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    std::string clubId;
    _server->Edit([&](World& world) {
        world.Player().set_level(30);
        JoinFirstSampleClub(world);
        PostAnsweredSupport(world, CLUB_SUPPORT_REQUEST_SCHEDULED_EVENT_ATTEMPT);
        clubId = world.Player().club_id();
    });
    RequestClubSupportRequest help;
    help.set_support_request_type(CLUB_SUPPORT_REQUEST_PVE_ENERGY);
    ASSERT_EQ(Call("request_club_support", help, token).response_code(), 0);
    const auto countRequests = [&](std::string_view when) {
        size_t listed = 0;
        uint64_t now = 0;
        _server->Edit([&](World& world) { now = world.Now(); });
        for (const std::string& name : ReadingRpcs()) {
            const RpcHandler& handler = HandlerOf(name);
            std::unique_ptr<ProtoMessage> request(handler.RequestType->New());
            // The club is read by its id.
            if (name == "get_club") {
                static_cast<ClubRequest&>(*request).set_id(clubId);
            }
            const ResponseEnvelope envelope = Call(name, *request, token);
            const std::unique_ptr<ProtoMessage> response(handler.ResponseType->New());
            if (envelope.response_code() != 0 || !response->ParseFromString(envelope.payload())) {
                continue;
            }
            std::vector<const ProtoMessage*> requests;
            CollectClubRequests(*response, requests);
            for (const ProtoMessage* each : requests) {
                ++listed;
                const auto* item = dynamic_cast<const ClubItemRequest*>(each);
                const uint64_t expiry =
                    item != nullptr ? item->expiry()
                                    : static_cast<uint64_t>(
                                          static_cast<const ClubSupportRequest*>(each)->expiry_timestamp());
                EXPECT_GT(expiry, now) << name << " lists a request that has run out, " << when;
            }
        }
        return listed;
    };
    EXPECT_GT(countRequests("at once"), 0u) << "the club's requests are listed while they stand";
    // The club mates' help runs out first, after six hours; their items after seven and eight.
    _clock.Advance(TimeSpan::FromHours(7));
    countRequests("seven hours later");
    _clock.Advance(TimeSpan::FromHours(2));
    EXPECT_EQ(countRequests("nine hours later"), 0u);
}

// What a daily number counts is saved with its day; a look at one that counts nothing today saves nothing,
// and the count of a day gone by is forgotten as time passes, not by the call that next looks.
TEST_F(SandboxServer, ADailyNumberIsSavedOnlyWhileItCountsSomethingToday) {
    int64_t looked = -1;
    _server->Override<PlayerRequest, PlayerResponse>(
        "player", [&](World& world, const PlayerRequest&, PlayerResponse&) {
            looked = world.DailyNumber("test.claims");
        });
    _server->Override<MetadataRequest, MetadataResponse>(
        "meta",
        [](World& world, const MetadataRequest&, MetadataResponse&) { ++world.DailyNumber("test.claims"); });
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    _server->ClearCalls();

    Call("player", PlayerRequest(), token);
    EXPECT_EQ(looked, 0);
    Call("meta", MetadataRequest());
    Call("player", PlayerRequest(), token);
    EXPECT_EQ(looked, 1);
    EXPECT_THAT(_server->ChangingCalls(), testing::ElementsAre("meta"));

    _server->ClearCalls();
    _clock.Advance(TimeSpan::FromDays(1));
    Call("player", PlayerRequest(), token);
    EXPECT_EQ(looked, 0);
    EXPECT_THAT(_server->ChangingCalls(), testing::IsEmpty());
    EXPECT_THAT(Files::Read(Folders::Data() / "sandbox.json"), Not(testing::HasSubstr("test.claims")));
}

TEST_F(SandboxServer, KeepsEachClientFaultWithItsRequestAndEachCallThatChangedTheGame) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    RequestClubSupportRequest energy;
    energy.set_support_request_type(CLUB_SUPPORT_REQUEST_PVE_ENERGY);
    // Being put out of a club is no fault of the client's.
    EXPECT_EQ(Call("request_club_support", energy, token).response_code(), NoClub);
    EXPECT_THAT(_server->ClientFaults(), testing::IsEmpty());

    RequestClubSupportRequest nothing;
    nothing.set_support_request_type(CLUB_SUPPORT_REQUEST_INVALID);
    EXPECT_EQ(Call("request_club_support", nothing, token).response_code(), BadRequest);
    EXPECT_THAT(
        _server->ClientFaults(),
        testing::ElementsAre("request_club_support refused with BadRequest, no such kind of support: "));

    _server->Edit([](World& world) { world.Player().set_level(10); });
    Call("autojoin_club", AutoJoinClubRequest(), token);
    Call("request_club_support", energy, token);
    EXPECT_EQ(Call("request_club_support", energy, token).response_code(), BadRequest);
    EXPECT_THAT(_server->ClientFaults(),
                Contains("request_club_support refused with BadRequest, a request of that kind is open: "
                         "support_request_type: CLUB_SUPPORT_REQUEST_PVE_ENERGY"));
    Call("meta", MetadataRequest());
    EXPECT_THAT(_server->ChangingCalls(), testing::ElementsAre("autojoin_club", "request_club_support"));
}

TEST_F(SandboxServer, OnlyTheScheduleSettlesATableThatRanOutAndItsReplySaysWhatItGranted) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    const int64_t gold = Count(Sample::GOLD);
    // The challenges come from the same schedule, but their reply has no room for a grant.
    EXPECT_EQ(Call("get_current_leaderboard_challenges", GetCurrentLeaderboardChallengesRequest(), token)
                  .response_code(),
              0);
    EXPECT_EQ(Count(Sample::GOLD), gold);

    const auto settled = ParseMessage<GetScheduledEventsResponse>(
        Call("get_scheduled_events", GetScheduledEventsRequest(), token).payload());
    ASSERT_TRUE(settled->has_resolved_milestone_rewards());
    int64_t granted = 0;
    for (const InventoryItem& item : settled->resolved_milestone_rewards().items()) {
        granted += item.id() == Sample::GOLD ? item.count() : 0;
    }
    EXPECT_GT(granted, 0);
    EXPECT_EQ(Count(Sample::GOLD), gold + granted);
    const auto again = ParseMessage<GetScheduledEventsResponse>(
        Call("get_scheduled_events", GetScheduledEventsRequest(), token).payload());
    EXPECT_FALSE(again->has_resolved_milestone_rewards());
    EXPECT_EQ(Count(Sample::GOLD), gold + granted);
}

// The carousel's own entries end when they said they would, however often home asks for them: the festival
// at the end of its week, the arena week at the end of the ranked arena's week, when its league pays. A new
// week brings the next week's end; the break between two seasons has no arena week.
TEST_F(SandboxServer, TheCarouselsEntriesKeepTheirEndsFromOneLookToTheNext) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    const auto ends = [&] {
        std::map<std::string, uint64_t> expiries;
        const auto reply = ParseMessage<CarouselItemsResponse>(
            Call("get_carousel_items", CarouselItemsRequest(), token).payload());
        for (const CarouselCustomItem& item : reply->custom_items()) {
            expiries[item.name_key()] = item.expiry();
            if (item.name_key() == "CAROUSEL_ARENA_WEEK") {
                EXPECT_EQ(item.deep_link_location(), static_cast<int32_t>(Gamedata::DeepLinkLocation::Pvp));
            }
        }
        return expiries;
    };
    const auto payout = [&] {
        const auto reply = ParseMessage<PvpRankRewardPreviewResponse>(
            Call("pvp_rank_reward_preview", PvpRankRewardPreviewRequest(), token).payload());
        return reply->next_payout_time();
    };
    _server->Edit([](World& world) { PutAtLevelOf(world, Gamedata::LockableFeature::Pvp); });
    const std::map<std::string, uint64_t> first = ends();
    ASSERT_THAT(first, testing::SizeIs(2));
    const uint64_t weekEnd = first.at("CAROUSEL_ARENA_WEEK");
    EXPECT_EQ(weekEnd, payout());
    // Looks over the first hour and a half, a day later and nearly two days after that, all in its week.
    TimeSpan passed;
    for (const TimeSpan later : {TimeSpan::FromMinutes(10), TimeSpan::FromMinutes(40),
                                 TimeSpan::FromMinutes(40), TimeSpan::FromDays(1), TimeSpan::FromHours(46)}) {
        _clock.Advance(later);
        passed = passed + later;
        EXPECT_EQ(ends(), first) << passed.TotalMinutes() << " minutes on";
    }
    // Just past the week's end the arena week counts to the season's second week, as the arena's rewards do.
    _clock.Advance(TimeSpan::FromSeconds(static_cast<double>(weekEnd) - Clock::UtcNow().ToUnixSeconds() + 1));
    const std::map<std::string, uint64_t> next = ends();
    ASSERT_TRUE(next.contains("CAROUSEL_ARENA_WEEK"));
    EXPECT_EQ(next.at("CAROUSEL_ARENA_WEEK"), weekEnd + 7 * 86400);
    EXPECT_EQ(next.at("CAROUSEL_ARENA_WEEK"), payout());
    // Past the season's end, in the break, the arena week is gone; the festival has begun again.
    _clock.Advance(TimeSpan::FromDays(7) + TimeSpan::FromHours(1));
    const std::map<std::string, uint64_t> past = ends();
    ASSERT_THAT(past, testing::SizeIs(1));
    EXPECT_GT(past.at("CAROUSEL_GEM_FESTIVAL"), first.at("CAROUSEL_GEM_FESTIVAL"));
}

// A club is founded with a name of 4 to 64 letters and a description of 1 to 256, as the creation screen's
// fields allow them, counted as those fields count, in UTF-16 units: a letter of two bytes counts once. Nor
// does either hold a character that its field refuses: no control character, and no markup in the name.
TEST_F(SandboxServer, FoundsAClubWithTheNameAndDescriptionThatItsFieldsAllowOnly) {
    const auto times = [](std::string_view piece, int count) {
        std::string text;
        for (int each = 0; each < count; ++each) {
            text += piece;
        }
        return text;
    };
    const std::string wide = "\xC3\xA9";
    struct Case {
        std::string Name;
        std::string Description;
        bool IsFounded;
    };
    const std::array<Case, 12> cases{{
        {"Oak", "Acorns.", false},
        {"Oaks", "Acorns.", true},
        {times(wide, 64), times(wide, 256), true},
        {times("a", 65), "Acorns.", false},
        {times(wide, 65), "Acorns.", false},
        {"Oaks", "", false},
        {"Oaks", times("a", 257), false},
        {"<b>Oaks</b>", "Acorns.", false},
        {"Oak\\s", "Acorns.", false},
        {"Oa\tks", "Acorns.", false},
        {"Oaks", "Acorns.\nAnd more.", false},
        {"Oaks", "<b>Acorns</b> \\o/", true},
    }};
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name + " / " + each.Description);
        // Out of the club that the case before founded, and free to found another.
        _server->Edit([](World& world) {
            world.Player().set_level(30);
            world.Player().set_club_role(INVALID_ROLE);
            world.Player().clear_club_id();
            world.Player().set_create_club_timestamp(0);
            Grant(world, nullptr, world.GemsId(), 1000);
        });
        CreateClubRequest request;
        request.set_name(each.Name);
        request.mutable_settings()->set_description(each.Description);
        request.mutable_settings()->set_avatar_id(14101);
        const ResponseEnvelope reply = Call("create_club", request, token);
        EXPECT_EQ(reply.response_code() == OK, each.IsFounded) << reply.response_code();
    }
}

// A request to join the player's club is answered by a member whose role lets them manage the club's
// requests, as the club's page offers it to them only; and only its sender takes it back.
TEST_F(SandboxServer, OnlyAManagerTurnsDownARequestToJoinAndOnlyItsSenderTakesItBack) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    _server->Edit([](World& world) {
        world.Player().set_level(30);
        Grant(world, nullptr, world.GemsId(), 1000);
    });
    CreateClubRequest create;
    create.set_name("Oaks");
    create.mutable_settings()->set_description("Acorns.");
    create.mutable_settings()->set_avatar_id(14101);
    const ResponseEnvelope created = Call("create_club", create, token);
    ASSERT_EQ(created.response_code(), OK);
    const Club club = ParseMessage<CreateClubResponse>(created.payload())->club();
    ASSERT_GT(club.invites_size(), 0) << "players ask to join a new club";
    const ClubInvite& asked = club.invites(0);
    RejectClubInviteRequest reject;
    reject.set_club_id(club.id());
    reject.set_player_id(asked.player_id());
    CancelClubInviteRequest cancel;
    cancel.set_club_id(club.id());
    cancel.set_player_id(asked.player_id());

    _server->Edit([](World& world) { world.Player().set_club_role(MEMBER_ROLE); });
    EXPECT_EQ(Call("reject_invite_to_club", reject, token).response_code(), BadRequest) << "a plain member";
    EXPECT_EQ(Call("cancel_invite_to_club", cancel, token).response_code(), BadRequest) << "not its sender";
    _server->Edit([](World& world) { world.Player().set_club_role(CO_LEADER_ROLE); });
    EXPECT_EQ(Call("cancel_invite_to_club", cancel, token).response_code(), BadRequest) << "not its sender";
    EXPECT_EQ(Call("reject_invite_to_club", reject, token).response_code(), OK) << "a co-leader";
    EXPECT_EQ(Call("reject_invite_to_club", reject, token).response_code(), NotFound)
        << "turned down already";
}

TEST_F(SandboxServer, ServesContentUnderVersionsThatFollowIt) {
    const auto version = [this] {
        return ParseMessage<MetadataResponse>(Call("meta", MetadataRequest()).payload())->gamedata_version();
    };
    const std::string first = version();
    EXPECT_EQ(version(), first);
    EXPECT_EQ(Fetch(HttpMethod::Get, "/assets/1-Android/manifest").Status, HttpStatus::OK);
    EXPECT_THAT(Fetch(HttpMethod::Get, "/localization/1/Loc_Korean.txt").Body,
                testing::HasSubstr("\nSYNC_ERROR|"));

    const std::string bytes = CompileGamedata("{constants: [{}]}");
    _server->SetGamedata(bytes);
    EXPECT_NE(version(), first);
    EXPECT_EQ(Fetch(HttpMethod::Get, "/gamedata/1/gamedata-static.bin").Body, bytes);
    EXPECT_EQ(Fetch(HttpMethod::Get, "/assets/1/..%2F..%2Fbuild.ninja").Status, HttpStatus::NOT_FOUND);
}

// A restart keeps the address and what was saved, and goes on from the last good copy of a file damaged
// meanwhile; a sign-in, held only in memory, is gone.
TEST_F(SandboxServer, ARestartKeepsItsAddressAndGoesOnFromTheSavedGame) {
    const std::string url = _server->Url();
    const auto level = [this] { return _server->Player().level(); };
    _server->Edit([](World& world) { world.Player().set_level(7); });
    AuthTokenRequest signIn;
    signIn.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", signIn).payload())->auth_token();
    ASSERT_EQ(Call("player", PlayerRequest(), token).response_code(), OK);

    _server->Restart();
    EXPECT_EQ(_server->Url(), url);
    EXPECT_EQ(level(), 7);
    EXPECT_EQ(Call("player", PlayerRequest(), token).response_code(), InvalidAuthToken)
        << "a token of the last run";
    EXPECT_THAT(_server->TokensOfEarlierRuns(), testing::Contains(token)) << "a secret all the same";

    // What was saved last is damaged while the server is down: the copy that the save before kept serves.
    _server->Edit([](World& world) { world.Player().set_level(8); });
    _server->Restart([] { Files::Write(Folders::Data() / "sandbox.json", "{\"numbers\": "); });
    EXPECT_EQ(level(), 7);
    EXPECT_TRUE(Files::Exists(Folders::Data() / "sandbox.json.damaged"));
}

// A bundle served with its files rewritten is a sound one under a new version of the content, which the
// metadata describes, until a null rewrite serves it as built again.
TEST_F(SandboxServer, ServesABundleWithItsFilesRewrittenAndThenAsBuilt) {
    const auto version = [this] {
        return ParseMessage<MetadataResponse>(Call("meta", MetadataRequest()).payload())->bundle_version();
    };
    const std::string first = version();
    const std::string built = Fetch(HttpMethod::Get, "/assets/1/icons_units").Body;
    _server->RewriteBundle("icons_units", [](auto& files) { files["note.txt"] = "a file more"; });
    EXPECT_NE(version(), first);
    const std::string rewritten = Fetch(HttpMethod::Get, "/assets/1/icons_units").Body;
    const BundleArchive archive = BundleArchive::Unpack(rewritten);
    EXPECT_EQ(archive.Files.at("note.txt"), "a file more");
    EXPECT_EQ(archive.Files.size(), BundleArchive::Unpack(built).Files.size() + 1);
    const auto metadata =
        ParseMessage<Serverproto::AssetBundleMetadata>(Fetch(HttpMethod::Get, "/assets/1/metadata").Body);
    ASSERT_TRUE(metadata);
    const auto info = std::ranges::find(metadata->bundle_info(), std::string("icons_units"),
                                        &Serverproto::BundleInfo::bundle_name);
    ASSERT_NE(info, metadata->bundle_info().end());
    EXPECT_EQ(info->crc(), Encoding::Crc32(rewritten));

    _server->RewriteBundle("icons_units", nullptr);
    EXPECT_EQ(Fetch(HttpMethod::Get, "/assets/1/icons_units").Body, built);
    EXPECT_THROW(_server->RewriteBundle("no_such_bundle", [](auto&) {}), std::invalid_argument);
}

// A bundle grown to a live server's size is a sound one under a new version, which the metadata describes; a
// stalled download of it sends what it may and then holds the rest, without keeping the clock waiting.
TEST_F(SandboxServer, ServesABundleGrownToALiveServersSizeAndStallsItPartWay) {
    constexpr size_t GROWN_BYTES = 4u << 20;
    constexpr size_t STALLED_BYTES = 1u << 20;
    const auto bundleVersion = [this] {
        return ParseMessage<MetadataResponse>(Call("meta", MetadataRequest()).payload())->bundle_version();
    };
    const std::string built = Fetch(HttpMethod::Get, "/assets/1/icons_units").Body;
    const std::string before = bundleVersion();
    _server->EnlargeBundle("icons_units", GROWN_BYTES);
    EXPECT_NE(bundleVersion(), before);
    const std::string grown = Fetch(HttpMethod::Get, "/assets/1/icons_units").Body;
    EXPECT_GE(grown.size(), GROWN_BYTES);
    EXPECT_LT(grown.size(), GROWN_BYTES + (64u << 10));
    const auto metadata =
        ParseMessage<Serverproto::AssetBundleMetadata>(Fetch(HttpMethod::Get, "/assets/1/metadata").Body);
    ASSERT_TRUE(metadata);
    const auto info = std::ranges::find(metadata->bundle_info(), std::string("icons_units"),
                                        &Serverproto::BundleInfo::bundle_name);
    ASSERT_NE(info, metadata->bundle_info().end());
    EXPECT_EQ(info->download_size_byte(), grown.size());
    const BundleArchive archive = BundleArchive::Unpack(grown, static_cast<uint32_t>(info->crc()));
    for (const auto& [name, bytes] : BundleArchive::Unpack(built).Files) {
        EXPECT_EQ(archive.Files.at(name), bytes) << name;
    }
    EXPECT_THROW(_server->EnlargeBundle("no_such_bundle", GROWN_BYTES), std::invalid_argument);

    _server->Inject("icons_units", Fault::Stall(STALLED_BYTES));
    HttpTransfer transfer({HttpMethod::Get, _server->Url() + "/assets/1/icons_units", {}});
    EXPECT_TRUE(_clock.WaitUntilIdle());
    for (int wait = 0; wait < 500 && transfer.DownloadedBytes() < STALLED_BYTES; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(transfer.DownloadedBytes(), STALLED_BYTES);
    EXPECT_EQ(transfer.TotalBytes(), grown.size());
    EXPECT_FALSE(transfer.IsFinished());
}

// A download held part way sends what it may and holds the rest without keeping the clock waiting; once its
// wait has passed, the rest comes whole, or the connection is cut, as a network that comes back or is lost.
TEST_F(SandboxServer, HoldsADownloadPartWayAndThenSendsTheRestOrCutsIt) {
    constexpr size_t HELD_BYTES = 1024;
    constexpr TimeSpan WAIT = TimeSpan::FromSeconds(5);
    const std::string whole = Fetch(HttpMethod::Get, "/assets/1/icons_units").Body;
    ASSERT_GT(whole.size(), HELD_BYTES);
    const auto awaitBytes = [](const HttpTransfer& transfer, size_t bytes) {
        for (int wait = 0; wait < 500 && transfer.DownloadedBytes() < bytes; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    const auto awaitEnd = [](const HttpTransfer& transfer) {
        for (int wait = 0; wait < 500 && !transfer.IsFinished(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    for (const bool isCut : {false, true}) {
        SCOPED_TRACE(isCut ? "cut" : "held");
        _server->Inject("icons_units", isCut ? Fault::Cut(HELD_BYTES, WAIT) : Fault::Hold(HELD_BYTES, WAIT));
        HttpTransfer transfer({HttpMethod::Get, _server->Url() + "/assets/1/icons_units", {}});
        EXPECT_TRUE(_clock.WaitUntilIdle());
        awaitBytes(transfer, HELD_BYTES);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(transfer.DownloadedBytes(), HELD_BYTES);
        EXPECT_FALSE(transfer.IsFinished());

        _clock.Advance(WAIT);
        EXPECT_TRUE(_clock.WaitUntilIdle());
        awaitEnd(transfer);
        ASSERT_TRUE(transfer.IsFinished());
        const HttpResponse response = transfer.TakeResponse();
        if (isCut) {
            EXPECT_FALSE(response.ConnectionError.empty());
        } else {
            EXPECT_TRUE(response.ConnectionError.empty()) << response.ConnectionError;
            EXPECT_EQ(response.Status, HttpStatus::OK);
            EXPECT_EQ(response.Body, whole);
        }
    }
}

// The newsletter's page of each language is served with the day it was written, the day before the server
// began, which HTTP writes in English; a path that names no language's page is not one.
TEST_F(SandboxServer, ServesTheNewslettersPagesWithTheDayTheyWereWritten) {
    for (const HttpMethod method : {HttpMethod::Get, HttpMethod::Head}) {
        const HttpResponse page = Fetch(method, "/newsletter/pt-BR");
        EXPECT_EQ(page.Status, HttpStatus::OK);
        const std::optional<DateTime> written =
            DateTime::Parse(Lists::ValueOr(page.Headers, "Last-Modified"));
        ASSERT_TRUE(written) << Lists::ValueOr(page.Headers, "Last-Modified");
        EXPECT_EQ(*written,
                  DateTime::FromUnixSeconds(Clock::UtcNow().ToUnixSeconds()) - TimeSpan::FromDays(1));
        EXPECT_EQ(page.Body.empty(), method == HttpMethod::Head);
    }
    EXPECT_THAT(Fetch(HttpMethod::Get, "/newsletter/en").Body, testing::HasSubstr("lang=\"en\""));
    for (const char* path :
         {"/newsletter/", "/newsletter/en%2F..%2F..", "/newsletter/e%00", "/newsletters/en"}) {
        EXPECT_EQ(Fetch(HttpMethod::Get, path).Status, HttpStatus::NOT_FOUND) << path;
    }
    EXPECT_EQ(_server->NewsletterUrl("de"), _server->Url() + "/newsletter/de");
}

// The texts served as a rewrite makes them come under a version of their own, so that a client that held
// them as they were fetches them again.
TEST_F(SandboxServer, ServesTextsAsTheirRewriteMakesThemUnderANewVersion) {
    const auto version = [this] {
        return ParseMessage<MetadataResponse>(Call("meta", MetadataRequest()).payload())->loc_version();
    };
    const std::string first = version();
    _server->RewriteTexts([](const std::string& name, std::string bytes) {
        return name == "Loc_Korean.txt" ? "REWRITTEN|yes\n" + bytes : bytes;
    });
    EXPECT_NE(version(), first);
    const std::string korean = Fetch(HttpMethod::Get, "/localization/1/Loc_Korean.txt").Body;
    EXPECT_TRUE(korean.starts_with("REWRITTEN|yes\n"));
    EXPECT_THAT(korean, testing::HasSubstr("\nSYNC_ERROR|"));
    EXPECT_FALSE(Fetch(HttpMethod::Get, "/localization/1/Loc_English.txt").Body.starts_with("REWRITTEN"));
}

TEST_F(SandboxServer, ProgressLastsButARefusalUndoesItsCall) {
    _server->Edit([](World& world) { SetCount(world, Sample::GOLD, 70); });
    const auto overspend = [](World& world) {
        Take(world, nullptr, Sample::GOLD, 50);
        Take(world, nullptr, Sample::GOLD, 50);
    };
    EXPECT_THROW(_server->Edit(overspend), Refusal);
    EXPECT_EQ(Count(Sample::GOLD), 70);

    const std::string id = _server->Player().id();
    Restart();
    EXPECT_EQ(Count(Sample::GOLD), 70);
    EXPECT_EQ(_server->Player().id(), id);

    // A damaged file gives the game back from its last good copy; only with that damaged too is the player
    // new.
    Files::Write(Folders::Data() / "sandbox.json", "{");
    Restart();
    EXPECT_EQ(_server->Player().id(), id);
    Files::Write(Folders::Data() / "sandbox.json", "{");
    Files::Write(Folders::Data() / "sandbox.json.last", "{");
    Restart();
    EXPECT_NE(_server->Player().id(), id);
}

TEST_F(SandboxServer, ExperienceBringsLevelsAndTheirFeatures) {
    const auto store = static_cast<uint64_t>(Gamedata::LockableFeature::Store);
    EXPECT_THAT(_server->Player().unlocked_features(), Not(Contains(store)));

    InventoryDelta delta;
    _server->Edit([&](World& world) {
        const auto levels = List(world.Constants().PlayerLevelTable()->Levels());
        Grant(world, &delta, Sample::PLAYER_XP, levels[2]->XpRequired() + levels[3]->XpRequired() + 1);
    });
    EXPECT_EQ(delta.player_level_up().player_level(), 3);
    EXPECT_EQ(Count(Sample::PLAYER_XP), 1);
    EXPECT_THAT(_server->Player().unlocked_features(), Contains(store));
}

// A skin is worn once: the pieces that it still takes are kept, and each past them becomes gold, which the
// delta grants as an entry of its own and names as their conversion.
TEST_F(SandboxServer, ASkinsSparePiecesAreGrantedAsGoldAndNamedAsConverted) {
    InventoryDelta first;
    InventoryDelta again;
    _server->Edit([&](World& world) {
        SetCount(world, Sample::GOLD, 100);
        SetCount(world, Sample::BRINDLE_WINTER_SKIN, 0);
        Grant(world, &first, Sample::BRINDLE_WINTER_SKIN, 3);
        Grant(world, &again, Sample::BRINDLE_WINTER_SKIN, 1);
    });
    EXPECT_EQ(Count(Sample::BRINDLE_WINTER_SKIN), 1);
    EXPECT_EQ(Count(Sample::GOLD), 100 + 3 * 500);

    ASSERT_EQ(first.items_size(), 2);
    EXPECT_EQ(first.items(0).id(), Sample::GOLD);
    EXPECT_EQ(first.items(0).count(), 2 * 500);
    EXPECT_EQ(first.items(1).id(), Sample::BRINDLE_WINTER_SKIN);
    EXPECT_EQ(first.items(1).count(), 1);
    ASSERT_EQ(first.item_conversions_size(), 1);
    EXPECT_EQ(first.item_conversions(0).from().id(), Sample::BRINDLE_WINTER_SKIN);
    EXPECT_EQ(first.item_conversions(0).from().count(), 2);
    EXPECT_EQ(first.item_conversions(0).to().SerializeAsString(), first.items(0).SerializeAsString());

    ASSERT_EQ(again.items_size(), 1);
    EXPECT_EQ(again.items(0).id(), Sample::GOLD);
    ASSERT_EQ(again.item_conversions_size(), 1);
    EXPECT_EQ(again.item_conversions(0).from().count(), 1);

    // Another item is kept as it comes, whatever is held.
    InventoryDelta tonic;
    _server->Edit([&](World& world) { Grant(world, &tonic, Sample::TRAINING_TONIC, 2); });
    EXPECT_EQ(tonic.item_conversions_size(), 0);
}

// A store boost raises a unit by its levels but never past the highest level a unit may stand at, the
// player's own; a unit there already is not raised, and the offer's details, which show the same units, do
// not show it. The purchase raises what the boost names.
TEST_F(SandboxServer, AStoreBoostRaisesAUnitNoHigherThanTheLevelItMayStandAt) {
    struct Case {
        uint64_t Offer;
        uint64_t Level;
        std::optional<uint64_t> RaisedTo;
    };
    constexpr uint64_t PLAYER_LEVEL = 30;
    const std::vector<Case> cases{{HERO_CHEST_ID, 20, 25},
                                  {HERO_CHEST_ID, 28, PLAYER_LEVEL},
                                  {HERO_CHEST_ID, PLAYER_LEVEL, std::nullopt},
                                  {BRINDLES_BANNER_ID, 29, PLAYER_LEVEL},
                                  {BRINDLES_BANNER_ID, PLAYER_LEVEL, std::nullopt}};
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << "offer " << each.Offer << " at level " << each.Level);
        _server->Edit([&](World& world) {
            world.Player().set_level(PLAYER_LEVEL);
            PutUnit(world, nullptr, MakeUnit(world, Sample::BRINDLE, each.Level));
            const StoreResponse store = StoreOf(world);
            const StoreItem& offer = *FindStoreItem(store, each.Offer);
            const std::vector<serverproto::Unit> boosted = UnitsBoostedBy(world, offer);
            const auto brindle =
                std::ranges::find(boosted, Sample::BRINDLE, &serverproto::Unit::definition_id);
            if (!each.RaisedTo) {
                EXPECT_EQ(brindle, boosted.end());
                return;
            }
            ASSERT_NE(brindle, boosted.end());
            EXPECT_EQ(brindle->level(), *each.RaisedTo);
            BuyStoreItemResponse bought;
            GrantStoreItem(world, offer, bought);
            EXPECT_EQ(FindUnit(world, Sample::BRINDLE)->level(), *each.RaisedTo);
        });
    }
}

TEST_F(SandboxServer, TimeBringsEnergyNewDaysAndTasks) {
    _server->Edit([](World& world) {
        SetCount(world, Sample::PVE_ENERGY, 0);
        world.DailyNumber("test.claims") = 1;
        world.After(TimeSpan::FromMinutes(1), [](World& later) { SetCount(later, Sample::GEMS, 7); });
    });
    _clock.Advance(TimeSpan::FromMinutes(16));
    EXPECT_EQ(Count(Sample::PVE_ENERGY), 3);
    EXPECT_EQ(Count(Sample::GEMS), 7);

    _clock.Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(Count(Sample::PVE_ENERGY), 60);
    _server->Edit([](World& world) {
        EXPECT_EQ(world.DailyNumber("test.claims"), 0);
        EXPECT_EQ(world.Player().day_end_timestamp(), world.DayEnd());
    });
}

// A month's calendar holds fewer rewards than the month has days: once all are claimed, a later day of the
// month offers none, rather than the last one again.
TEST_F(SandboxServer, ACalendarWhoseRewardsAreAllClaimedOffersNoneOnTheMonthsLaterDays) {
    uint64_t slots = 0;
    _server->Edit([&slots](World& world) {
        GetDailyLoginResponse calendar;
        ASSERT_TRUE(Answer(world, "get_daily_login", GetDailyLoginRequest(), calendar));
        slots = static_cast<uint64_t>(calendar.data().rewards_size());
        DailyLoginStatus& status = *world.Player().mutable_daily_login_status();
        status.set_days_claimed_this_month(slots - 1);
        status.set_today_claimed(true);
    });
    ASSERT_GT(slots, 0u);
    for (const bool lastLeft : {true, false}) {
        _clock.Advance(TimeSpan::FromDays(1));
        _server->Edit([&](World& world) {
            const DailyLoginStatus& status = world.Player().daily_login_status();
            EXPECT_EQ(status.today_claimed(), !lastLeft) << "last left " << lastLeft;
            EXPECT_EQ(status.starting_day_today(), slots);
            if (lastLeft) {
                ClaimDailyLoginResponse claimed;
                ASSERT_TRUE(Answer(world, "claim_daily_login", ClaimDailyLoginRequest(), claimed));
                EXPECT_EQ(world.Player().daily_login_status().days_claimed_this_month(), slots);
            }
        });
    }
}

/// The heroes' campaign battle that may be tried only so often a day.
CampaignIdentifier LimitedBattle() {
    CampaignIdentifier id;
    id.set_campaign_id(10001);
    id.set_node_index(2);
    return id;
}

/// Battles won at once are paid and rewarded per battle: a count of battles so large that its cost or its
/// rewards would overflow is refused, as is one past the attempts left (the sum once wrapped round to a few
/// energy for more rewards than a count holds, and past the day's limit to a count within it).
TEST_F(SandboxServer, RefusesMoreInstantBattlesThanACountHolds) {
    constexpr uint64_t MOST = std::numeric_limits<uint64_t>::max();
    CampaignIdentifier open;
    open.set_campaign_id(10001);
    const struct {
        const char* Name;
        CampaignIdentifier Battle;
        uint64_t Battles;
    } cases[] = {
        // 2^63 + 1 battles: an even cost or reward times that wraps round to itself.
        {"a cost that wraps round", open, (MOST / 2) + 2},
        {"attempts that wrap round", LimitedBattle(), MOST},
        {"the most a count holds", open, MOST},
    };
    for (const auto& asked : cases) {
        SCOPED_TRACE(asked.Name);
        Restart();
        _server->Edit([&](World& world) {
            world.Player().set_level(30);
            ProgressAt(world, asked.Battle).set_star_level(3);
            ProgressAt(world, asked.Battle).set_limited_attempt_count(1);
        });
        const auto ask = [&](World& world) {
            InstantBattleRequest request;
            *request.mutable_campaign_identifier() = asked.Battle;
            request.set_num_battles(asked.Battles);
            InstantBattleResponse response;
            Answer(world, "instant_battle", request, response);
        };
        EXPECT_THROW(_server->Edit(ask), ClientFault);
    }
}

/// The campaign's first battle is the tutorial's only until it is won: fought again from the campaign map it
/// costs its energy and shows none of the tutorial's guidance.
TEST_F(SandboxServer, TheFirstBattleFoughtAgainIsNoLongerTheTutorial) {
    // The energy that a start took, and the battle that it set up; the battle is then won.
    const auto fight = [this] {
        _server->Edit([](World& world) { SetCount(world, Sample::PVE_ENERGY, 100); });
        PveBattleStartResponse started;
        _server->Edit([&](World& world) {
            PveBattleStartRequest start;
            *start.mutable_campaign_identifier() = TutorialBattleId(world);
            start.add_units(world.Player().unit_inventory(0).definition_id());
            Answer(world, "pve_battle_start", start, started);
        });
        const int64_t spent = 100 - Count(Sample::PVE_ENERGY);
        _server->Edit([](World& world) {
            PveBattleEndRequest end;
            end.set_win(true);
            end.set_star_level(3);
            PveBattleEndResponse ended;
            Answer(world, "pve_battle_end", end, ended);
        });
        BattleLib_Bootstrap setup;
        EXPECT_TRUE(setup.ParseFromString(started.bootstrap_bytes()));
        return std::pair{spent, setup.battle_id()};
    };
    const auto [tutorialCost, tutorialBattle] = fight();
    EXPECT_EQ(tutorialCost, 0) << "the tutorial is free";
    const auto [againCost, againBattle] = fight();
    EXPECT_GT(againCost, 0) << "fought again, it costs its energy";
    EXPECT_NE(againBattle, tutorialBattle) << "and shows none of the tutorial's guidance";
}

/// A battle of an event started in its last minutes is reported once the event has ended, and ends in the
/// event that it was started in, with its rewards.
// A battle of an event tier that costs energy to enter takes it whether it is fought or won at once, and one
// that the player cannot pay for is refused either way; a VIP's win of every daily tier at once wins as many
// battles as the energy held pays for.
TEST_F(SandboxServer, AnEventTierWonAtOnceTakesTheEntryCostThatAFoughtOneTakes) {
    EventIdentifier costly;
    costly.set_event_content_id(DAILY_HUNT_ID);
    costly.set_tier_index(1);
    uint64_t energy = 0;
    const auto prepare = [&](int64_t held) {
        Restart();
        _server->Edit([&](World& world) {
            PutAtLevel(world, 30);
            // Only the costly tier is won with every star, so that it alone is won at once.
            EventIdentifier first = costly;
            first.set_tier_index(0);
            ProgressAt(world, first).set_star_count(2);
            ProgressAt(world, costly).set_star_count(3);
            energy = OrEmpty(OrEmpty(world.Constants().EnergyIds()).Pve()).ItemId();
            SetCount(world, energy, held);
        });
    };
    struct Way {
        const char* Name;
        World::Task Enter;
    };
    const Way ways[] = {
        {"fought",
         [&](World& world) {
             EventBattleStartRequest start;
             *start.mutable_event_id() = costly;
             start.add_units(world.Player().unit_inventory(0).definition_id());
             EventBattleStartResponse started;
             Answer(world, "event_battle_start", start, started);
         }},
        {"won at once",
         [&](World& world) {
             InstantBattleEventRequest request;
             *request.mutable_event_id() = costly;
             request.set_num_battles(1);
             InstantBattleEventResponse response;
             Answer(world, "instant_battle_event", request, response);
             const auto spent =
                 std::ranges::find(response.inventory_delta().items(), energy, &InventoryItem::id);
             ASSERT_NE(spent, response.inventory_delta().items().end())
                 << "the answer tells the energy spent";
             EXPECT_EQ(spent->count(), -int64_t{HUNT_ENTRY_ENERGY});
         }},
    };
    constexpr int64_t HELD = 20;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        prepare(HELD);
        _server->Edit(way.Enter);
        EXPECT_EQ(Count(energy), HELD - HUNT_ENTRY_ENERGY);
        prepare(HUNT_ENTRY_ENERGY - 1);
        EXPECT_THROW(_server->Edit(way.Enter), Refusal);
        EXPECT_EQ(Count(energy), HUNT_ENTRY_ENERGY - 1);
    }

    prepare(2 * HUNT_ENTRY_ENERGY + 1);
    uint64_t left = 0;
    _server->Edit([&](World& world) {
        world.Player().set_vip_expire_timestamp(world.Now() + 86400);
        left = StatusOf(world, *FindEvent(world, DAILY_HUNT_ID)).battles_remaining();
        InstantBattleAllDailyEventsResponse response;
        Answer(world, "instant_battle_all_daily_events", InstantBattleAllDailyEventsRequest(), response);
    });
    ASSERT_GT(left, 2u);
    EXPECT_EQ(Count(energy), 1);
    _server->Edit([&](World& world) {
        EXPECT_EQ(StatusOf(world, *FindEvent(world, DAILY_HUNT_ID)).battles_remaining(), left - 2);
    });

    // Just short of one entry, the win of them all wins nothing, and is refused rather than answered empty.
    prepare(HUNT_ENTRY_ENERGY - 1);
    _server->Edit([&](World& world) {
        world.Player().set_vip_expire_timestamp(world.Now() + 86400);
        left = StatusOf(world, *FindEvent(world, DAILY_HUNT_ID)).battles_remaining();
    });
    EXPECT_THROW(_server->Edit([&](World& world) {
        InstantBattleAllDailyEventsResponse response;
        Answer(world, "instant_battle_all_daily_events", InstantBattleAllDailyEventsRequest(), response);
    }),
                 Refusal);
    EXPECT_EQ(Count(energy), HUNT_ENTRY_ENERGY - 1);
    _server->Edit([&](World& world) {
        EXPECT_EQ(StatusOf(world, *FindEvent(world, DAILY_HUNT_ID)).battles_remaining(), left);
    });
}

TEST_F(SandboxServer, AnEventBattleStartedBeforeTheEventEndsEndsAfterIt) {
    const auto tideRace = [this] {
        serverproto::Event race;
        _server->Edit([&](World& world) {
            for (const serverproto::Event& event : ScheduledEvents(world)) {
                if (event.content_id() == TIDE_RACE_ID) {
                    race = event;
                }
            }
        });
        return race;
    };
    const auto moveTo = [this](uint64_t when) {
        uint64_t now = 0;
        _server->Edit([&](World& world) { now = world.Now(); });
        ASSERT_GE(when, now);
        _clock.Advance(TimeSpan::FromSeconds(static_cast<double>(when - now)));
    };
    const serverproto::Event race = tideRace();
    ASSERT_EQ(race.content_id(), TIDE_RACE_ID);
    moveTo(race.end_timestamp() - 60);
    _server->Edit([&race](World& world) {
        // A player who has reached the scheduled events.
        PutAtLevel(world, 30);
        EventBattleStartRequest start;
        *start.mutable_event_id() = race.tiers(0).id();
        start.add_units(world.Player().unit_inventory(0).definition_id());
        EventBattleStartResponse started;
        Answer(world, "event_battle_start", start, started);
    });
    moveTo(race.end_timestamp() + 60);
    EventBattleEndResponse ended;
    _server->Edit([&ended](World& world) {
        EventBattleEndRequest end;
        end.set_win(true);
        end.set_star_level(3);
        Answer(world, "event_battle_end", end, ended);
    });
    EXPECT_GT(ended.inventory_delta().items_size(), 0) << "the win's rewards";
    EXPECT_EQ(ended.updated_status().event_content_id(), TIDE_RACE_ID);
}

/// A VIP's limited battle allows the perks' bonus attempts on top of its own, as its details count them:
/// with the battle's own attempts used up, a VIP still wins it at once until the bonus is spent too, and a
/// player who is not a VIP is refused.
TEST_F(SandboxServer, AVipFightsALimitedBattleWithTheBonusAttemptsItsDetailsCount) {
    const auto winAtOnce = [](World& world) {
        InstantBattleRequest request;
        *request.mutable_campaign_identifier() = LimitedBattle();
        request.set_num_battles(1);
        InstantBattleResponse response;
        Answer(world, "instant_battle", request, response);
    };
    for (const bool vip : {false, true}) {
        SCOPED_TRACE(vip ? "a VIP" : "not a VIP");
        Restart();
        uint32_t own = 0;
        uint32_t bonus = 0;
        _server->Edit([&](World& world) {
            world.Player().set_level(30);
            world.Player().set_vip_expire_timestamp(0);
            own = AttemptLimitOf(world, LimitedBattle());
            world.Player().set_vip_expire_timestamp(vip ? world.Now() + 3600 : 0);
            bonus = vip ? List(world.Data().VipPerks()).front()->EliteBonusAttempts() : 0;
            CampaignProgress& progress = ProgressAt(world, LimitedBattle());
            progress.set_star_level(3);
            progress.set_limited_attempt_count(own);
            progress.set_limited_attempt_reset_time(world.DayEnd());
            SetCount(world, Sample::PVE_ENERGY, 100);
            SetCount(world, Sample::GRAND_ENERGY, 100);
        });
        ASSERT_GT(own, 0u);
        for (uint32_t extra = 0; extra < bonus; ++extra) {
            EXPECT_NO_THROW(_server->Edit(winAtOnce)) << "bonus attempt " << extra + 1;
        }
        EXPECT_THROW(_server->Edit(winAtOnce), ClientFault) << "past every attempt";
        EXPECT_EQ(vip, bonus > 0);
    }
}

/// Damaged game data may number an ability at either end of 32 bits: the record holds levels only for the ids
/// that an entry can stand for, and the ability that none can is one that no upgrade reaches.
TEST_F(SandboxServer, AnAbilityNumberedAtEitherEndOfThirtyTwoBitsHoldsNoLevel) {
    const std::string top = std::to_string(std::numeric_limits<int32_t>::max());
    _server->SetGamedata(SampleGamedataFileWith(
        "{unit: [{id: " + std::to_string(Sample::BRINDLE) + ", abilities: [{id: 1, levels: [{}]}, {id: " +
        top + "}, {id: -1}, {id: " + std::to_string(MAX_ABILITY_ID + 1) + "}]}]}"));
    _server->Edit([&](World& world) {
        const Unit unit = MakeUnit(world, Sample::BRINDLE, 1);
        EXPECT_THAT(unit.ability_level(), testing::ElementsAre(1, 1));
        PutUnit(world, nullptr, unit);
        for (const uint64_t ability :
             {uint64_t{std::numeric_limits<int32_t>::max()}, uint64_t{MAX_ABILITY_ID + 1}}) {
            AbilityUpgradeRequest request;
            request.set_unit_id(Sample::BRINDLE);
            request.set_ability(ability);
            AbilityUpgradeResponse response;
            EXPECT_THAT([&] { Answer(world, "ability_upgrade", request, response); },
                        testing::ThrowsMessage<Refusal>(testing::HasSubstr("no such ability")));
        }
    });
}

/// A VIP bonus near the top of 32 bits, added to the battle's own attempts, stands at the top rather than
/// wrapping to fewer attempts than the battle's own: attempts well past the battle's own are still allowed,
/// and the last one of all is refused.
TEST_F(SandboxServer, AVipBonusNearTheTopOfThirtyTwoBitsAddsToALimitedBattleWithoutWrapping) {
    _server->SetGamedata(
        SampleGamedataFileWith("{vip_perks: [{id: 160, elite_bonus_attempts: 4294967295}]}"));
    const auto winAtOnce = [](World& world) {
        InstantBattleRequest request;
        *request.mutable_campaign_identifier() = LimitedBattle();
        request.set_num_battles(1);
        InstantBattleResponse response;
        Answer(world, "instant_battle", request, response);
    };
    uint32_t own = 0;
    const auto useAttempts = [](uint32_t used) {
        return [used](World& world) {
            CampaignProgress& progress = ProgressAt(world, LimitedBattle());
            progress.set_limited_attempt_count(used);
            progress.set_limited_attempt_reset_time(world.DayEnd());
        };
    };
    _server->Edit([&](World& world) {
        world.Player().set_level(30);
        own = AttemptLimitOf(world, LimitedBattle());
        world.Player().set_vip_expire_timestamp(world.Now() + 3600);
        EXPECT_EQ(AttemptLimitOf(world, LimitedBattle()), std::numeric_limits<uint32_t>::max());
        ProgressAt(world, LimitedBattle()).set_star_level(3);
        SetCount(world, Sample::PVE_ENERGY, 100);
        SetCount(world, Sample::GRAND_ENERGY, 100);
    });
    ASSERT_GT(own, 0u);
    for (const uint32_t used : {own, own + 1000, std::numeric_limits<uint32_t>::max() - 1}) {
        _server->Edit(useAttempts(used));
        EXPECT_NO_THROW(_server->Edit(winAtOnce)) << used << " attempts used";
    }
    _server->Edit(useAttempts(std::numeric_limits<uint32_t>::max()));
    EXPECT_THROW(_server->Edit(winAtOnce), ClientFault) << "past every attempt";
}

/// A chest that waits to be claimed keeps the battles after it shut, though the player has reached them, as
/// the map and the battle button show them: a start or an instant win of one is a client's fault, the battle
/// that earned the chest stays open, and once the chest is claimed the battles after it open.
TEST_F(SandboxServer, ABattleBehindAChestThatWaitsIsRefusedUntilTheChestIsClaimed) {
    constexpr uint64_t FIRST_MAPS_CHEST = 10201;
    const auto battleAt = [](int32_t map, int32_t node) {
        CampaignIdentifier id;
        id.set_campaign_id(10001);
        id.set_map_index(map);
        id.set_node_index(node);
        return id;
    };
    const auto winAtOnce = [](const CampaignIdentifier& id) {
        return [id](World& world) {
            InstantBattleRequest request;
            *request.mutable_campaign_identifier() = id;
            request.set_num_battles(1);
            InstantBattleResponse response;
            Answer(world, "instant_battle", request, response);
        };
    };
    const auto start = [](const CampaignIdentifier& id) {
        return [id](World& world) {
            PveBattleStartRequest request;
            *request.mutable_campaign_identifier() = id;
            PveBattleStartResponse response;
            Answer(world, "pve_battle_start", request, response);
        };
    };
    _server->Edit([&](World& world) {
        world.Player().set_level(30);
        SetCount(world, Sample::PVE_ENERGY, 100);
        for (const int32_t node : {0, 1, 2, 3}) {
            ProgressAt(world, battleAt(0, node)).set_star_level(3);
        }
        ProgressAt(world, battleAt(1, 0)).set_star_level(3);
        for (PlayerActivity& activity : *world.Player().mutable_activities()) {
            if (activity.definition_id() == FIRST_MAPS_CHEST) {
                activity.set_current_value(activity.required_value());
            }
        }
    });
    EXPECT_THROW(_server->Edit(winAtOnce(battleAt(1, 0))), ClientFault) << "won at once behind the chest";
    EXPECT_THROW(_server->Edit(start(battleAt(1, 0))), ClientFault) << "started behind the chest";
    EXPECT_NO_THROW(_server->Edit(winAtOnce(battleAt(0, 3)))) << "the battle that earned it";
    _server->Edit([&](World& world) {
        auto* activities = world.Player().mutable_activities();
        for (int i = 0; i < activities->size(); ++i) {
            if (activities->Get(i).definition_id() == FIRST_MAPS_CHEST) {
                activities->DeleteSubrange(i, 1);
                break;
            }
        }
    });
    EXPECT_NO_THROW(_server->Edit(winAtOnce(battleAt(1, 0)))) << "once the chest is claimed";
}

/// A club mate's help pays for one refresh of its kind: asked for before it has been given or once it has
/// been taken, the refresh is one that the client could have known not to ask for.
TEST_F(SandboxServer, AClubMatesHelpPaysForOneFreeRefreshOfItsKind) {
    struct Case {
        const char* Name;
        ClubSupportRequestType Kind;
        World::Task Ask;
    };
    const Case cases[] = {
        {"buy_pve_refresh", CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT,
         [](World& world) {
             BuyPveRefreshRequest request;
             *request.mutable_campaign_identifier() = LimitedBattle();
             request.set_use_free_club_support(true);
             BuyPveRefreshResponse response;
             Answer(world, "buy_pve_refresh", request, response);
         }},
        {"refresh_battle_limit", CLUB_SUPPORT_REQUEST_SCHEDULED_EVENT_ATTEMPT,
         [](World& world) {
             StatusOf(world, *FindEvent(world, DAILY_DUEL_ID)).set_battles_remaining(0);
             RefreshEventBattleLimitRequest request;
             request.set_event_content_id(DAILY_DUEL_ID);
             request.set_use_free_club_support(true);
             RefreshEventBattleLimitResponse response;
             Answer(world, "refresh_battle_limit", request, response);
         }},
        {"refresh_shipment", CLUB_SUPPORT_REQUEST_SHIPMENT_REFRESH,
         [](World& world) {
             RefreshShipmentRequest request;
             request.set_shipment_def_id(ARENA_SHIPMENT_ID);
             request.set_use_free_club_support(true);
             RefreshShipmentResponse response;
             Answer(world, "refresh_shipment", request, response);
         }},
        {"refresh_koth_attempts", CLUB_SUPPORT_REQUEST_KOTH_ATTEMPT,
         [](World& world) {
             world.DailyNumber("koth.attacks_used") = world.Constants().KothNumDailyAttacks();
             RefreshKothAttemptsRequest request;
             request.set_use_free_club_support(true);
             RefreshKothAttemptsResponse response;
             Answer(world, "refresh_koth_attempts", request, response);
         }},
    };
    for (const Case& refresh : cases) {
        SCOPED_TRACE(refresh.Name);
        Restart();
        _server->Edit([](World& world) {
            world.Player().set_level(10);
            JoinFirstSampleClub(world);
            ProgressAt(world, LimitedBattle()).set_limited_attempt_count(3);
        });
        EXPECT_THROW(_server->Edit(refresh.Ask), ClientFault) << "before a club mate has helped";
        _server->Edit([&](World& world) { PostAnsweredSupport(world, refresh.Kind); });
        EXPECT_NO_THROW(_server->Edit(refresh.Ask));
        EXPECT_THROW(_server->Edit(refresh.Ask), ClientFault) << "once the help has been taken";
    }
}

TEST_F(SandboxServer, ASeasonRunsWhateverTheDateAndTheNextFollowsIt) {
    struct Schedule {
        uint64_t Id = 0;
        uint64_t Begin = 0;
        uint64_t End = 0;
    };
    const auto schedule = [&] {
        std::vector<Schedule> seasons;
        _server->Edit([&](World& world) {
            for (const auto* season : Gamedata::List(world.Data().PassportSeason())) {
                seasons.push_back({season->Id(), season->BeginTimestamp(), season->EndTimestamp()});
            }
        });
        return seasons;
    };
    const std::vector<Schedule> asMade = schedule();
    ASSERT_EQ(asMade.size(), 2);
    constexpr int64_t WEEK_S = 7 * 24 * 60 * 60;

    // The build's dates stand where a season runs; elsewhere the seasons come round to the present.
    const struct {
        DateTime Now;
        bool AsMade;
    } cases[] = {
        {DateTime(2030, 6, 12, 12), true},      {DateTime(2030, 8, 20), true},
        {DateTime(2026, 12, 29, 7, 30), false}, {DateTime(2030, 7, 30), false},
        {DateTime(2031, 3, 1), false},          {DateTime(2019, 1, 1), false},
    };
    for (const auto& [now, asMadeThen] : cases) {
        SCOPED_TRACE(now.ToString());
        _clock.SetUtcNow(now);
        Restart();
        const std::vector<Schedule> seasons = schedule();
        ASSERT_EQ(seasons.size(), asMade.size());
        uint64_t running = 0;
        _server->Edit([&](World& world) {
            const auto* season = ActivePassportSeason(world);
            running = season != nullptr ? season->Id() : 0;
        });
        EXPECT_NE(running, 0);
        EXPECT_EQ(seasons[0].Begin == asMade[0].Begin, asMadeThen);
        const int64_t shift = static_cast<int64_t>(seasons[0].Begin) - static_cast<int64_t>(asMade[0].Begin);
        for (size_t i = 0; i < seasons.size(); ++i) {
            EXPECT_EQ(seasons[i].End - seasons[i].Begin, asMade[i].End - asMade[i].Begin);
            EXPECT_EQ(static_cast<int64_t>(seasons[i].Begin) - static_cast<int64_t>(asMade[i].Begin), shift);
        }
        EXPECT_EQ(shift % WEEK_S, 0);
        if (!asMadeThen) {
            EXPECT_EQ(running, asMade[0].Id);
        }
    }
}

// A friendly challenge's invite runs out when it was set to as it was sent: a resume tells the same time.
TEST_F(SandboxServer, AChallengesInviteRunsOutWhenItWasSetToHoweverOftenItIsResumed) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    _server->Edit([](World& world) { PutAtLevelOf(world, Gamedata::LockableFeature::SocialPvp); });
    ModifySocialPvpInviteRequest invite;
    invite.set_opponent_id("RIVL0001");
    invite.set_action(CHALLENGE_INVITE);
    const ResponseEnvelope sent = Call("modify_social_pvp_invite", invite, token);
    ASSERT_EQ(sent.response_code(), 0);
    const auto told = ParseMessage<ModifySocialPvpInviteResponse>(sent.payload());
    ASSERT_GT(told->invite_expiration_timestamp(), 0);

    _clock.Advance(TimeSpan::FromSeconds(30));
    ModifySocialPvpInviteRequest resume;
    resume.set_challenge_id(told->challenge_id());
    resume.set_action(CHALLENGE_RESUME);
    const ResponseEnvelope resumed = Call("modify_social_pvp_invite", resume, token);
    ASSERT_EQ(resumed.response_code(), 0);
    EXPECT_EQ(ParseMessage<ModifySocialPvpInviteResponse>(resumed.payload())->invite_expiration_timestamp(),
              told->invite_expiration_timestamp());
}

TEST_F(SandboxServer, AFriendsChallengeThatRanOutUnansweredCanNoLongerBeTakenUp) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    _server->Edit([](World& world) { PutAtLevelOf(world, Gamedata::LockableFeature::SocialPvp); });
    const auto answer = [&](const std::string& challengeId, SocialPvpInviteActions action) {
        ModifySocialPvpInviteRequest request;
        request.set_challenge_id(challengeId);
        request.set_action(action);
        return Call("modify_social_pvp_invite", request, token).response_code();
    };
    const auto received = [&] {
        const auto list = ParseMessage<SocialChallengesListResponse>(
            Call("social_pvp_challenges", SocialChallengesListRequest{}, token).payload());
        return list->friends(0).socialpvpstats().activeinvitereceived();
    };
    const auto challenge = [&] {
        std::string challengeId;
        _server->Edit([&](World& world) { challengeId = FriendChallengesThePlayer(world, 0); });
        return challengeId;
    };

    // Taken up in time, it is accepted.
    const std::string answered = challenge();
    _clock.Advance(TimeSpan::FromSeconds(119));
    EXPECT_EQ(answer(answered, CHALLENGE_ACCEPTED), 0);

    // Left past its two minutes, it is gone: from the list, and for an answer or a resume.
    const std::string missed = challenge();
    ASSERT_EQ(received(), missed);
    _clock.Advance(TimeSpan::FromSeconds(121));
    EXPECT_EQ(received(), "");
    EXPECT_EQ(answer(missed, CHALLENGE_ACCEPTED), SocialChallengeInviteExpiredError);
    EXPECT_EQ(answer(missed, CHALLENGE_RESUME), SocialChallengeInviteExpiredError);

    // Nothing stands between the two any more: the player may challenge that friend.
    ModifySocialPvpInviteRequest invite;
    invite.set_opponent_id(ParseMessage<SocialChallengesListResponse>(
                               Call("social_pvp_challenges", SocialChallengesListRequest{}, token).payload())
                               ->friends(0)
                               .profile()
                               .id());
    invite.set_action(CHALLENGE_INVITE);
    EXPECT_EQ(Call("modify_social_pvp_invite", invite, token).response_code(), 0);
}

// A friend's challenge taken up a second time, from the other place that offers it, keeps the count-down
// that the first answer started.
TEST_F(SandboxServer, AChallengeTakenUpTwiceKeepsItsFirstBattleStart) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    _server->Edit([](World& world) { PutAtLevelOf(world, Gamedata::LockableFeature::SocialPvp); });
    std::string challengeId;
    _server->Edit([&](World& world) { challengeId = FriendChallengesThePlayer(world, 0); });
    ModifySocialPvpInviteRequest accept;
    accept.set_challenge_id(challengeId);
    accept.set_action(CHALLENGE_ACCEPTED);
    const ResponseEnvelope first = Call("modify_social_pvp_invite", accept, token);
    ASSERT_EQ(first.response_code(), 0);
    const int64_t battleStart =
        ParseMessage<ModifySocialPvpInviteResponse>(first.payload())->battle_start_expiration_timestamp();
    ASSERT_GT(battleStart, 0);

    _clock.Advance(TimeSpan::FromSeconds(20));
    const ResponseEnvelope again = Call("modify_social_pvp_invite", accept, token);
    ASSERT_EQ(again.response_code(), 0);
    EXPECT_EQ(
        ParseMessage<ModifySocialPvpInviteResponse>(again.payload())->battle_start_expiration_timestamp(),
        battleStart);
    ModifySocialPvpInviteRequest resume;
    resume.set_challenge_id(challengeId);
    resume.set_action(CHALLENGE_RESUME);
    const ResponseEnvelope resumed = Call("modify_social_pvp_invite", resume, token);
    ASSERT_EQ(resumed.response_code(), 0);
    EXPECT_EQ(
        ParseMessage<ModifySocialPvpInviteResponse>(resumed.payload())->battle_start_expiration_timestamp(),
        battleStart);
}

TEST_F(SandboxServer, GivesAStoreOfferOnlyToAFriendOrAClubMate) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    const auto giveTo = [&](const std::string& receiver) {
        FriendGiftSelectRequest request;
        request.set_sender_id(_server->Player().id());
        request.set_receiver_id(receiver);
        request.set_product_id("taviolo.gift.friend_bundle");
        return Call("friend_gift_select", request, token).response_code();
    };
    // The new player's two friends, then the one whose request waits for an answer, and a stranger.
    EXPECT_EQ(giveTo("RIVL0001"), 0);
    EXPECT_EQ(giveTo("RIVL0002"), 0);
    EXPECT_EQ(giveTo("RIVL0003"), NotFound);
    EXPECT_EQ(giveTo("RIVL0009"), NotFound);

    // A member of the player's club may be given one too; a member of another club may not.
    std::string mate;
    std::string stranger;
    _server->Edit([&](World& world) {
        JoinFirstSampleClub(world);
        const std::optional<Club> club = ClubShown(world, world.Player().club_id());
        ASSERT_TRUE(club.has_value());
        for (const ClubRosterEntry& member : club->roster()) {
            if (member.player().id() != world.Player().id()) {
                mate = member.player().id();
                break;
            }
        }
        const std::vector<Club> others = RivalClubs(world, 1);
        ASSERT_EQ(others.size(), 1u);
        ASSERT_GT(others[0].roster_size(), 0);
        stranger = others[0].roster(0).player().id();
    });
    ASSERT_FALSE(mate.empty());
    EXPECT_EQ(giveTo(stranger), NotFound);
    EXPECT_EQ(giveTo(mate), 0);
}

// An offer bought for a friend goes to the friend chosen for its gift, and the buyer is given nothing. The
// gift is bought once: for the product it was chosen for, by one transaction, which may come again.
TEST_F(SandboxServer, SendsAStoreGiftToTheFriendChosenForIt) {
    AuthTokenRequest login;
    login.set_auth_type(EDITOR);
    const std::string token =
        ParseMessage<AuthTokenResponse>(Call("auth_token", login).payload())->auth_token();
    FriendGiftSelectRequest select;
    select.set_sender_id(_server->Player().id());
    select.set_receiver_id("RIVL0002");
    select.set_product_id("taviolo.gems.20");
    EXPECT_EQ(Call("friend_gift_select", select, token).response_code(), BadRequest);
    select.set_product_id(FRIEND_GIFT_PRODUCT.Id);
    const ResponseEnvelope selected = Call("friend_gift_select", select, token);
    ASSERT_EQ(selected.response_code(), 0);
    const std::string giftId = ParseMessage<FriendGiftSelectResponse>(selected.payload())->gift_id();
    ASSERT_FALSE(giftId.empty());

    const auto gems = [&] {
        int64_t count = 0;
        uint64_t giftItem = 0;
        _server->Edit([&](World& world) {
            count = CountOf(world, world.GemsId());
            giftItem = world.Constants().StoreTabs()->FriendGiftItemId();
        });
        return std::pair{count, giftItem};
    };
    const auto [gemsBefore, giftItem] = gems();
    const auto buy = [&](const std::string& gift, const std::string& product,
                         const std::string& transaction) {
        BuyStoreItemRequest request;
        request.set_iap_product_id(product);
        request.set_iap_transaction_id(transaction);
        request.set_iap_validation_request_body(ProofOf(transaction));
        request.set_gift_id(gift);
        return Call("buy_store_item", request, token);
    };
    struct Refused {
        const char* Gift;
        const char* Product;
    };
    for (const Refused& refused : {Refused{"gift-never-chosen", FRIEND_GIFT_PRODUCT.Id},
                                   Refused{giftId.c_str(), "taviolo.starter.5"}}) {
        SCOPED_TRACE(refused.Gift);
        EXPECT_EQ(buy(refused.Gift, refused.Product, "t-refused").response_code(), BadRequest);
    }
    for (int time = 0; time < 2; ++time) {
        const ResponseEnvelope bought = buy(giftId, FRIEND_GIFT_PRODUCT.Id, "t-gift");
        ASSERT_EQ(bought.response_code(), 0) << "time " << time;
        const auto response = ParseMessage<BuyStoreItemResponse>(bought.payload());
        EXPECT_TRUE(response->is_a_friend_gift());
        EXPECT_EQ(response->gifted_friend_id(), "RIVL0002");
        EXPECT_FALSE(response->has_inventory_delta());
    }
    EXPECT_EQ(buy(giftId, FRIEND_GIFT_PRODUCT.Id, "t-again").response_code(), BadRequest);
    EXPECT_EQ(gems().first, gemsBefore);

    // The store sells the gift under the item that the game data names, for that product.
    StoreRequest store;
    const auto catalogue = ParseMessage<StoreResponse>(Call("store", store, token).payload());
    const StoreItem* gift = FindStoreItem(*catalogue, giftItem);
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->is_a_friend_gift());
    EXPECT_EQ(gift->iap_product_id_android(), FRIEND_GIFT_PRODUCT.Id);
}

// The VIP month pays its first gems at once, and then a day's gems on each day that begins while it runs:
// the days that the player was away too, and no more than the month's.
TEST_F(SandboxServer, TheVipMonthPaysTheGemsOfEachOfItsDays) {
    constexpr uint64_t VIP_MONTH_ID = 31003;
    constexpr int64_t PRICE = 1200;
    constexpr int64_t FIRST_GEMS = 300;
    constexpr int64_t DAILY_GEMS = 100;
    uint64_t gemsId = 0;
    _server->Edit([&](World& world) {
        gemsId = world.GemsId();
        PutAtLevelOf(world, Gamedata::LockableFeature::Store);
        world.Player().set_vip_expire_timestamp(0);
        SetCount(world, gemsId, PRICE);
        BuyStoreItemRequest request;
        request.set_store_item_id(VIP_MONTH_ID);
        BuyStoreItemResponse response;
        ASSERT_TRUE(Answer(world, "buy_store_item", request, response));
    });
    ASSERT_EQ(Count(gemsId), FIRST_GEMS);
    const struct {
        int days;
        int64_t gems;
    } days[] = {{0, FIRST_GEMS},
                {1, FIRST_GEMS + DAILY_GEMS},
                {3, FIRST_GEMS + 4 * DAILY_GEMS},
                {40, FIRST_GEMS + 30 * DAILY_GEMS},
                {1, FIRST_GEMS + 30 * DAILY_GEMS}};
    int passed = 0;
    for (const auto& [span, gems] : days) {
        passed += span;
        SCOPED_TRACE(passed);
        _clock.Advance(TimeSpan::FromDays(span));
        EXPECT_EQ(Count(gemsId), gems);
    }
}

// The server answers on its own thread, which a game that is never torn down leaves running while the
// program exits: it still finds the answer of a call and the feature that the call belongs to.
TEST(Server, ItsThreadFindsTheAnswerOfACallWhileTheProgramExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_FALSE(ReadingRpcs().empty());
    EXPECT_EXIT(
        {
            static const std::string call = *ReadingRpcs().begin();
            Engine::RunWhileTheProgramExits([] {
                if (IsReading(call)) {
                    FeatureOfCall(call);
                }
            });
        },
        testing::ExitedWithCode(0), "");
}

// A grant goes through the earnings that the server's features register, which a server thread left running
// by a game that is never torn down may still go through while the program exits.
TEST(Server, ItsThreadGrantsWhileTheProgramExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static Server& server = *new Server(Folders::Data(), TAVIOLO_BUILD_DIR);
            Engine::RunWhileTheProgramExits(
                [] { server.Edit([](World& world) { Grant(world, nullptr, Sample::GOLD, 1); }); });
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Taviolo::Sandbox
